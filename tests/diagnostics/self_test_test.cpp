// SPDX-License-Identifier: MIT
// The self-test's moves and failure texts, on games placed directly.
#include "diagnostics/self_test.hpp"

#include <gtest/gtest.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "world/bit_cast.hpp"

namespace pelko::self_test {
namespace {

TEST(FloatText, ShortestWithAFraction) {
    struct Case {
        float value;
        const char* text;
    };
    const std::array cases{
        Case{6.0f, "6.0"},   Case{4.5f, "4.5"},
        Case{0.0f, "0.0"},   Case{-0.0f, "-0.0"},
        Case{3.6f, "3.6"},   Case{0.1f, "0.1"},
        Case{-1.7f, "-1.7"}, Case{12345.678f, "12345.678"},
        Case{1e-7f, "1e-7"}, Case{-1.5e-5f, "-1.5e-5"},
        Case{1e16f, "1e16"}, Case{0.0001f, "0.0001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(float_text(c.value), c.text);
    }
    EXPECT_EQ(pos_text({6.0f, 0.0f, 6.0f}), "Pos { x: 6.0, y: 0.0, z: 6.0 }");
    EXPECT_EQ(pos_text({4.5f, 3.6f, 0.35f}), "Pos { x: 4.5, y: 3.6, z: 0.35 }");
    EXPECT_EQ(short_float_text(6.0f), "6");
    EXPECT_EQ(short_float_text(4.5f), "4.5");
}

// The texts are written from printf so that every standard library gives them;
// where the library has the shortest float to_chars, they must be its texts.
TEST(FloatText, SameAsTheLibrarysShortestText) {
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    const auto library = [](float value, std::chars_format format) {
        char buffer[64];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format);
        return std::string(buffer, result.ptr);
    };
    std::vector<float> values;
    // Both sides of every binade's edge, where the shortest digits are hardest.
    for (uint32_t exponent = 1; exponent < 255; ++exponent) {
        for (int offset = -3; offset <= 3; ++offset)
            values.push_back(pelko::bit_cast<float>((exponent << 23) + offset));
    }
    uint32_t state = 2463534242u;  // xorshift32 over every finite float
    while (values.size() < 60000) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        const float value = pelko::bit_cast<float>(state);
        if (std::isfinite(value)) values.push_back(value);
    }
    for (int i = -2000; i <= 2000; ++i) values.push_back(static_cast<float>(i) * 0.05f);
    for (const float value : values) {
        SCOPED_TRACE(library(value, std::chars_format::scientific));
        EXPECT_EQ(short_float_text(value), library(value, std::chars_format::fixed));
        const float size = std::fabs(value);
        if (value != 0.0f && (size < 1e-4f || size >= 1e16f)) continue;  // exponent form
        std::string fixed = library(value, std::chars_format::fixed);
        if (fixed.find('.') == std::string::npos) fixed += ".0";
        EXPECT_EQ(float_text(value), fixed);
    }
#else
    GTEST_SKIP() << "this standard library has no shortest float to_chars to compare with";
#endif
}

TEST(SnapHalf, NearestHalfAwayFromZero) {
    const std::array<std::array<float, 2>, 8> cases{{
        {4.2f, 4.0f},
        {4.1f, 4.0f},
        {9.4f, 9.5f},
        {4.8f, 5.0f},
        {4.25f, 4.5f},
        {4.75f, 5.0f},
        {-4.25f, -4.5f},
        {17.5f, 17.5f},
    }};
    for (const auto& [value, snapped] : cases) {
        SCOPED_TRACE(value);
        EXPECT_EQ(snap_half(value), snapped);
    }
}

TEST(WalkTo, AlreadyThereTakesNoTick) {
    Game game;
    game.hero.pos = {6.02f, 0.0f, 5.97f};
    const Game before = game;
    EXPECT_EQ(walk_to(game, 6.2f, 6.1f), std::nullopt);
    EXPECT_EQ(game, before);
}

TEST(Select, RotatesUntilTheItemIsSelected) {
    Game game;
    for (Item item : {Item::Crowbar, Item::Oil, Item::Rope}) game.satchel.push_back(item);
    EXPECT_EQ(select(game, Item::Rope), std::nullopt);
    EXPECT_EQ(game.satchel[0], Item::Rope);

    game.lifo = true;  // the selected object is now the last one
    EXPECT_EQ(select(game, Item::Rope), std::nullopt);
    EXPECT_EQ(game.satchel[2], Item::Rope);

    EXPECT_EQ(select(game, Item::Key), "Missing Key");
    Game empty;
    EXPECT_EQ(select(empty, Item::Oil), "Missing Oil");
}

TEST(Leave, ReportsTheSceneReachedAndTheOneExpected) {
    Game game;  // the orchard; its right edge leads to the crossing
    EXPECT_EQ(leave(game, Facing::Right, 2), "Wrong exit: 1 expected 2");
    EXPECT_EQ(game.room, 1u);
}

TEST(Leave, ReportsAWayThatIsClosed) {
    Game game;
    game.room = 8;  // the mill: one way out, at the back
    const auto failed = leave(game, Facing::Left, 6);
    ASSERT_TRUE(failed);
    EXPECT_TRUE(failed->starts_with("Cannot leave room 8 toward Left at Pos { x: ")) << *failed;
    EXPECT_EQ(game.room, 8u);
}

TEST(WalkTo, ReportsABlockedRoute) {
    Game game;
    game.room = 4;  // side-on: there is no walking in depth
    const auto failed = walk_to(game, 3.0f, 2.2f);
    ASSERT_TRUE(failed);
    EXPECT_EQ(*failed, "Route blocked in room 4 at Pos { x: 3.0, y: 0.0, z: 6.0 }, wanted 3,2");
}

}  // namespace
}  // namespace pelko::self_test
