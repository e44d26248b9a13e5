// SPDX-License-Identifier: MIT
#include "raster/framebuffer.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "raster/primitives.hpp"
#include "support/xorshift.hpp"

namespace pelko {
namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

uint32_t u32_at(const std::vector<uint8_t>& bytes, std::size_t offset) {
    return bytes[offset] | bytes[offset + 1] << 8 | bytes[offset + 2] << 16 |
           uint32_t(bytes[offset + 3]) << 24;
}

fs::path fresh_dir(const std::string& name) {
    const fs::path dir =
        fs::temp_directory_path() / ("pelko-fb-" + name + "-" + std::to_string(getpid()));
    fs::remove_all(dir);
    return dir;
}

TEST(Framebuffer, StartsBlackWithClearDepthAndPlainDrawing) {
    Framebuffer fb;
    ASSERT_EQ(fb.pixels.size(), 98304u);
    ASSERT_EQ(fb.depth.size(), 98304u);
    EXPECT_TRUE(std::all_of(fb.pixels.begin(), fb.pixels.end(), [](uint32_t p) { return p == 0; }));
    EXPECT_TRUE(std::isinf(fb.depth[0]) && fb.depth[0] < 0);
    EXPECT_FALSE(fb.draw_depth || fb.feet_row || fb.spare || fb.dither || fb.measure);
    EXPECT_EQ(fb.last_row, screen_height - 1);
}

TEST(Framebuffer, PlotOutsideTheScreenChangesNothing) {
    Framebuffer fb;
    const std::array<std::pair<int, int>, 4> outside{{{384, 0}, {0, 256}, {-1, 0}, {0, -1}}};
    for (auto [x, y] : outside) plot(fb, x, y, 0xFFFFFF);
    EXPECT_TRUE(std::all_of(fb.pixels.begin(), fb.pixels.end(), [](uint32_t p) { return p == 0; }));
    plot(fb, 383, 255, 0xFFFFFF);
    EXPECT_EQ(fb.pixels.back(), 0xFFFFFFu);
}

TEST(Framebuffer, DepthTestAllowsATinyToleranceAndLaterDrawsWinTies) {
    struct Case {
        float stored;
        bool overwritten;
    };
    for (const Case c :
         {Case{1.00005f, true}, Case{1.001f, false}, Case{1.0f, true}, Case{0.5f, true}}) {
        SCOPED_TRACE(c.stored);
        Framebuffer fb;
        fb.depth[0] = c.stored;
        fb.pixels[0] = 0x0000FF;
        fb.draw_depth = 1.0f;
        plot(fb, 0, 0, 0xFF0000);
        EXPECT_EQ(fb.pixels[0], c.overwritten ? 0xFF0000u : 0x0000FFu);
        EXPECT_EQ(fb.depth[0], c.overwritten ? 1.0f : c.stored);
    }
}

TEST(Framebuffer, PlainDrawingLeavesDepthAlone) {
    Framebuffer fb;
    fb.depth[5] = 3.0f;
    plot(fb, 5, 0, 0x00FF00);
    EXPECT_EQ(fb.pixels[5], 0x00FF00u);
    EXPECT_EQ(fb.depth[5], 3.0f);
}

TEST(Framebuffer, DitherWritesOnlyEvenSquares) {
    Framebuffer fb;
    fb.dither = true;
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) plot(fb, x, y, 0xFFFFFF);
    EXPECT_EQ(fb.pixels[0], 0xFFFFFFu);
    EXPECT_EQ(fb.pixels[1], 0u);
    EXPECT_EQ(fb.pixels[384], 0u);
    EXPECT_EQ(fb.pixels[385], 0xFFFFFFu);
}

