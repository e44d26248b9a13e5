// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <tuple>
#include <vector>

#include "raster/font.hpp"
#include "support/raster_probe.hpp"

namespace pelko {
namespace {

using test::lit;
using test::Pixel;

// The whole font as the game's design fixes it, written out here rather than
// read from the game's own table: every glyph that draws something; every
// other code from 33 to 94 draws nothing.
struct DesignGlyph {
    // Each glyph is five columns wide and seven rows tall.
    int code;
    // Column c is the bit 0x10 >> c, so 0x1F lights all five columns and 0x01 lights only column
    // 4.
    std::array<uint8_t, 7> rows;  // top row first; 0x10 is the leftmost column
};
// Codes missing from this table, such as 34, 35, 36, 38, 61, 64 and 91 to 93, must draw no pixels
// at all.
constexpr std::array<DesignGlyph, 53> design_font{{
    {33, {0x04, 0x04, 0x04, 0x04, 0x04, 0x00, 0x04}},  // !
    {37, {0x18, 0x19, 0x02, 0x04, 0x08, 0x13, 0x03}},  // %
    {39, {0x04, 0x04, 0x02, 0x00, 0x00, 0x00, 0x00}},  // '
    {40, {0x02, 0x04, 0x08, 0x08, 0x08, 0x04, 0x02}},  // (
    {41, {0x08, 0x04, 0x02, 0x02, 0x02, 0x04, 0x08}},  // )
    {42, {0x00, 0x15, 0x0E, 0x1F, 0x0E, 0x15, 0x00}},  // *
    {43, {0x00, 0x04, 0x04, 0x1F, 0x04, 0x04, 0x00}},  // +
    {44, {0x00, 0x00, 0x00, 0x00, 0x06, 0x06, 0x04}},  // ,
    {45, {0x00, 0x00, 0x00, 0x1F, 0x00, 0x00, 0x00}},  // -
    {46, {0x00, 0x00, 0x00, 0x00, 0x00, 0x06, 0x06}},  // .
    {47, {0x01, 0x02, 0x02, 0x04, 0x08, 0x08, 0x10}},  // /
    {48, {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}},  // 0
    {49, {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E}},  // 1
    {50, {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}},  // 2
    {51, {0x1E, 0x01, 0x01, 0x0E, 0x01, 0x01, 0x1E}},  // 3
    {52, {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}},  // 4
    {53, {0x1F, 0x10, 0x10, 0x1E, 0x01, 0x01, 0x1E}},  // 5
    {54, {0x0E, 0x10, 0x10, 0x1E, 0x11, 0x11, 0x0E}},  // 6
    {55, {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08}},  // 7
    {56, {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}},  // 8
    {57, {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x01, 0x0E}},  // 9
    {58, {0x00, 0x04, 0x00, 0x00, 0x04, 0x00, 0x00}},  // :
    {59, {0x00, 0x04, 0x00, 0x00, 0x04, 0x04, 0x08}},  // ;
    {60, {0x01, 0x02, 0x04, 0x08, 0x04, 0x02, 0x01}},  // <
    {62, {0x10, 0x08, 0x04, 0x02, 0x04, 0x08, 0x10}},  // >
    {63, {0x0E, 0x11, 0x01, 0x02, 0x04, 0x00, 0x04}},  // ?
    {65, {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},  // A
    {66, {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E}},  // B
    {67, {0x0F, 0x10, 0x10, 0x10, 0x10, 0x10, 0x0F}},  // C
    {68, {0x1E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1E}},  // D
    {69, {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}},  // E
    {70, {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10}},  // F
    {71, {0x0F, 0x10, 0x10, 0x17, 0x11, 0x11, 0x0F}},  // G
    {72, {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},  // H
    {73, {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x1F}},  // I
    {74, {0x07, 0x02, 0x02, 0x02, 0x12, 0x12, 0x0C}},  // J
    {75, {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11}},  // K
    {76, {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F}},  // L
    {77, {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11}},  // M
    {78, {0x11, 0x19, 0x15, 0x13, 0x11, 0x11, 0x11}},  // N
    {79, {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}},  // O
    {80, {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10}},  // P
    {81, {0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D}},  // Q
    {82, {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}},  // R
    {83, {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}},  // S
    {84, {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}},  // T
    {85, {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}},  // U
    {86, {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04}},  // V
    {87, {0x11, 0x11, 0x11, 0x15, 0x15, 0x1B, 0x11}},  // W
    {88, {0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11}},  // X
    {89, {0x11, 0x11, 0x0A, 0x04, 0x04, 0x04, 0x04}},  // Y
    {90, {0x1F, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1F}},  // Z
    {94, {0x04, 0x0E, 0x15, 0x04, 0x04, 0x04, 0x00}},  // ^
}};

// Each call starts from a fresh framebuffer, so two results can be compared as sets of lit pixels.
std::set<Pixel> drawn(std::string_view text, int32_t x = 10, int32_t y = 10) {
    Framebuffer fb;
    draw_text(fb, text, x, y, 0xFFFFFF);
    return lit(fb);
}

// Moves every pixel dx columns to the right and leaves its row unchanged; this is how a glyph
// pushed one cell along is expected to look.
std::set<Pixel> shifted(const std::set<Pixel>& pixels, int32_t dx) {
    std::set<Pixel> out;
    for (const Pixel& p : pixels) out.insert({p.first + dx, p.second});
    return out;
}

TEST(DrawText, ExclamationMarkAtTheOrigin) {
    // Rows of 0x04 light column 2, and row 5 is empty, so the pixels are x = 2 on rows 0 to 4 and
    // row 6.
    EXPECT_EQ(drawn("!", 0, 0), (std::set<Pixel>{{2, 0}, {2, 1}, {2, 2}, {2, 3}, {2, 4}, {2, 6}}));
}

TEST(DrawText, GlyphRowsAreReadLeftToRight) {
    // "7": 1F 01 02 04 08 08 08.
    std::set<Pixel> seven;
    // Traced row by row: 0x1F covers columns 0 to 4, 0x01 is column 4, 0x02 is column 3, 0x04 is
    // column 2, and 0x08 on rows 4 to 6 is column 1.
    for (int c = 0; c < 5; ++c) seven.insert({c, 0});
    seven.insert({4, 1});
    seven.insert({3, 2});
    seven.insert({2, 3});
    for (int r = 4; r < 7; ++r) seven.insert({1, r});
    EXPECT_EQ(drawn("7", 0, 0), seven);
}

TEST(DrawText, EveryGlyphMatchesTheDesignedFont) {
    // Every printable code from 33 to 94 is checked; a code with no table entry keeps an empty
    // expected set.
    for (int code = 33; code <= 94; ++code) {
        SCOPED_TRACE(code);
        std::set<Pixel> expected;
        for (const DesignGlyph& glyph : design_font) {
            if (glyph.code != code) continue;
            for (int r = 0; r < 7; ++r) {
                for (int c = 0; c < 5; ++c) {
                    if (glyph.rows[r] & (0x10 >> c)) expected.insert({c, r});
                }
            }
        }
        // The glyph is drawn at the origin, so screen pixel (c, r) is glyph cell (c, r).
        EXPECT_EQ(drawn(std::string(1, static_cast<char>(code)), 0, 0), expected);
    }
}

TEST(DrawText, LowerCaseDrawsAsUpperCase) {
    EXPECT_EQ(drawn("Pelko, the Egg! z"), drawn("PELKO, THE EGG! Z"));
    // This guard ensures the equality below is not trivially true because both sides drew nothing.
    EXPECT_FALSE(drawn("abcdefghijklmnopqrstuvwxyz").empty());
    EXPECT_EQ(drawn("abcdefghijklmnopqrstuvwxyz"), drawn("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
}

TEST(DrawText, GapsAdvanceOneCell) {
    const std::set<Pixel> a = drawn("A", 10, 10);
    // Empty text draws nothing.
    EXPECT_TRUE(drawn("").empty());
    // Each of these leaves exactly one six-pixel gap before the A.
    for (std::string_view gap : {" A", "_A",
                                 "\xC3\xA9"
                                 "A",
                                 "\xC3\x89"
                                 "A",
                                 "\"A",
                                 "\xE2\x82\xAC"
                                 "A",
                                 "\xF0\x9F\x98\x80"
                                 "A",
                                 "`A", "~A",
                                 "\x7F"
                                 "A",
                                 "\tA"}) {
        SCOPED_TRACE(std::string(gap));
        // A shift of exactly 6 means one cell is five columns plus a one-pixel gap. A multi-byte
        // UTF-8 sequence of two, three or four bytes advances one cell, not one cell per byte.
        EXPECT_EQ(drawn(gap, 10, 10), shifted(a, 6));
    }
    // A broken UTF-8 sequence is one blank cell too, and never swallows the A.
    EXPECT_EQ(drawn("\xC3"
                    "A",
                    10, 10),
              shifted(a, 6));
    // Two stray continuation bytes in a row still make a single blank cell, and a lead byte cut
    // short by the 'A' does not consume it.
    EXPECT_EQ(drawn("\x80\x80"
                    "A",
                    10, 10),
              shifted(a, 6));
}

// With dither set, only pixels where x + y is even are kept; because "H" sits at the origin, glyph
// and screen coordinates coincide.
TEST(DrawText, DitherHalvesAGlyph) {
    Framebuffer fb;
    fb.dither = true;
    draw_text(fb, "H", 0, 0, 0xFFFFFF);
    const std::set<Pixel> full = drawn("H", 0, 0);
    std::set<Pixel> even;
    for (const Pixel& p : full) {
        if ((p.first + p.second) % 2 == 0) even.insert(p);
    }
    EXPECT_EQ(lit(fb), even);
}

TEST(DrawText, RunsOffTheEdgesWithoutWrapping) {
    // The screen is 384 by 256, so only part of the first glyph fits at (380, 252); no pixel may
    // wrap around to a low row or column.
    const std::set<Pixel> pixels = drawn("HELLO", 380, 252);
    for (const Pixel& p : pixels) {
        EXPECT_GE(p.first, 380);
        EXPECT_GE(p.second, 252);
    }
    EXPECT_FALSE(pixels.empty());
    // Five glyphs of 6 pixels starting at -30 end with the last cell at columns -6 to -2, so
    // nothing lands on screen.
    EXPECT_EQ(drawn("HELLO", -30, 10), std::set<Pixel>{});
    // Starting this close to the int32 maximum, advancing along the line must not wrap round onto
    // the screen.
    EXPECT_EQ(drawn("HELLO", 2147483640, 10), std::set<Pixel>{});
}

// With a text record set every text drawn is noted as asked, in order,
// whether or not it lands on the screen; a measuring pass notes nothing, and
// the pixels are the same as without the record.
TEST(TextRecord, NotesEveryTextDrawn) {
    Framebuffer fb;
    std::vector<DrawnText> texts;
    const TextRecord record(texts);
    draw_text(fb, "Hi", 3, 4, 0x00FFFF);
    // Text that falls entirely off screen is still recorded, with the coordinates exactly as
    // given.
    draw_text(fb, "OFF", 500, -20, 0xFF00FF);
    fb.dither = true;
    draw_text(fb, "?", 10, 20, 0xFFFFFF);
    fb.dither = false;
    CoverCount count;
    fb.measure = &count;
    // During a measuring pass the text is neither recorded nor drawn, which is why three entries
    // are expected and not four.
    draw_text(fb, "UNSEEN", 0, 0, 0xFFFFFF);
    fb.measure = nullptr;
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].text, "Hi");
    EXPECT_EQ(std::make_tuple(texts[0].x, texts[0].y, texts[0].colour, texts[0].dithered),
              std::make_tuple(3, 4, 0x00FFFFu, false));
    EXPECT_EQ(std::make_tuple(texts[1].text, texts[1].x, texts[1].y, texts[1].colour),
              std::make_tuple(std::string("OFF"), 500, -20, 0xFF00FFu));
    EXPECT_EQ(std::make_tuple(texts[2].text, texts[2].dithered),
              std::make_tuple(std::string("?"), true));

    // Redrawn without the record and without the measured text, the pixels must come out
    // identical.
    Framebuffer plain;
    draw_text(plain, "Hi", 3, 4, 0x00FFFF);
    plain.dither = true;
    draw_text(plain, "?", 10, 20, 0xFFFFFF);
    EXPECT_EQ(fb.pixels, plain.pixels);
}

TEST(CentredText, StartsWhereTheLineIsCentred) {
    // The results follow (384 - 6 * length) / 2. For 46 characters that is (384 - 276) / 2 = 54;
    // for 3 it is 183; 64 characters fill the whole width and give 0.
    EXPECT_EQ(centred_x(std::string(46, 'X')), 54);
    EXPECT_EQ(centred_x(""), 192);
    EXPECT_EQ(centred_x("ABC"), 183);
    EXPECT_EQ(centred_x(std::string(64, 'X')), 0);
}

}  // namespace
}  // namespace pelko
