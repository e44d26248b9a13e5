// SPDX-License-Identifier: MIT
// The scene composer's draw list (build order, keys, the standing rule, the
// sort) and its see-through occlusion.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "draw/scene_parts.hpp"
#include "frame_test_util.hpp"

namespace pelko {
namespace {

using test::composed;
using test::pixel;
using test::quiet_game;

constexpr uint32_t white = 0xFFFFFF, red = 0xFF0000;

// ---- The draw list ----

std::vector<uint8_t> kinds_of(const Game& game) {
    FrameMemory memory;
    const RenderSnapshot s = copy_drawable_state(game);
    std::vector<DrawItem> items(draw_list_bound(s));
    items.resize(build_draw_list(memory, s, items));
    std::vector<uint8_t> kinds;
    for (const DrawItem& item : items) kinds.push_back(item.kind);
    return kinds;
}

TEST(DrawList, BuildOrderByScene) {
    Game belfry = quiet_game(29);
    belfry.floor_objects = {{.room = 29, .pos = {5, 0, 5}, .item = Item::Cog},
                            {.room = 3, .pos = {5, 0, 5}, .item = Item::Oil}};
    belfry.coins = {{.room = 29, .pos = {6, 0, 6}}, {.room = 2, .pos = {6, 0, 6}}};
    EXPECT_EQ(kinds_of(belfry), (std::vector<uint8_t>{14, 15, 8, 8, 9, 10, 11}));

    Game well = quiet_game(3);  // trees, one block, no creature, no resident
    well.floor_objects = {};
    well.coins = {{.room = 3, .pos = {6, 0, 6}}};
    EXPECT_EQ(kinds_of(well), (std::vector<uint8_t>{7, 7, 7, 7, 7, 8, 10, 11}));

    const std::vector<uint8_t> bakery = kinds_of(quiet_game(7));
    ASSERT_GE(bakery.size(), 2u);
    EXPECT_EQ(bakery[bakery.size() - 2], 13);
    EXPECT_EQ(bakery.back(), 11);
}

TEST(DrawList, ThingsStandingOnABlockComeAfterIt) {
    // Scene 8's low block spans x 13 .. 15, z 2 .. 4, top 0.6.
    struct Case {
        float x, y, z;
        float key;
    };
    const std::array cases{
        Case{14.0f, 0.6f, 2.5f, 4.1f},   // on top
        Case{14.0f, 0.59f, 2.5f, 4.1f},  // within 0.02 of the top
        Case{14.0f, 0.5f, 2.5f, 2.55f},  // below the top: not standing on it
        Case{12.99f, 0.6f, 3.0f, 4.1f},  // on the widened edge
        Case{12.9f, 0.6f, 3.0f, 3.05f},  // beside it
        Case{14.0f, 0.6f, 4.01f, 4.1f},  // on the widened front edge
        Case{14.0f, 0.6f, 4.1f, 4.15f},  // in front of it
        Case{9.0f, 2.8f, 2.0f, 4.1f},    // on the tall block, x 8 .. 10, z 1 .. 4
    };
    const RenderSnapshot s = copy_drawable_state(quiet_game(8));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + " " + std::to_string(c.y) + " " + std::to_string(c.z));
        EXPECT_FLOAT_EQ(standing_key(s, c.x, c.y, c.z), c.key);
    }

    // An object on the low block is drawn after it, though its z is smaller.
    Game game = quiet_game(8, 3.0f, 8.0f);
    game.floor_objects = {{.room = 8, .pos = {14.0f, 0.6f, 2.5f}, .item = Item::Lens}};
    game.coins.clear();
    FrameMemory memory;
    const RenderSnapshot with_object = copy_drawable_state(game);
    std::vector<DrawItem> items(draw_list_bound(with_object));
    items.resize(build_draw_list(memory, with_object, items));
    sort_draw_list(items);
    std::size_t block = items.size(), object = items.size();
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].kind == 8 && block_of(items[i]).x == 13.0f) block = i;
        if (items[i].kind == 9) object = i;
    }
    ASSERT_LT(block, items.size());
    ASSERT_LT(object, items.size());
    EXPECT_LT(block, object);
}

TEST(DrawList, SortIsStableInTheTotalOrderOfFloats) {
    // Coins tagged by their x.
    const auto sorted_tags = [](std::vector<std::pair<float, float>> keyed) {
        std::vector<DrawItem> items;
        for (const auto& [key, tag] : keyed) items.push_back(coin_item(key, {tag, 0.0f, 0.0f}));
        sort_draw_list(items);
        std::vector<float> tags;
        for (const DrawItem& item : items) tags.push_back(position_of(item).x);
        return tags;
    };
    EXPECT_EQ(sorted_tags({{1.0f, 1}, {0.0f, 2}, {-0.0f, 3}, {0.5f, 4}, {0.5f, 5}, {-1.0f, 6}}),
              (std::vector<float>{6, 3, 2, 4, 5, 1}));
    // Thirty equal keys keep their build order; a smaller one moves to the front.
    std::vector<std::pair<float, float>> many;
    std::vector<float> expected{99};
    for (int i = 0; i < 30; ++i) {
        many.push_back({4.0f, static_cast<float>(i)});
        expected.push_back(static_cast<float>(i));
    }
    many.push_back({3.0f, 99});
    EXPECT_EQ(sorted_tags(many), expected);
}

// ---- See-through occlusion ----

