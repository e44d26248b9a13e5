#include "draw/framebuffer.hpp"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <system_error>

#include "world/file_writer.hpp"

namespace pelko {

namespace {
constexpr float clear_depth = -std::numeric_limits<float>::infinity();
constexpr float depth_tolerance = 0.0001f;
constexpr float cover_margin = 0.04f;  // an object must be this far in front to hide the hero

template <class Word>
void store_little_endian(uint8_t* to, Word word) {
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(to, &word, sizeof word);
    } else {
        for (std::size_t i = 0; i < sizeof word; ++i) to[i] = uint8_t(word >> (8 * i));
    }
}
}  // namespace

Framebuffer::Framebuffer() : pixels(screen_pixels, 0u), depth(screen_pixels, clear_depth) {}

void Framebuffer::set_pixel_sync(bool on) {
    pixel_sync = on;
    sync_hold = SyncHold{};
}

void clear_scene(Framebuffer& fb) {
    std::fill(fb.pixels.begin(), fb.pixels.end(), 0u);
    std::fill(fb.depth.begin(), fb.depth.end(), clear_depth);
    fb.dither = false;
    fb.draw_depth.reset();
    fb.measure = false;
}

void clear_screen(Framebuffer& fb) {
    std::fill(fb.pixels.begin(), fb.pixels.end(), 0u);
    fb.dither = false;
    fb.measure = false;
    fb.draw_depth.reset();
    fb.mask_active = false;
    fb.scene_cache.reset();
}

void set_hero_mask(Framebuffer& fb, const uint8_t* cells, int32_t rows, int32_t x, int32_t y,
                   float depth) {
    std::copy(cells, cells + fb.hero_mask.size(), fb.hero_mask.begin());
    fb.mask_rows = std::clamp(rows, 0, mask_size);
    fb.mask_x = x;
    fb.mask_y = y;
    fb.mask_depth = depth;
    fb.mask_active = true;
}

void plot(Framebuffer& fb, int32_t x, int32_t y, uint32_t colour) {
    if (fb.measure) {
        if (!fb.mask_active || !fb.draw_depth) return;
        const int64_t column = int64_t{x} - fb.mask_x;
        const int64_t row = int64_t{y} - fb.mask_y;
        if (column < 0 || column >= mask_size || row < 0 || row >= fb.mask_rows) return;
        if (fb.hero_mask[row * mask_size + column] != 2) return;
        if (*fb.draw_depth > fb.mask_depth + cover_margin) ++fb.covered;
        return;
    }
    if (x < 0 || y < 0 || x >= screen_width || y >= screen_height) return;
    if (fb.dither && ((x + y) & 1)) return;
    const int32_t index = y * screen_width + x;
    if (fb.draw_depth) {
        const float d = *fb.draw_depth;
        if (fb.depth[index] > d + depth_tolerance) return;
        fb.depth[index] = d;
    }
    fb.pixels[index] = colour;
}

Status save_bmp(const Framebuffer& fb, const std::string& path) {
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) {
        std::error_code error;
        std::filesystem::create_directories(parent, error);
        if (error) return describe_os_error(error);
    }

    constexpr uint32_t row_bytes = screen_width * 3;
    constexpr uint32_t data_offset = 54;
    FileWriter out(path);
    out.put(reinterpret_cast<const uint8_t*>("BM"), 2);
    out.put_u32(data_offset + row_bytes * screen_height);
    out.put_u32(0);
    out.put_u32(data_offset);
    out.put_u32(40);
    out.put_u32(screen_width);
    out.put_u32(screen_height);
    out.put_u16(1);
    out.put_u16(24);
    for (int i = 0; i < 6; ++i) out.put_u32(0);  // compression, size, resolutions, colours

    // The picture goes to the file as one block (see FileWriter::put),
    // converted beforehand four pixels at a time: their low three bytes
    // (blue, green, red) packed into one 8-byte and one 4-byte little-endian store.
    static_assert(screen_width % 4 == 0);
    constexpr std::size_t data_bytes = std::size_t{row_bytes} * screen_height;
    const auto data = std::make_unique_for_overwrite<uint8_t[]>(data_bytes);
    uint8_t* to = data.get();
    for (int y = screen_height - 1; y >= 0; --y) {
        const uint32_t* source = fb.pixels.data() + y * screen_width;
        for (int x = 0; x < screen_width; x += 4, to += 12) {
            const uint64_t a = source[x] & 0xFFFFFFu, b = source[x + 1] & 0xFFFFFFu,
                           c = source[x + 2] & 0xFFFFFFu, d = source[x + 3] & 0xFFFFFFu;
            const uint64_t first = a | b << 24 | c << 48;                  // bytes 0..7
            const uint32_t second = uint32_t(c >> 16) | uint32_t(d << 8);  // bytes 8..11
            store_little_endian(to, first);
            store_little_endian(to + 8, second);
        }
    }
    out.put(data.get(), data_bytes);
    return out.finish();
}

}  // namespace pelko
