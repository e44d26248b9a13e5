// SPDX-License-Identifier: MIT
// The 26 object icons: telling pixels of each, the room each takes up, and
// the three icons that are another icon with one change.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "actor_test_util.hpp"
#include "draw/actors.hpp"

namespace pelko {
namespace {

using test::at;
using test::background;
using test::blank_frame;

constexpr uint32_t Y = 0xFFFF00, C = 0x00FFFF, W = 0xFFFFFF, R = 0xFF0000, M = 0xFF00FF, K = 0,
                   G = 0x00FF00, B = 0x0000CD;
constexpr int32_t a = 100, b = 100;  // the anchor every icon below is drawn at

Framebuffer icon(Item item) {
    Framebuffer fb = blank_frame();
    draw_item_icon(fb, item, a, b);
    return fb;
}

struct IconPixel {
    Item item;
    int32_t dx, dy;  // from the anchor
    uint32_t colour;
};

TEST(ItemIcon, TellingPixelsOfEachIcon) {
    constexpr std::array<IconPixel, 79> cases{{
        {Item::Crowbar, -5, 2, C},     {Item::Crowbar, 5, -7, C},
        {Item::Crowbar, 7, -4, C},     {Item::Crowbar, 6, -7, background},
        {Item::Oil, -4, -5, R},        {Item::Oil, -2, -7, Y},
        {Item::Oil, 9, -8, Y},         {Item::Oil, 1, -1, W},
        {Item::Key, -3, -5, K},        {Item::Key, -6, -5, Y},
        {Item::Key, 6, 2, Y},          {Item::Key, 4, 0, Y},
        {Item::Rope, -9, -2, Y},       {Item::Rope, -2, -2, K},
        {Item::Rope, 8, 4, Y},         {Item::Snorkel, -10, -5, K},
        {Item::Snorkel, -7, -6, W},    {Item::Snorkel, -6, -5, C},
        {Item::Snorkel, 8, -12, Y},    {Item::Snorkel, 7, -15, R},
        {Item::Snorkel, 9, 1, Y},      {Item::Sail, -3, -10, R},
        {Item::Sail, -2, 3, R},        {Item::Sail, 0, 0, W},
        {Item::Flour, -5, -6, W},      {Item::Flour, 3, -8, Y},
        {Item::Flour, -2, -4, R},  // the top of the "F"
        {Item::Bread, -8, -1, Y},      {Item::Bread, -6, 0, R},
        {Item::Bread, 0, -4, R},       {Item::Bread, 2, 0, R},
        {Item::Bread, 2, -1, Y},       {Item::Shears, -3, 0, K},
        {Item::Shears, -6, 0, C},      {Item::Shears, 5, -10, W},
        {Item::Shears, -5, -10, W},    {Item::Moonflower, 0, 4, G},
        {Item::Moonflower, 0, -6, Y},  {Item::Moonflower, -6, -6, W},
        {Item::Mushroom, -7, -4, K},   {Item::Mushroom, 0, -9, C},
        {Item::Mushroom, -3, -7, W},   {Item::Mushroom, -2, 3, W},
        {Item::Potion, -2, -10, Y},    {Item::Potion, 0, 5, M},
        {Item::Potion, -2, -5, W},     {Item::Lantern, 0, -12, Y},
        {Item::Lantern, -3, -4, K},    {Item::Lantern, 0, 0, W},
        {Item::Coal, 0, 0, B},         {Item::Coal, -3, -6, W},
        {Item::Coal, 3, -7, W},        {Item::CopperKey, -3, -5, K},
        {Item::CopperKey, -6, -5, R},  {Item::CopperKey, 7, 3, R},
        {Item::CopperKey, 4, 1, Y},    {Item::Spade, 5, -10, Y},
        {Item::Spade, 2, -7, Y},       {Item::Spade, -3, 4, C},
        {Item::Pearl, 0, -2, W},       {Item::Pearl, -2, -4, C},
        {Item::Cog, 0, -3, K},         {Item::Cog, -6, -3, Y},
        {Item::Cog, 0, -11, Y},        {Item::Cog, 8, -2, Y},
        {Item::Lens, 0, -3, K},        {Item::Lens, 6, -3, C},
        {Item::Lens, 2, -7, W},        {Item::Clapper, 0, -10, Y},
        {Item::Clapper, -4, 1, Y},     {Item::Crystal, 0, -12, W},
        {Item::Crystal, 4, -5, M},     {Item::Crystal, 0, 2, W},
        {Item::Clockwork, -9, -12, C}, {Item::BellRope, -9, -2, M},
        {Item::BellRope, 8, 4, Y},     {Item::Bucket, -5, -6, K},
        {Item::Bucket, 0, -14, W},     {Item::Water, 5, -6, C},
    }};
    for (const IconPixel& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << item_variant(c.item) << " at (" << c.dx << ", " << c.dy << ")");
        EXPECT_EQ(at(icon(c.item), a + c.dx, b + c.dy), c.colour);
    }
}

TEST(ItemIcon, EveryIconFitsAroundItsAnchor) {
    // From 12 left to 12 right and from 16 above to 6 below the anchor: over
    // the backing disc of an object lying in a scene.
    for (int i = 0; i < item_count; ++i) {
        const Item item = static_cast<Item>(i);
        SCOPED_TRACE(item_variant(item));
        const Framebuffer fb = icon(item);
        int drawn = 0;
        for (int32_t y = 0; y < screen_height; ++y) {
            for (int32_t x = 0; x < screen_width; ++x) {
                if (at(fb, x, y) == background) continue;
                ++drawn;
                EXPECT_TRUE(x >= a - 12 && x <= a + 12 && y >= b - 16 && y <= b + 6)
                    << x - a << ", " << y - b;
            }
        }
        EXPECT_GT(drawn, 15);
    }
}

// Where two icons differ, as the letters of colour_letter, "" when they agree.
std::string differences(const Framebuffer& base, const Framebuffer& variant) {
    std::string out;
    for (int32_t y = 0; y < screen_height; ++y) {
        for (int32_t x = 0; x < screen_width; ++x) {
            if (at(base, x, y) == at(variant, x, y)) continue;
            out += "(" + std::to_string(x - a) + "," + std::to_string(y - b) + ")" +
                   test::colour_letter(at(variant, x, y));
        }
    }
    return out;
}

TEST(ItemIcon, ClockworkBellRopeAndWaterAreVariantsOfOthers) {
    // Clockwork: the cog with a cyan bar over it, rows b - 12 and b - 11, a - 9 .. a + 8.
    const Framebuffer cog = icon(Item::Cog), clockwork = icon(Item::Clockwork);
    for (int32_t y = 0; y < screen_height; ++y) {
        for (int32_t x = 0; x < screen_width; ++x) {
            const bool bar = x >= a - 9 && x <= a + 8 && (y == b - 12 || y == b - 11);
            ASSERT_EQ(at(clockwork, x, y), bar ? C : at(cog, x, y)) << x - a << ", " << y - b;
        }
    }
    // The bell rope: every yellow coil pixel of the rope is magenta; the loose end stays.
    const Framebuffer rope = icon(Item::Rope), bell_rope = icon(Item::BellRope);
    int recoloured = 0;
    for (int32_t y = 0; y < screen_height; ++y) {
        for (int32_t x = 0; x < screen_width; ++x) {
            if (at(rope, x, y) == at(bell_rope, x, y)) continue;
            ++recoloured;
            ASSERT_EQ(at(rope, x, y), Y);
            ASSERT_EQ(at(bell_rope, x, y), M);
        }
    }
    EXPECT_GT(recoloured, 30);
    EXPECT_EQ(at(bell_rope, a + 5, b - 1), Y);
    // Water: the bucket with its rim line a - 5 .. a + 5 on row b - 6 in cyan.
    EXPECT_EQ(differences(icon(Item::Bucket), icon(Item::Water)),
              "(-5,-6)C(-4,-6)C(-3,-6)C(-2,-6)C(-1,-6)C(0,-6)C(1,-6)C(2,-6)C(3,-6)C(4,-6)C(5,-6)C");
}

TEST(ItemIcon, ThePlankIsSpeckled) {
    const Framebuffer fb = icon(Item::Plank);
    int yellow = 0, black = 0;
    for (const uint32_t p : fb.pixels) {
        yellow += p == Y ? 1 : 0;
        black += p == K ? 1 : 0;
        ASSERT_TRUE(p == Y || p == K || p == background);
    }
    EXPECT_GT(yellow, 2 * black);
    EXPECT_GT(black, 10);
}

}  // namespace
}  // namespace pelko
