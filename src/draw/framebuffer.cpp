#include "draw/framebuffer.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <system_error>

#include "world/file_writer.hpp"

namespace pelko {

namespace {
constexpr float clear_depth = -std::numeric_limits<float>::infinity();
constexpr float cover_margin = 0.04f;  // an object must be this far in front to hide the hero

// The depth plane's clear value repeated, copied in whole blocks.
void clear_depth_plane(std::vector<float>& depth) {
    static constexpr size_t block = 1024;
    static const std::array<float, block> cleared = [] {
        std::array<float, block> values{};
        values.fill(clear_depth);
        return values;
    }();
    static_assert(screen_pixels % block == 0);
    for (size_t at = 0; at < depth.size(); at += block) {
        std::memcpy(depth.data() + at, cleared.data(), sizeof cleared);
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
    clear_depth_plane(fb.depth);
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

void measure_plot(Framebuffer& fb, int32_t x, int32_t y) {
    if (!fb.mask_active || !fb.draw_depth) return;
    const int64_t column = int64_t{x} - fb.mask_x;
    const int64_t row = int64_t{y} - fb.mask_y;
    if (column < 0 || column >= mask_size || row < 0 || row >= fb.mask_rows) return;
    if (fb.hero_mask[row * mask_size + column] != 2) return;
    if (*fb.draw_depth > fb.mask_depth + cover_margin) ++fb.covered;
}

namespace {

constexpr uint32_t bmp_row_bytes = screen_width * 3;  // 1,152: a multiple of 4, no padding
constexpr uint32_t bmp_header_bytes = 54;
constexpr uint32_t bmp_file_bytes = bmp_header_bytes + bmp_row_bytes * screen_height;
constexpr int bmp_band_rows = 64;  // 72 KiB: rows packed and written at a time

// One row as blue, green, red bytes: four pixels make three little-endian
// words, B0 G0 R0 B1 | G1 R1 B2 G2 | R2 B3 G3 R3 (each pixel's top byte
// dropped), each stored by itself (a word array copied out whole would read
// back its own fresh stores, which the processor cannot forward).
void pack_row(const uint32_t* pixels, uint8_t* out) {
    for (int x = 0; x < screen_width; x += 4, out += 12) {
        const uint32_t p0 = pixels[x], p1 = pixels[x + 1], p2 = pixels[x + 2], p3 = pixels[x + 3];
        const uint32_t w0 = (p0 & 0xFFFFFFu) | p1 << 24;
        const uint32_t w1 = (p1 >> 8 & 0xFFFFu) | p2 << 16;
        const uint32_t w2 = (p2 >> 16 & 0xFFu) | p3 << 8;
        std::memcpy(out, &w0, 4);  // x86-64 is little-endian
        std::memcpy(out + 4, &w1, 4);
        std::memcpy(out + 8, &w2, 4);
    }
}
static_assert(screen_width % 4 == 0);

}  // namespace

Status save_bmp(const Framebuffer& fb, const std::string& path) {
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) {
        std::error_code error;
        std::filesystem::create_directories(parent, error);
        if (error) return describe_os_error(error);
    }

    // The header and a band of rows at a time go through a buffer that stays
    // in the cache, each band handed to the file in one write (the header
    // rides with the first).
    thread_local std::vector<uint8_t> band(bmp_header_bytes + bmp_band_rows * bmp_row_bytes);
    uint8_t* header = band.data();
    const auto u16 = [](uint8_t* at, uint16_t value) {
        at[0] = uint8_t(value);
        at[1] = uint8_t(value >> 8);
    };
    const auto u32 = [](uint8_t* at, uint32_t value) {
        for (int i = 0; i < 4; ++i) at[i] = uint8_t(value >> (8 * i));
    };
    header[0] = 'B';
    header[1] = 'M';
    u32(header + 2, bmp_file_bytes);
    u32(header + 6, 0);
    u32(header + 10, bmp_header_bytes);
    u32(header + 14, 40);
    u32(header + 18, screen_width);
    u32(header + 22, screen_height);  // positive: rows stored bottom-up
    u16(header + 26, 1);
    u16(header + 28, 24);
    for (int field = 0; field < 6; ++field)
        u32(header + 30 + 4 * field, 0);  // compression .. colours

    FileWriter out(path);
    size_t start = bmp_header_bytes;  // the first band follows the header
    for (int y = 0; y < screen_height && !out.failed(); y += bmp_band_rows) {
        const int rows = std::min(bmp_band_rows, screen_height - y);
        for (int row = 0; row < rows; ++row) {
            pack_row(fb.pixels.data() + (screen_height - 1 - y - row) * screen_width,
                     band.data() + start + row * bmp_row_bytes);
        }
        out.put(band.data(), start + rows * bmp_row_bytes);
        start = 0;
    }
    return out.finish();
}

}  // namespace pelko
