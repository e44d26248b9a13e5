// SPDX-License-Identifier: MIT
// TreeTraces: the pixels the tree at each spot leaves, worked out once and
// kept, so that draw_tree applies them instead of drawing the shapes again. A
// plain record kept in FrameMemory; what it holds never changes a pixel.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace pelko {

// The tree at one spot: the plane indices it writes, ascending, and the colour
// each ends with.
struct TreeTrace {
    uint32_t x_bits = 0, z_bits = 0;  // the spot, bit for bit
    std::vector<int32_t> index;
    std::vector<uint32_t> colour;
};

// The scenes plant trees on a few spots; past this many the oldest trace goes.
inline constexpr std::size_t tree_trace_limit = 16;

struct TreeTraces {
    std::vector<TreeTrace> traces;  // oldest first
};

}  // namespace pelko
