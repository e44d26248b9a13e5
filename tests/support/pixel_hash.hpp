// SPDX-License-Identifier: MIT
// Golden pixel checks: a hash of a frame's colour plane (FNV-1a over the 32-bit
// words, 64-bit), and the same hash of a BMP file's pixel data, so a test can
// pin a frame it has looked at and see any later change that moves a pixel.
// The checks frame_is_golden and bmp_is_golden keep the frame of a failure as
// a BMP under golden-failures/ (golden_file.hpp) and name it in the message.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "raster/framebuffer.hpp"
#include "support/golden_file.hpp"

namespace pelko::test {

inline uint64_t pixel_hash(const uint32_t* pixels, std::size_t count) {
    uint64_t h = 0xCBF29CE484222325ull;
    for (std::size_t i = 0; i < count; ++i) {
        h ^= pixels[i];
        h *= 0x100000001B3ull;
    }
    return h;
}

inline uint64_t pixel_hash(const Framebuffer& fb) {
    return pixel_hash(fb.pixels.data(), fb.pixels.size());
}

// The colour plane read back from a 384 x 256 24-bit bottom-up BMP file as
// 0x00RRGGBB words, top row first; nothing when the file is not one.
inline std::optional<std::vector<uint32_t>> read_bmp_pixels(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), {}};
    constexpr std::size_t header = 54, row_bytes = screen_width * 3;
    if (bytes.size() != header + row_bytes * screen_height || bytes[0] != 'B' || bytes[1] != 'M')
        return std::nullopt;
    std::vector<uint32_t> pixels(screen_pixels);
    for (int y = 0; y < screen_height; ++y) {
        const unsigned char* row = bytes.data() + header + (screen_height - 1 - y) * row_bytes;
        for (int x = 0; x < screen_width; ++x) {
            pixels[y * screen_width + x] = uint32_t{row[3 * x]} | uint32_t{row[3 * x + 1]} << 8 |
                                           uint32_t{row[3 * x + 2]} << 16;
        }
    }
    return pixels;
}

inline std::optional<uint64_t> bmp_pixel_hash(const std::string& path) {
    const auto pixels = read_bmp_pixels(path);
    if (!pixels) return std::nullopt;
    return pixel_hash(pixels->data(), pixels->size());
}

// Passes when the frame hashes to `golden`; `label` tells the check apart from
// the test's others in the message and the failure's file name.
inline ::testing::AssertionResult frame_is_golden(const Framebuffer& fb, uint64_t golden,
                                                  std::string_view label) {
    return golden_verdict(
        "frame " + std::string(label), pixel_hash(fb), golden, golden_failure_path(label, ".bmp"),
        [&](const std::filesystem::path& file) { return !save_bmp(fb, file.string()); });
}

// The same for a BMP file the game wrote; a failing file is copied out, as the
// folder it was written into is often a scratch folder that goes away.
inline ::testing::AssertionResult bmp_is_golden(const std::filesystem::path& path,
                                                uint64_t golden) {
    const std::optional<uint64_t> hash = bmp_pixel_hash(path.string());
    if (!hash) return ::testing::AssertionFailure() << "no 384 x 256 BMP at " << path.string();
    const std::string label =
        path.parent_path().filename().string() + "-" + path.filename().string();
    return golden_verdict(path.string(), *hash, golden, golden_failure_path(label, ""),
                          [&](const std::filesystem::path& file) {
                              std::error_code error;
                              std::filesystem::copy_file(
                                  path, file, std::filesystem::copy_options::overwrite_existing,
                                  error);
                              return !error;
                          });
}

}  // namespace pelko::test
