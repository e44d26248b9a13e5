// SPDX-License-Identifier: MIT
// Build tool: writes the program's icon at one size as a PNG file (8-bit RGBA),
// from the hero's own frame through make_icon. Fails with a message on a bad
// size or when the file cannot be written.
//
//   make_icon <size> <output.png>
#include <png.h>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <string_view>
#include <vector>

#include "sprites/icon.hpp"

namespace {

constexpr int largest_icon = 1024;

bool valid_size(std::string_view text, int& size) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), size);
    return error == std::errc() && end == text.data() + text.size() &&
           size >= pelko::smallest_icon && size <= largest_icon;
}

}  // namespace

int main(int argc, char** argv) {
    int size = 0;
    if (argc != 3 || !valid_size(argv[1], size)) {
        std::fprintf(stderr, "usage: make_icon <size> <output.png>, size 16..1024 pixels\n");
        return 1;
    }
    const pelko::Icon icon = pelko::make_icon(size);
    std::vector<uint8_t> rgba;
    rgba.reserve(icon.pixels.size() * 4);
    for (const uint32_t word : icon.pixels) {
        rgba.push_back(static_cast<uint8_t>(word >> 16));
        rgba.push_back(static_cast<uint8_t>(word >> 8));
        rgba.push_back(static_cast<uint8_t>(word));
        rgba.push_back(static_cast<uint8_t>(word >> 24));
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<uint32_t>(size);
    image.height = static_cast<uint32_t>(size);
    image.format = PNG_FORMAT_RGBA;
    if (png_image_write_to_file(&image, argv[2], 0, rgba.data(), 0, nullptr) == 0) {
        std::fprintf(stderr, "make_icon: %s: %s\n", argv[2], image.message);
        return 1;
    }
    return 0;
}
