// SPDX-License-Identifier: MIT
// FaceMemo: what fill_face keeps of the faces it has drawn, so that a face
// drawn again (the floor and the blocks, every frame) is applied rather than
// walked. A plain record owned beside the Framebuffer by whoever owns that and
// handed to fill_face; what it holds never changes a pixel.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "raster/framebuffer.hpp"

namespace pelko {

// What one large world face draws, worked out once and kept: for every pixel
// of its rows' spans the colour (bit 31 set where the face leaves the pixel
// alone) and the depth. Only the pixel write rule is left to do when the same
// face comes again.
struct FaceTrace {
    std::array<uint32_t, 12> key{};  // the corners, colour, pattern and bias, bit for bit
    int32_t row_first = 0;
    std::vector<int32_t> spans;  // per row: first column, last column, offset into the planes
    std::vector<uint32_t> colours;
    std::vector<float> depths;
    uint64_t last_use = 0;
};

// When a new trace would pass either limit, the least recently used traces go first.
inline constexpr int64_t face_memo_pixel_budget = 4 * screen_pixels;  // about 3 MB of traces
inline constexpr std::size_t face_memo_trace_limit = 4096;            // and so many faces at most

// The faces drawn often enough to keep. A face is traced the second time it
// is seen, so a face that moves every frame costs nothing but a lookup.
struct FaceMemo {
    std::unordered_map<uint64_t, FaceTrace> traces;  // by a hash of the key
    std::array<uint64_t, 256> seen{};                // hashes of faces seen once, a ring
    uint32_t next_seen = 0;
    uint64_t uses = 0;
    int64_t pixels = 0;  // kept in all traces
};

}  // namespace pelko
