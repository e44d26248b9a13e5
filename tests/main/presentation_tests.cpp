// SPDX-License-Identifier: MIT
// Presenting a frame: the opaque copy into a texture at the texture's own
// pitch, and the pacing sleep when presenting does not wait for the display.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "raster/framebuffer.hpp"
#include "main/frame_timing.hpp"
#include "main/texture_copy.hpp"

namespace pelko {
namespace {

// Copies the four bytes through memcpy, so a word is read from any byte offset of the texture
// without casting the byte pointer; the bytes are taken in host order.
uint32_t word_at(const std::vector<std::byte>& texture, std::size_t offset) {
    uint32_t word = 0;
    std::memcpy(&word, texture.data() + offset, sizeof word);
    return word;
}

TEST(TextureCopy, RowsLandAtThePitchOpaqueAndPaddingIsUntouched) {
    constexpr int pitch = 1600;  // 64 bytes of padding after each 1,536-byte row
    constexpr std::byte sentinel{0xAB};
    std::vector<uint32_t> pixels(screen_pixels);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        pixels[i] = static_cast<uint32_t>(i * 2654435761u);  // every top byte pattern occurs
    }
    // The first, second and last pixels get the top bytes 0x00 and 0x7F on purpose: the copy has
    // to force the top byte to 0xFF whatever it held, as the three expectations below check.
    pixels[0] = 0x00FF0000;
    pixels[1] = 0x00000000;
    pixels[screen_pixels - 1] = 0x7F00FFCD;
    // Every texture byte starts as the sentinel, so a write that spills into a row's padding shows
    // up as a changed byte.
    std::vector<std::byte> texture(static_cast<std::size_t>(pitch) * screen_height, sentinel);

    copy_opaque_rows(pixels, screen_width, screen_height, texture.data(), pitch);

    EXPECT_EQ(word_at(texture, 0), 0xFFFF0000u);
    EXPECT_EQ(word_at(texture, 4), 0xFF000000u);
    EXPECT_EQ(word_at(texture, (screen_height - 1) * pitch + 4 * (screen_width - 1)), 0xFF00FFCDu);
    for (int y = 0; y < screen_height; ++y) {
        for (int x = 0; x < screen_width; ++x) {
            // Only the top byte is forced: the three colour bytes must reach the texture
            // unchanged.
            const uint32_t want = pixels[y * screen_width + x] | 0xFF000000u;
            ASSERT_EQ(word_at(texture, y * pitch + 4 * x), want) << "at " << x << "," << y;
        }
        // Bytes from the end of a row's pixels up to the pitch are padding and must still hold the
        // sentinel.
        for (int b = 4 * screen_width; b < pitch; ++b) {
            ASSERT_EQ(texture[y * pitch + b], sentinel) << "padding byte " << b << " of row " << y;
        }
    }
}

// The sleep is one refresh period, 1,000,000,000 divided by the rate in integer nanoseconds
// (16,666,666 at 60 Hz, 6,944,444 at 144 Hz), minus the frame's time. A frame close to the period,
// or a little shorter as at 13 ms for 60 Hz, means the present waited and gives no sleep. A rate
// of 0 is taken as 60 Hz, and a negative frame time sleeps exactly one period, not more.
TEST(Pacing, SleepsOnlyWhenThePresentDidNotWait) {
    struct Case {
        const char* name;
        int64_t frame_nanoseconds;
        int refresh_rate;
        int64_t sleep_nanoseconds;
    };
    constexpr std::array<Case, 7> cases{{
        {"vertical sync at 60 Hz", 16'700'000, 60, 0},
        {"a display faster than it says", 13'000'000, 60, 0},
        {"a present that did not wait", 1'000'000, 60, 16'666'666 - 1'000'000},
        {"unknown refresh rate counts as 60 Hz", 2'000'000, 0, 16'666'666 - 2'000'000},
        {"144 Hz, no wait", 2'000'000, 144, 6'944'444 - 2'000'000},
        {"144 Hz with vertical sync", 6'900'000, 144, 0},
        {"clock went backwards", -3'000'000, 60, 16'666'666},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(pacing_sleep_nanoseconds(c.frame_nanoseconds, c.refresh_rate),
                  c.sleep_nanoseconds);
    }
}

}  // namespace
}  // namespace pelko
