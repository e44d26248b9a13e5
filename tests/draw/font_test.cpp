/*
 * Tests for the font drawer: `drawn` renders a string into a fresh framebuffer and returns its lit
 * pixels as a set, so that whole glyph layouts can be compared as sets. `shifted` moves such a set
 * sideways, so each gap case is checked against a lone "A" moved one cell right. `centred_x` is
 * checked with the start columns it must give.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "draw/font.hpp"
#include "raster_test_util.hpp"

namespace pelko {
namespace {

using test::lit;
using test::Pixel;

std::set<Pixel> drawn(std::string_view text, int32_t x = 10, int32_t y = 10) {
    Framebuffer fb;
    draw_text(fb, text, x, y, 0xFFFFFF);
    return lit(fb);
}

// Only x moves; y is kept, since every gap case stays on the same row.
std::set<Pixel> shifted(const std::set<Pixel>& pixels, int32_t dx) {
    std::set<Pixel> out;
    for (const Pixel& p : pixels) out.insert({p.first + dx, p.second});
    return out;
}

TEST(DrawText, ExclamationMarkAtTheOrigin) {
    EXPECT_EQ(drawn("!", 0, 0), (std::set<Pixel>{{2, 0}, {2, 1}, {2, 2}, {2, 3}, {2, 4}, {2, 6}}));
}

TEST(DrawText, GlyphRowsAreReadLeftToRight) {
    // "7": 1F 01 02 04 08 08 08.
    std::set<Pixel> seven;
    for (int c = 0; c < 5; ++c) seven.insert({c, 0});
    seven.insert({4, 1});
    seven.insert({3, 2});
    seven.insert({2, 3});
    for (int r = 4; r < 7; ++r) seven.insert({1, r});
    EXPECT_EQ(drawn("7", 0, 0), seven);
}

TEST(DrawText, LowerCaseDrawsAsUpperCase) {
    EXPECT_EQ(drawn("Pelko, the Egg! z"), drawn("PELKO, THE EGG! Z"));
    EXPECT_FALSE(drawn("abcdefghijklmnopqrstuvwxyz").empty());
    EXPECT_EQ(drawn("abcdefghijklmnopqrstuvwxyz"), drawn("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
}

// The empty string must draw nothing; each prefix below must take exactly one glyph cell of 6
// pixels and light nothing itself.
TEST(DrawText, GapsAdvanceOneCell) {
    const std::set<Pixel> a = drawn("A", 10, 10);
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
        EXPECT_EQ(drawn(gap, 10, 10), shifted(a, 6));
    }
    // A broken UTF-8 sequence is one blank cell too, and never swallows the A.
    EXPECT_EQ(drawn("\xC3"
                    "A",
                    10, 10),
              shifted(a, 6));
    // Stray continuation bytes count together as one blank cell here, not one cell each.
    EXPECT_EQ(drawn("\x80\x80"
                    "A",
                    10, 10),
              shifted(a, 6));
}

// With dither on, only pixels where x + y is even survive, so the result is the full glyph
// filtered to that parity.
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
    const std::set<Pixel> pixels = drawn("HELLO", 380, 252);
    for (const Pixel& p : pixels) {
        EXPECT_GE(p.first, 380);
        EXPECT_GE(p.second, 252);
    }
    EXPECT_FALSE(pixels.empty());
    // Five glyphs of 6 columns span 30 columns, so at x = -30 every column falls left of the
    // screen.
    EXPECT_EQ(drawn("HELLO", -30, 10), std::set<Pixel>{});
    // An origin near the int32 limit must draw nothing rather than wrap round to the left edge.
    EXPECT_EQ(drawn("HELLO", 2147483640, 10), std::set<Pixel>{});
}

TEST(CentredText, StartsWhereTheLineIsCentred) {
    // The start column is (384 - 6 × length) / 2, so 46 characters give (384 - 276) / 2 = 54, and
    // 64 characters fill the line and start at 0.
    EXPECT_EQ(centred_x(std::string(46, 'X')), 54);
    EXPECT_EQ(centred_x(""), 192);
    EXPECT_EQ(centred_x("ABC"), 183);
    EXPECT_EQ(centred_x(std::string(64, 'X')), 0);
}

}  // namespace
}  // namespace pelko
