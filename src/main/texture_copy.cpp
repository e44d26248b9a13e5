// SPDX-License-Identifier: MIT
#include "main/texture_copy.hpp"

#include <cstring>

namespace pelko {

void copy_opaque_rows(std::span<const uint32_t> pixels, int width, int rows, std::byte* texture,
                      int pitch) {
    for (int y = 0; y < rows; ++y) {
        const uint32_t* source = pixels.data() + static_cast<std::size_t>(y) * width;
        std::byte* row = texture + static_cast<std::ptrdiff_t>(y) * pitch;
        for (int x = 0; x < width; ++x) {
            const uint32_t word = source[x] | 0xFF000000u;
            // The texture may not be aligned for uint32_t on every driver.
            std::memcpy(row + 4 * static_cast<std::ptrdiff_t>(x), &word, sizeof word);
        }
    }
}

}  // namespace pelko