TEST(Occlusion, WhichItemsMayHideTheHero) {
    struct Case {
        const char* what;
        DrawItem item;
        ScreenPoint hero;
        float hero_z;
        bool two_passes;
    };
    // The hero at (4.0, 0, 7.7) stands at (125, 165); the tree at (3.5, 8.7) at (122, 173).
    const ScreenPoint behind_tree{125, 165};
    const DrawItem near_tree = tree_item({.x = 3.5f, .z = 8.7f});
    // Block x 8 .. 10, z 1 .. 4, top 2.8: columns 156 .. 203, rows 68 .. 136.
    const DrawItem block = block_item({.x = 8, .z = 1, .w = 2, .d = 3, .top = 2.8f});
    const DrawItem resident = plain_item(DrawKind::Resident, 4.8f);
    const DrawItem boss = plain_item(DrawKind::Boss, 3.05f);
    const std::array cases{
        Case{"tree in front", near_tree, behind_tree, 7.7f, true},
        Case{"tree behind", near_tree, behind_tree, 9.0f, false},
        Case{"tree elsewhere", tree_item({.x = 16.0f, .z = 1.0f}), {125, 112}, 0.5f, false},
        Case{"block in front", block, {169, 108}, 0.5f, true},
        Case{"block behind", block, {169, 140}, 4.5f, false},
        Case{"block left of him", block, {215, 108}, 0.5f, false},
        Case{"block just reaching his window", block, {214, 108}, 0.5f, true},
        Case{"resident in front", resident, {191, 130}, 3.0f, true},
        Case{"resident behind", resident, {191, 150}, 5.0f, false},
        Case{"boss, left edge", boss, {142, 63}, 3.0f, true},
        Case{"boss, right edge", boss, {228, 150}, 3.0f, true},
        Case{"boss, too far left", boss, {141, 100}, 3.0f, false},
        Case{"boss, too far right", boss, {229, 100}, 3.0f, false},
        Case{"boss, too high", boss, {180, 62}, 3.0f, false},
        Case{"boss, too low", boss, {180, 151}, 3.0f, false},
        Case{"boss, hero level with him", boss, {180, 100}, 3.05f, false},
        Case{"object in front", object_item(9.0f, {4, 0, 8.9f}, Item::Crowbar), behind_tree, 7.7f,
             false},
        Case{"bell", plain_item(DrawKind::Bell, 5.5f), {194, 130}, 3.0f, false},
        Case{"creature",
             creature_item(9.0f, {.x = 4, .z = 8.9f, .kind = CreatureKind::GroundPatroller}),
             behind_tree, 7.7f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(can_hide_hero(c.item, c.hero, c.hero_z), c.two_passes);
    }
}

TEST(Occlusion, ThreeHiddenBodyPixelsMakeACheckerboard) {
    struct Case {
        bool may_hide;
        int hidden;   // body cells the item covers in front of the hero
        int twice;    // how many of them it draws a second time (an edge two faces share)
        float depth;  // the item's draw depth; the hero stands at 5.0
        bool dithered;
    };
    const std::array cases{
        Case{true, 2, 0, 6.0f, false},
        Case{true, 3, 0, 6.0f, true},
        Case{true, 24, 0, 6.0f, true},
        Case{true, 2, 1, 6.0f, false},  // three writes, but only two pixels hidden
        Case{true, 2, 2, 6.0f, false},
        Case{true, 3, 3, 6.0f, true},
        Case{false, 24, 0, 6.0f, false},  // an item that cannot hide him is never measured
        Case{true, 24, 0, 5.03f, false},  // not far enough in front of him to count
        Case{true, 24, 0, 5.05f, true},
    };
    FigureMask hero{.x = 100, .y = 50, .rows = 2, .depth = 5.0f};
    for (int c = 0; c < 24; ++c) hero.cells[c] = 2;  // one row of body
    hero.cells[24] = 1;                              // and one outline cell below it
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.hidden) + " hidden, " + std::to_string(c.twice) +
                     " of them twice" + (c.may_hide ? ", may hide" : ""));
        Framebuffer fb;
        draw_in_passes(fb, hero, c.may_hide, [&] {
            fb.draw_depth = c.depth;
            for (int i = 0; i < c.hidden; ++i) plot(fb, 100 + i, 50, white);
            for (int i = 0; i < c.twice; ++i) plot(fb, 100 + i, 50, white);
            plot(fb, 100, 51, white);  // over the outline: never counts
            plot(fb, 200, 100, white);
            plot(fb, 201, 100, white);
        });
        EXPECT_EQ(pixel(fb, 200, 100), white);
        EXPECT_EQ(pixel(fb, 201, 100), c.dithered ? 0u : white);
        EXPECT_FALSE(fb.dither);
        EXPECT_FALSE(fb.measure);
        EXPECT_FALSE(fb.draw_depth.has_value());
    }
}

TEST(Occlusion, ABlockInFrontOfTheHeroIsDrawnAsACheckerboard) {
    // Scene 8's tall block (x 8 .. 10, z 1 .. 4, top 2.8) with the hero behind
    // it, then with him far in front. Its front face shows through rows 115 ..
    // 130, where only the floor and the block's shadow lie behind it.
    const auto red_pixels = [](const Framebuffer& fb, int parity) {
        int count = 0;
        for (int32_t y = 115; y <= 130; ++y)
            for (int32_t x = 185; x <= 200; ++x)
                if ((x + y) % 2 == parity && pixel(fb, x, y) == red) ++count;
        return count;
    };
    const Framebuffer hidden = composed(quiet_game(8, 9.0f, 0.5f));
    EXPECT_GT(red_pixels(hidden, 0), 0);
    EXPECT_EQ(red_pixels(hidden, 1), 0);

    const Framebuffer clear = composed(quiet_game(8, 14.0f, 6.0f));
    EXPECT_GT(red_pixels(clear, 0), 0);
    EXPECT_GT(red_pixels(clear, 1), 0);
}

}  // namespace
}  // namespace pelko
