// SPDX-License-Identifier: MIT
// The copy of the colour plane into the window's streaming texture, kept apart
// from the media library so it can be checked on plain memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace pelko {

// Writes `rows` rows of `width` pixels from `pixels` (0x00RRGGBB, rows packed)
// into `texture`, row y starting at byte y * pitch, each word with its top
// byte forced to 0xFF so the texture is opaque. Bytes between the end of a
// row and the next row's start are left untouched. pitch >= 4 * width.
void copy_opaque_rows(std::span<const uint32_t> pixels, int width, int rows, std::byte* texture,
                      int pitch);

}  // namespace pelko
