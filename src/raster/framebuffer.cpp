// SPDX-License-Identifier: MIT
#include "raster/framebuffer.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <optional>
#include <system_error>

#include "files/file_writer.hpp"

namespace pelko {

namespace {
constexpr float clear_depth = -std::numeric_limits<float>::infinity();
constexpr float cover_margin = 0.04f;  // an object must be this far in front to hide a figure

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

void clear_scene(Framebuffer& fb) {
    std::fill(fb.pixels.begin(), fb.pixels.end(), 0u);
    clear_depth_plane(fb.depth);
    fb.dither = false;
    fb.draw_depth.reset();
    fb.feet_row.reset();
    fb.last_row = screen_height - 1;
    fb.spare = nullptr;
    fb.measure = nullptr;
}

void clear_screen(Framebuffer& fb) {
    std::fill(fb.pixels.begin(), fb.pixels.end(), 0u);
    fb.dither = false;
    fb.measure = nullptr;
    fb.draw_depth.reset();
    fb.feet_row.reset();
    fb.last_row = screen_height - 1;
    fb.spare = nullptr;
}

void measure_plot(Framebuffer& fb, int32_t x, int32_t y) {
    CoverCount& count = *fb.measure;
    if (count.figure == nullptr || !fb.draw_depth) return;
    const FigureMask& figure = *count.figure;
    const int64_t column = int64_t{x} - figure.x;
    const int64_t row = int64_t{y} - figure.y;
    if (column < 0 || column >= mask_size || row < 0 || row >= figure.used_rows()) return;
    const int64_t cell = row * mask_size + column;
    const uint8_t what = figure.cells[cell];
    if (what == 0) return;
    if (!(*fb.draw_depth > figure.depth + cover_margin)) return;
    const uint64_t bit = uint64_t{1} << (cell % 64);
    if (what == 1) {
        count.outline[cell / 64] |= bit;
        return;
    }
    if (what != 2) return;
    uint64_t& word = count.counted[cell / 64];
    if ((word & bit) != 0) return;
    word |= bit;
    ++count.covered;
}

namespace {

constexpr uint32_t bmp_row_bytes = screen_width * 3;  // 1,152: a multiple of 4, no padding
constexpr uint32_t bmp_header_bytes = 54;
constexpr uint32_t bmp_file_bytes = bmp_header_bytes + bmp_row_bytes * screen_height;

// The rows as blue, green, red bytes, bottom row first, after the header.
// Each pair of pixels makes six bytes, (p0 & 0xFFFFFF) | (p1 & 0xFFFFFF) << 24,
// stored as one eight-byte word whose top two bytes the next pair overwrites
// (the buffer has two bytes to spare after the last row). Two pairs at a
// time in the two halves of a vector register, sixteen pixels a step. Black
// is most of many screens (the margins, the ending's night, the title), so
// sixteen black pixels are only tested and cleared.
void pack_rows(const uint32_t* pixels, uint8_t* out) {
    using Pairs = uint64_t __attribute__((vector_size(16)));
    const auto load = [](const uint32_t* at) {
        Pairs four;  // pixels at .. at + 3, little-endian
        std::memcpy(&four, at, sizeof four);
        return four;
    };
    const auto put = [](uint8_t* at, Pairs four) {
        // The second pixel's top byte lands in byte 6, which the next pair
        // overwrites, so only the first pixel's needs masking.
        const Pairs packed = (four & 0xFFFFFFu) | (four >> 32) << 24;
        const uint64_t low = packed[0], high = packed[1];
        std::memcpy(at, &low, 8);
        std::memcpy(at + 6, &high, 8);
    };
    for (int y = screen_height - 1; y >= 0; --y) {
        const uint32_t* row = pixels + y * screen_width;
        for (int x = 0; x < screen_width; x += 16, out += 48) {
            const Pairs p0 = load(row + x), p1 = load(row + x + 4), p2 = load(row + x + 8),
                        p3 = load(row + x + 12);
            const Pairs any = (p0 | p1) | (p2 | p3);
            if ((any[0] | any[1]) == 0) {
                std::memset(out, 0, 48);
                continue;
            }
            put(out, p0);
            put(out + 12, p1);
            put(out + 24, p2);
            put(out + 36, p3);
        }
    }
}
static_assert(screen_width % 16 == 0);

}  // namespace

Status save_bmp(const Framebuffer& fb, const std::string& path) {
    // The whole file is made in one buffer and handed over in one write. The
    // buffer is scratch, not a cache: this call writes every byte of the file
    // into it afresh. It is kept between calls only to spare a preview run a
    // 288 KB allocation per frame.
    thread_local std::vector<uint8_t> image(bmp_file_bytes + 2);
    uint8_t* header = image.data();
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

    pack_rows(fb.pixels.data(), image.data() + bmp_header_bytes);

    // The folders are made when the file cannot be opened without them: a
    // preview writing hundreds of frames into one folder asks only once.
    // Any failure to open goes the whole way, so it is reported as it was.
    std::optional<FileWriter> out(std::in_place, path);
    if (out->failed()) {
        out.reset();
        const std::filesystem::path parent = std::filesystem::path(path).parent_path();
        if (!parent.empty()) {
            std::error_code error;
            std::filesystem::create_directories(parent, error);
            // A file where a folder should be: libstdc++ calls it "Not a
            // directory", libc++ only "File exists"; the game says the former
            // with every library, as opening the file would.
            if (error == std::errc::file_exists)
                error = std::make_error_code(std::errc::not_a_directory);
            if (error) return write_error(path, error);
        }
        out.emplace(path);
    }
    out->put(image.data(), bmp_file_bytes);
    return out->finish();
}

}  // namespace pelko