TEST(Framebuffer, MeasureModeCountsOnlyBodyCellsClearlyInFront) {
    Framebuffer fb;
    FigureMask figure{.x = 10, .y = 20, .rows = 2, .depth = 5.0f};
    figure.cells[0] = 2;              // body at mask (0, 0)
    figure.cells[1] = 1;              // outline at mask (1, 0)
    figure.cells[2 * mask_size] = 2;  // body on row 2, beyond the figure's rows
    CoverCount count{.figure = &figure};
    fb.measure = &count;
    fb.dither = true;
    fb.last_row = 0;  // the row clip keeps nothing from being counted

    plot(fb, 10, 20, 0xFFFFFF);  // no draw depth: never counts
    EXPECT_EQ(count.covered, 0u);
    fb.draw_depth = 5.04f;  // not more than 0.04 in front
    plot(fb, 10, 20, 0xFFFFFF);
    plot(fb, 11, 20, 0xFFFFFF);
    EXPECT_EQ(count.covered, 0u);
    EXPECT_FALSE(count.outline_hidden(1, 0));
    fb.draw_depth = 5.05f;
    plot(fb, 10, 20, 0xFFFFFF);  // body: counts, dither does not apply
    plot(fb, 11, 20, 0xFFFFFF);  // outline: marked, never counted
    plot(fb, 10, 22, 0xFFFFFF);  // below the valid rows
    plot(fb, 9, 20, 0xFFFFFF);   // left of the mask
    EXPECT_EQ(count.covered, 1u);
    EXPECT_TRUE(count.outline_hidden(1, 0));
    EXPECT_FALSE(count.outline_hidden(0, 0));  // the body cell is counted, not marked
    EXPECT_FALSE(count.outline_hidden(2, 0));  // an empty cell is neither
    EXPECT_TRUE(std::all_of(fb.pixels.begin(), fb.pixels.end(), [](uint32_t p) { return p == 0; }));
    EXPECT_TRUE(
        std::all_of(fb.depth.begin(), fb.depth.end(), [](float d) { return std::isinf(d); }));
}

TEST(Framebuffer, MeasureModeCountsEachBodyCellOncePerMeasure) {
    Framebuffer fb;
    FigureMask figure{.x = 10, .y = 20, .rows = 1, .depth = 5.0f};
    figure.cells[0] = figure.cells[1] = 2;  // body at mask (0, 0) and (1, 0)
    CoverCount count{.figure = &figure};
    fb.measure = &count;
    fb.draw_depth = 6.0f;
    for (int i = 0; i < 3; ++i) plot(fb, 10, 20, 0xFFFFFF);  // one cell drawn over three times
    EXPECT_EQ(count.covered, 1u);
    plot(fb, 11, 20, 0xFFFFFF);
    plot(fb, 10, 20, 0xFFFFFF);
    EXPECT_EQ(count.covered, 2u);

    CoverCount next{.figure = &figure};  // the next item's measure starts from nothing
    fb.measure = &next;
    plot(fb, 11, 20, 0xFFFFFF);
    plot(fb, 11, 20, 0xFFFFFF);
    EXPECT_EQ(next.covered, 1u);
    EXPECT_EQ(count.covered, 2u);
}

TEST(Framebuffer, MeasureModeWithoutAFigureCountsNothing) {
    Framebuffer fb;
    CoverCount count;
    fb.measure = &count;
    fb.draw_depth = 6.0f;
    plot(fb, 0, 0, 0xFFFFFF);
    EXPECT_EQ(count.covered, 0u);
    EXPECT_EQ(fb.pixels[0], 0u);
}

// The row clip: rows below the clip row keep what they hold, whatever the
// other modes; the clip row and those above it are drawn as ever.
TEST(Framebuffer, RowClipKeepsTheRowsBelowIt) {
    Framebuffer fb;
    {
        DrawModes modes(fb);
        modes.clip_below(100);
        plot(fb, 5, 100, 0xFFFFFF);
        plot(fb, 5, 101, 0xFFFFFF);
        plot_run(fb, 101, 0, 383, [](int32_t) { return 0xFFFFFFu; });
        modes.depth(1.0f);
        plot_run(fb, 99, 0, 383, [](int32_t) { return 0x00FF00u; });
        plot(fb, 7, 102, 0x00FF00u);
        EXPECT_FALSE(plain_writes(fb));
    }
    EXPECT_EQ(fb.last_row, screen_height - 1);  // put back by the guard
    EXPECT_EQ(fb.pixels[100 * screen_width + 5], 0xFFFFFFu);
    EXPECT_EQ(fb.pixels[99 * screen_width + 200], 0x00FF00u);
    for (int32_t y = 101; y < screen_height; ++y) {
        for (int32_t x = 0; x < screen_width; ++x) {
            ASSERT_EQ(fb.pixels[y * screen_width + x], 0u) << x << "," << y;
            ASSERT_TRUE(std::isinf(fb.depth[y * screen_width + x])) << x << "," << y;
        }
    }
    // A clip row past the screen's last row clips nothing; one above the
    // screen keeps every row.
    DrawModes modes(fb);
    modes.clip_below(screen_height + 5);
    EXPECT_EQ(fb.last_row, screen_height - 1);
    EXPECT_TRUE(plain_writes(fb));
    modes.clip_below(-1);
    plot(fb, 0, 0, 0x0000FFu);
    EXPECT_EQ(fb.pixels[0], 0u);
}

