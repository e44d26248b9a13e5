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
constexpr float depth_tolerance = 0.0001f;
constexpr float cover_margin = 0.04f;  // an object must be this far in front to hide the hero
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

    std::array<uint8_t, row_bytes> row{};
    for (int y = screen_height - 1; y >= 0 && !out.failed(); --y) {
        const uint32_t* source = fb.pixels.data() + y * screen_width;
        for (int x = 0; x < screen_width; ++x) {
            row[x * 3 + 0] = uint8_t(source[x]);
            row[x * 3 + 1] = uint8_t(source[x] >> 8);
            row[x * 3 + 2] = uint8_t(source[x] >> 16);
        }
        out.put(row.data(), row.size());
    }
    return out.finish();
}

}  // namespace pelko