TEST(Framebuffer, ClearsResetTheirOwnShareOfTheState) {
    Framebuffer fb;
    fb.pixels[7] = 0xFF;
    fb.depth[7] = 2.0f;
    CoverCount count;
    const SpareMask spare;
    const auto set_every_mode = [&] {
        fb.draw_depth = 1.0f;
        fb.feet_row = 3.0f;
        fb.last_row = 10;
        fb.spare = &spare;
        fb.dither = true;
        fb.measure = &count;
    };
    const auto plain = [&] {
        return !fb.draw_depth && !fb.feet_row && fb.last_row == screen_height - 1 &&
               fb.spare == nullptr && !fb.dither && fb.measure == nullptr;
    };
    set_every_mode();
    clear_scene(fb);
    EXPECT_EQ(fb.pixels[7], 0u);
    EXPECT_TRUE(std::isinf(fb.depth[7]));
    EXPECT_TRUE(plain());

    fb.depth[7] = 2.0f;
    fb.pixels[7] = 0xFF;
    set_every_mode();
    clear_screen(fb);
    EXPECT_EQ(fb.pixels[7], 0u);
    EXPECT_EQ(fb.depth[7], 2.0f);  // the depth plane is not cleared
    EXPECT_TRUE(plain());
}

// Standing mode: below the row of a figure's feet each row is drawn as if on
// the ground there, an eighth of a unit nearer a row, with the figure's bias
// over the ground; at and above the feet the figure's own depth holds.
TEST(Framebuffer, StandingFiguresMeetTheGroundBelowTheirFeet) {
    Framebuffer fb;
    // A floor whose depth is the z of each row (row 104 + 8z), and in front of
    // the feet, two rows down, something standing 0.3 nearer than the floor.
    for (int32_t y = 0; y < screen_height; ++y)
        for (int32_t x = 0; x < screen_width; ++x)
            fb.depth[y * screen_width + x] = float(y - 104) / 8.0f;
    fb.depth[154 * screen_width + 120] = 6.25f + 0.3f;
    const float feet = 152.5f;  // z 6.0625, between rows 152 and 153
    const float bias = 0.03f;
    DrawModes modes(fb);
    modes.depth(6.0625f + bias);
    modes.stand(feet);
    for (int32_t y = 150; y <= 156; ++y)
        for (int32_t x = 100; x <= 121; ++x) plot(fb, x, y, 0xFF0000);
    struct Case {
        int32_t x, y;
        bool drawn;
        float depth;  // stored afterwards
    };
    const std::array<Case, 6> cases{{
        {110, 150, true, 6.0625f + bias},            // above the feet: the figure's own depth
        {110, 152, true, 6.0625f + bias},            // the feet's own row too
        {110, 153, true, 6.0625f + bias + 0.0625f},  // half a row nearer
        {110, 156, true, 6.0625f + bias + 0.4375f},  // three and a half rows nearer
        {120, 154, false, 6.55f},                    // what stands in front keeps its pixel
        {120, 155, true, 6.0625f + bias + 0.3125f},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        const int32_t i = c.y * screen_width + c.x;
        EXPECT_EQ(fb.pixels[i] == 0xFF0000u, c.drawn);
        EXPECT_FLOAT_EQ(fb.depth[i], c.depth);
    }
    // The same rows drawn as a run agree with the pixels drawn one by one.
    Framebuffer run = fb, each = fb;
    for (int32_t y = 150; y <= 160; ++y) {
        plot_run(run, y, 90, 130, [](int32_t) { return 0x00FF00u; });
        for (int32_t x = 90; x <= 130; ++x) plot(each, x, y, 0x00FF00u);
    }
    EXPECT_EQ(run.pixels, each.pixels);
    EXPECT_EQ(run.depth, each.depth);
}

TEST(Framebuffer, SparedPixelsKeepWhatTheyHoldUnderEveryShape) {
    Framebuffer fb;
    fb.pixels[40 * screen_width + 50] = 0x0000FF;
    SpareMask spare{.x = 50, .y = 40};
    spare.set(0, 0);
    spare.set(23, 23);
    {
        DrawModes modes(fb);
        modes.depth(1.0f);
        modes.spare(spare);
        fill_rect(fb, 0, 0, 100, 100, 0xFFFFFF);
        plot(fb, 73, 63, 0xFFFFFF);
    }
    EXPECT_EQ(fb.spare, nullptr);  // the guard put the mode back
    EXPECT_EQ(fb.pixels[40 * screen_width + 50], 0x0000FFu);
    EXPECT_EQ(fb.pixels[63 * screen_width + 73], 0u);
    EXPECT_TRUE(std::isinf(fb.depth[63 * screen_width + 73]));  // nor is their depth touched
    EXPECT_EQ(fb.pixels[40 * screen_width + 51], 0xFFFFFFu);
    EXPECT_EQ(fb.pixels[41 * screen_width + 50], 0xFFFFFFu);
    EXPECT_EQ(fb.depth[41 * screen_width + 50], 1.0f);
    EXPECT_FALSE(spare.holds(49, 40));
    EXPECT_FALSE(spare.holds(74, 64));
}

// plot_run against plot called column by column: the same colours, depths and
// measure counts in every drawing state, on runs anywhere along a row, over
// depths that make some pixels pass and some not.
TEST(PlotRun, MatchesPlotPixelByPixel) {
    test::XorShift32 numbers(0x12345u);
    const auto next = [&numbers] { return numbers.next(); };
    FigureMask figure{.rows = 24, .depth = 1.0f};
    for (uint8_t& cell : figure.cells) cell = uint8_t(next() % 3);
    for (int n = 0; n < 400; ++n) {
        SCOPED_TRACE(n);
        Framebuffer run;
        for (size_t i = 0; i < run.depth.size(); i += 1 + next() % 5) {
            run.depth[i] = float(next() % 16) / 4.0f;
        }
        run.dither = n % 2 == 1;
        if (n % 3 != 0) run.draw_depth = float(next() % 16) / 4.0f;
        CoverCount run_count{.figure = &figure}, each_count{.figure = &figure};
        if (n % 7 == 3) {
            figure.x = int32_t(next() % 380) - 10;
            figure.y = int32_t(next() % 250);
            run.measure = &run_count;
        }
        // Clipped below rows on, above and below the screen.
        if (n % 13 == 6) run.last_row = std::min(int32_t(next() % 300) - 20, screen_height - 1);
        // Standing figures with their feet on, between and off the rows.
        if (n % 5 == 1) run.feet_row = float(int32_t(next() % 300) - 20) + float(next() % 4) / 4.0f;
        SpareMask spare{.x = int32_t(next() % 400) - 12, .y = int32_t(next() % 270) - 12};
        for (uint64_t& bits : spare.bits) bits = uint64_t{next()} << 32 | next();
        if (n % 11 == 4) run.spare = &spare;
        Framebuffer each = run;
        if (run.measure) each.measure = &each_count;
        const auto y = int32_t(next() % screen_height);
        const auto first = int32_t(next() % screen_width);
        const auto last = std::min<int32_t>(screen_width - 1, first + int32_t(next() % 200));
        const uint32_t base = next() & 0xFFFFFF;
        const auto colour_at = [base](int32_t x) { return base ^ uint32_t(x * 977); };
        plot_run(run, y, first, last, colour_at);
        for (int32_t x = first; x <= last; ++x) plot(each, x, y, colour_at(x));
        ASSERT_EQ(run.pixels, each.pixels);
        ASSERT_EQ(run.depth, each.depth);
        ASSERT_EQ(run_count.covered, each_count.covered);
    }
}

TEST(SaveBmp, FreshFrameIsHeaderThenZeros) {
    const fs::path dir = fresh_dir("fresh");
    const fs::path path = dir / "a" / "b" / "frame.bmp";  // two missing folders
    Framebuffer fb;
    ASSERT_EQ(save_bmp(fb, path.string()), std::nullopt);
    const auto bytes = read_file(path);
    ASSERT_EQ(bytes.size(), 294966u);
    const std::array<std::pair<std::size_t, uint32_t>, 8> fields{
        {{2, 294966}, {6, 0}, {10, 54}, {14, 40}, {18, 384}, {22, 256}, {30, 0}, {34, 0}}};
    EXPECT_EQ(bytes[0], 'B');
    EXPECT_EQ(bytes[1], 'M');
    for (auto [offset, value] : fields) EXPECT_EQ(u32_at(bytes, offset), value) << offset;
    EXPECT_EQ(bytes[26] | bytes[27] << 8, 1);
    EXPECT_EQ(bytes[28] | bytes[29] << 8, 24);
    for (std::size_t offset = 38; offset < 54; offset += 4) EXPECT_EQ(u32_at(bytes, offset), 0u);
    EXPECT_TRUE(std::all_of(bytes.begin() + 54, bytes.end(), [](uint8_t b) { return b == 0; }));
    fs::remove_all(dir);
}

TEST(SaveBmp, RowsAreStoredBottomUpInBlueGreenRed) {
    const fs::path dir = fresh_dir("rows");
    const fs::path path = dir / "frame.bmp";
    Framebuffer fb;
    plot(fb, 0, 0, 0xFF0000);
    plot(fb, 383, 255, 0x123456);
    ASSERT_EQ(save_bmp(fb, path.string()), std::nullopt);
    const auto bytes = read_file(path);
    const std::size_t top_left = 54 + 255 * 1152;
    EXPECT_EQ(bytes[top_left], 0x00);
    EXPECT_EQ(bytes[top_left + 1], 0x00);
    EXPECT_EQ(bytes[top_left + 2], 0xFF);
    const std::size_t bottom_right = 54 + 383 * 3;
    EXPECT_EQ(bytes[bottom_right], 0x56);
    EXPECT_EQ(bytes[bottom_right + 1], 0x34);
    EXPECT_EQ(bytes[bottom_right + 2], 0x12);
    fs::remove_all(dir);
}

// Every pixel, each a different word (with bits in the top byte too, which the
// file leaves out), lands as its blue, green and red bytes at its place. Some
// runs of sixteen are black, or black but for one pixel at either end or for
// a top byte alone, beside runs of colour on both sides.
TEST(SaveBmp, EveryPixelIsStoredAtItsPlace) {
    const fs::path dir = fresh_dir("every");
    const fs::path path = dir / "frame.bmp";
    std::ofstream(path, std::ios::binary) << std::string(400'000, 'x');  // an older, longer file
    Framebuffer fb;
    test::XorShift32 numbers(0x9E3779B9u);
    for (uint32_t& pixel : fb.pixels) pixel = numbers.next();
    for (std::size_t run = 0; run < fb.pixels.size() / 16; ++run) {
        uint32_t* const first = fb.pixels.data() + 16 * run;
        if (run % 7 > 3) continue;  // colour
        const uint32_t kept_first = first[0], kept_last = first[15];
        std::fill(first, first + 16, 0u);
        if (run % 7 == 1) first[0] = kept_first;
        if (run % 7 == 2) first[15] = kept_last;
        if (run % 7 == 3) first[run % 16] = 0xAB000000u;  // nothing the file keeps
    }
    ASSERT_EQ(save_bmp(fb, path.string()), std::nullopt);
    const auto bytes = read_file(path);
    ASSERT_EQ(bytes.size(), 294966u);
    for (int y = 0; y < screen_height; ++y) {
        for (int x = 0; x < screen_width; ++x) {
            const uint32_t c = fb.pixels[y * screen_width + x];
            const std::size_t at = 54 + std::size_t(255 - y) * 1152 + std::size_t(x) * 3;
            ASSERT_EQ(bytes[at], c & 0xFF) << x << "," << y;
            ASSERT_EQ(bytes[at + 1], (c >> 8) & 0xFF) << x << "," << y;
            ASSERT_EQ(bytes[at + 2], (c >> 16) & 0xFF) << x << "," << y;
        }
    }
    // Saved again over itself, the file is replaced, not appended to.
    ASSERT_EQ(save_bmp(Framebuffer(), path.string()), std::nullopt);
    const auto again = read_file(path);
    EXPECT_EQ(again.size(), 294966u);
    EXPECT_TRUE(std::all_of(again.begin() + 54, again.end(), [](uint8_t b) { return b == 0; }));
    fs::remove_all(dir);
}

TEST(SaveBmp, ReportsTheSystemErrorText) {
    const fs::path dir = fresh_dir("errors");
    fs::create_directories(dir);
    Framebuffer fb;

    // A parent that is a file cannot become a folder.
    std::ofstream(dir / "plain") << "x";
    const std::string in_a_file = (dir / "plain" / "frame.bmp").string();
    const auto not_a_dir = save_bmp(fb, in_a_file);
    ASSERT_TRUE(not_a_dir);
    EXPECT_TRUE(not_a_dir->starts_with("Could not write " + in_a_file + ": ")) << *not_a_dir;
    EXPECT_NE(not_a_dir->find("Not a directory"), std::string::npos) << *not_a_dir;

    // A full device fails on the first flush.
    if (fs::exists("/dev/full")) {
        const auto full = save_bmp(fb, "/dev/full");
        ASSERT_TRUE(full);
        EXPECT_TRUE(full->starts_with("Could not write /dev/full: ")) << *full;
        EXPECT_NE(full->find("No space left on device"), std::string::npos) << *full;
    }
    if (geteuid() != 0) {
        fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
        const auto denied = save_bmp(fb, (dir / "frame.bmp").string());
        fs::permissions(dir, fs::perms::owner_all);
        ASSERT_TRUE(denied);
        EXPECT_NE(denied->find("Permission denied"), std::string::npos) << *denied;
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace pelko
