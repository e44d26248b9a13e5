// The scene composer: strips and bars, floor, draw-list order and keys, the
// see-through occlusion, exit labels and hints, on snapshots of placed games.
#include "draw/scene.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "draw/primitives.hpp"
#include "draw/scene_parts.hpp"
#include "frame_test_util.hpp"

namespace pelko {
namespace {

using test::pixel;
using test::quiet_game;
using test::shows_text;

constexpr uint32_t white = 0xFFFFFF, red = 0xFF0000, green = 0x00FF00, yellow = 0xFFFF00,
                   cyan = 0x00FFFF, magenta = 0xFF00FF, blue = 0x0000CD, slate = 0x15151F;

// Whether every pixel the glyphs of `text` light has `colour` (others unchecked).
bool text_lit(const Framebuffer& fb, std::string_view text, int32_t x, int32_t y, uint32_t colour) {
    Framebuffer reference;
    draw_text(reference, text, x, y, white);
    for (std::size_t i = 0; i < reference.pixels.size(); ++i) {
        if (reference.pixels[i] != 0 && fb.pixels[i] != colour) return false;
    }
    return true;
}

Framebuffer composed(const Game& game, bool pixel_sync = true) {
    Framebuffer fb;
    fb.pixel_sync = pixel_sync;
    compose_scene(fb, copy_drawable_state(game));
    return fb;
}

TEST(SceneStrips, CountersNamesAndPixelSyncWord) {
    struct Case {
        RoomId room;
        int32_t coins;
        uint32_t shells;
        bool pixel_sync;
        const char* coin_text;
        const char* shells_text;
        const char* name;
        const char* scene_text;
        const char* sync_text;
    };
    const std::array cases{
        Case{0, 7, 3, true, "COINS 07/30", "3", "THE ORCHARD", "01/30  F1 MAP", "F2: PIXEL"},
        Case{9, 0, 0, false, "COINS 00/30", "0", "", "10/30  F1 MAP", "F2: SMOOTH"},
        Case{29, 30, 12, true, "COINS 30/30", "12", "THE SILENT BELFRY", "30/30  F1 MAP",
             "F2: PIXEL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coin_text);
        Game game = quiet_game(c.room);
        game.coins_collected = c.coins;
        game.shells = c.shells;
        const Framebuffer fb = composed(game, c.pixel_sync);
        EXPECT_TRUE(shows_text(fb, "SHELLS", 15, 5, green));
        EXPECT_TRUE(shows_text(fb, c.shells_text, 57, 5, yellow));
        EXPECT_TRUE(shows_text(fb, "PELKO / MARROWIND", 129, 5, magenta));
        EXPECT_TRUE(shows_text(fb, c.coin_text, 291, 5, yellow));
        const std::string name = c.name;
        if (!name.empty()) {
            EXPECT_TRUE(
                shows_text(fb, name, (384 - 6 * static_cast<int32_t>(name.size())) / 2, 19, cyan));
        }
        EXPECT_TRUE(shows_text(fb, c.scene_text, 280, 36, cyan));
        EXPECT_TRUE(shows_text(fb, c.sync_text, 166, 36, magenta));
        EXPECT_TRUE(
            shows_text(fb, "ARROWS MOVE  SPACE JUMP  ENTER USE  TAB ROTATE", 54, 244, cyan));
    }
}

TEST(SceneStrips, BorderIsSolidOutsideAndDashedInside) {
    const Framebuffer fb = composed(quiet_game(0));
    for (const auto& [x, y] : std::vector<std::array<int32_t, 2>>{
             {7, 31}, {376, 31}, {7, 218}, {376, 218}, {200, 31}, {200, 218}, {7, 120}, {376, 120}})
        EXPECT_EQ(pixel(fb, x, y), red) << x << "," << y;
    // The inner line: only where bit 1 of the running coordinate is clear.
    EXPECT_EQ(pixel(fb, 8, 32), red);
    EXPECT_EQ(pixel(fb, 9, 217), red);
    EXPECT_NE(pixel(fb, 10, 32), red);
    EXPECT_NE(pixel(fb, 11, 217), red);
    EXPECT_EQ(pixel(fb, 8, 36), red);
    EXPECT_EQ(pixel(fb, 375, 37), red);
    EXPECT_NE(pixel(fb, 8, 34), red);
    EXPECT_NE(pixel(fb, 375, 39), red);
}

TEST(SceneStrips, AirGaugeUnderWaterAndRollingElsewhere) {
    struct Case {
        RoomId room;
        bool snorkel;
        float air;
        bool rolling;
        const char* label;  // at (15, 36); empty for none
        int32_t bar;        // filled pixels of the gauge; -1 for no gauge
        uint32_t bar_colour;
    };
    const std::array cases{
        Case{13, true, 2.5f, false, "SNORKEL", 15, red},
        Case{14, false, 10.0f, false, "AIR", 60, cyan},
        Case{16, false, 3.0f, true, "AIR", 18, cyan},
        Case{18, false, 0.0f, false, "AIR", 0, cyan},
        Case{0, false, 10.0f, true, "ROLLING!", -1, 0},
        Case{0, false, 10.0f, false, "", -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.room) + " " + c.label);
        Game game = quiet_game(c.room);
        if (c.snorkel) game.satchel.push_back(Item::Snorkel);
        game.air = c.air;
        game.rolling = c.rolling;
        const Framebuffer fb = composed(game);
        if (std::string(c.label).empty()) {
            for (int32_t x = 15; x < 64; ++x) EXPECT_EQ(pixel(fb, x, 38), 0u) << x;
        } else {
            EXPECT_TRUE(shows_text(fb, c.label, 15, 36, yellow));
        }
        if (c.bar < 0) {
            EXPECT_EQ(pixel(fb, 64, 36), 0u);
            EXPECT_EQ(pixel(fb, 65, 38), 0u);
            continue;
        }
        EXPECT_EQ(pixel(fb, 64, 36), blue);
        EXPECT_EQ(pixel(fb, 124, 41), blue);
        for (int32_t x = 65; x < 65 + c.bar; ++x) {
            EXPECT_EQ(pixel(fb, x, 37), c.bar_colour) << x;
            EXPECT_EQ(pixel(fb, x, 40), c.bar_colour) << x;
        }
        if (c.bar < 60) {
            EXPECT_EQ(pixel(fb, 65 + c.bar, 38), blue);
        }
        EXPECT_NE(pixel(fb, 125, 38), c.bar_colour);
    }
}

TEST(SceneStrips, SatchelShowsTheActiveSlot) {
    struct Case {
        std::vector<Item> satchel;
        bool lifo;
        std::array<const char*, 3> names;
        std::array<uint32_t, 3> colours;
        int32_t marker_x;
    };
    const std::array cases{
        Case{{}, false, {"NOTHING", "NOTHING", "NOTHING"}, {white, white, white}, 16},
        Case{{}, true, {"NOTHING", "NOTHING", "NOTHING"}, {white, white, white}, 16},
        Case{{Item::Oil, Item::Key},
             false,
             {"OIL CAN", "BRASS KEY", "NOTHING"},
             {yellow, white, white},
             16},
        Case{{Item::Oil, Item::Key},
             true,
             {"OIL CAN", "BRASS KEY", "NOTHING"},
             {white, yellow, white},
             137},
        Case{{Item::Oil, Item::Key, Item::Lantern},
             true,
             {"OIL CAN", "BRASS KEY", "LANTERN"},
             {white, white, yellow},
             258},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.satchel.size()) + (c.lifo ? " lifo" : ""));
        Game game = quiet_game(0);
        for (const Item item : c.satchel) game.satchel.push_back(item);
        game.lifo = c.lifo;
        const Framebuffer fb = composed(game);
        for (int slot = 0; slot < 3; ++slot) {
            EXPECT_EQ(pixel(fb, 14 + 121 * slot, 224), slate);
            EXPECT_EQ(pixel(fb, 127 + 121 * slot, 236), slate);
            EXPECT_TRUE(text_lit(fb, c.names[slot], 26 + 121 * slot, 227, c.colours[slot]));
        }
        EXPECT_TRUE(text_lit(fb, ">", c.marker_x, 227, yellow));
    }
}

TEST(SceneStrips, MessageShowsWhileItsTimerRunsCentredAtAnyLength) {
    Game game = quiet_game(0);
    game.message = "HELLO THERE";
    game.message_timer = 0.01f;
    EXPECT_TRUE(shows_text(composed(game), "HELLO THERE", 159, 206, white));
    EXPECT_EQ(pixel(composed(game), 200, 204), 0u);

    game.message_timer = 0.0f;
    EXPECT_FALSE(shows_text(composed(game), "HELLO THERE", 159, 206, white));

    // Seventy letters overhang both edges: the line starts at column -18.
    game.message = std::string(70, 'W');
    game.message_timer = 3.0f;
    EXPECT_TRUE(shows_text(composed(game), game.message, -18, 206, white));
}

TEST(SceneFloor, ChannelPlankGravelAndGrass) {
    Game crossing = quiet_game(1);
    EXPECT_EQ(pixel(composed(crossing), 210, 150), blue);
    crossing.bridge_mended = true;
    EXPECT_NE(pixel(composed(crossing), 210, 150), blue);

    Game stream = quiet_game(26);
    EXPECT_EQ(pixel(composed(stream), 160, 150), blue);

    const Framebuffer village = composed(quiet_game(6));
    // Gravel dots k = 0, 10 and 49.
    EXPECT_EQ(pixel(village, 25, 186), red);
    EXPECT_EQ(pixel(village, 85, 191), red);
    EXPECT_EQ(pixel(village, 319, 186 + (7 * 49) % 13), red);
    // Blade 0 (five pixels) and blade 1 (six), leaning left as they rise.
    for (const auto& [x, y] : std::vector<std::array<int32_t, 2>>{{23, 104},
                                                                  {23, 103},
                                                                  {22, 102},
                                                                  {22, 101},
                                                                  {21, 100},
                                                                  {27, 104},
                                                                  {27, 103},
                                                                  {27, 102},
                                                                  {26, 101},
                                                                  {26, 100},
                                                                  {25, 99}})
        EXPECT_EQ(pixel(village, x, y), green) << x << "," << y;
}

// ---- The draw list ----

std::vector<uint8_t> kinds_of(const Game& game) {
    Framebuffer fb;
    const RenderSnapshot s = copy_drawable_state(game);
    std::vector<DrawItem> items(draw_list_bound(s));
    items.resize(build_draw_list(fb, s, items));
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
    Framebuffer fb;
    const RenderSnapshot with_object = copy_drawable_state(game);
    std::vector<DrawItem> items(draw_list_bound(with_object));
    items.resize(build_draw_list(fb, with_object, items));
    sort_draw_list(items);
    std::size_t block = items.size(), object = items.size();
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].kind == 8 && items[i].a == 13.0f) block = i;
        if (items[i].kind == 9) object = i;
    }
    ASSERT_LT(block, items.size());
    ASSERT_LT(object, items.size());
    EXPECT_LT(block, object);
}

TEST(DrawList, SortIsStableInTheTotalOrderOfFloats) {
    const auto sorted_tags = [](std::vector<std::pair<float, float>> keyed) {
        std::vector<DrawItem> items;
        for (const auto& [key, tag] : keyed) items.push_back({.key = key, .a = tag});
        sort_draw_list(items);
        std::vector<float> tags;
        for (const DrawItem& item : items) tags.push_back(item.a);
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
    const auto item = [](DrawKind kind, float key, float a = 0, float b = 0, float c = 0,
                         float d = 0, float e = 0) {
        return DrawItem{
            .key = key, .a = a, .b = b, .c = c, .d = d, .e = e, .kind = static_cast<uint8_t>(kind)};
    };
    struct Case {
        const char* what;
        DrawItem item;
        ScreenPoint hero;
        float hero_z;
        bool two_passes;
    };
    // The hero at (4.0, 0, 7.7) stands at (125, 165); the tree at (3.5, 8.7) at (122, 173).
    const ScreenPoint behind_tree{125, 165};
    const std::array cases{
        Case{"tree in front", item(DrawKind::Tree, 8.7f, 3.5f, 8.7f), behind_tree, 7.7f, true},
        Case{"tree behind", item(DrawKind::Tree, 8.7f, 3.5f, 8.7f), behind_tree, 9.0f, false},
        Case{"tree elsewhere", item(DrawKind::Tree, 1.0f, 16.0f, 1.0f), {125, 112}, 0.5f, false},
        // Block x 8 .. 10, z 1 .. 4, top 2.8: columns 156 .. 203, rows 68 .. 136.
        Case{"block in front",
             item(DrawKind::Block, 4.0f, 8, 1, 2, 3, 2.8f),
             {169, 108},
             0.5f,
             true},
        Case{
            "block behind", item(DrawKind::Block, 4.0f, 8, 1, 2, 3, 2.8f), {169, 140}, 4.5f, false},
        Case{"block left of him",
             item(DrawKind::Block, 4.0f, 8, 1, 2, 3, 2.8f),
             {215, 108},
             0.5f,
             false},
        Case{"block just reaching his window",
             item(DrawKind::Block, 4.0f, 8, 1, 2, 3, 2.8f),
             {214, 108},
             0.5f,
             true},
        Case{"resident in front", item(DrawKind::Resident, 4.8f), {191, 130}, 3.0f, true},
        Case{"resident behind", item(DrawKind::Resident, 4.8f), {191, 150}, 5.0f, false},
        Case{"boss, left edge", item(DrawKind::Boss, 3.05f), {142, 63}, 3.0f, true},
        Case{"boss, right edge", item(DrawKind::Boss, 3.05f), {228, 150}, 3.0f, true},
        Case{"boss, too far left", item(DrawKind::Boss, 3.05f), {141, 100}, 3.0f, false},
        Case{"boss, too far right", item(DrawKind::Boss, 3.05f), {229, 100}, 3.0f, false},
        Case{"boss, too high", item(DrawKind::Boss, 3.05f), {180, 62}, 3.0f, false},
        Case{"boss, too low", item(DrawKind::Boss, 3.05f), {180, 151}, 3.0f, false},
        Case{"boss, hero level with him", item(DrawKind::Boss, 3.05f), {180, 100}, 3.05f, false},
        Case{"object in front", item(DrawKind::Object, 9.0f, 4, 0, 8.9f), behind_tree, 7.7f, false},
        Case{"bell", item(DrawKind::Bell, 5.5f), {194, 130}, 3.0f, false},
        Case{"creature", DrawItem{.key = 9.0f, .b = 4, .d = 8.9f, .kind = 0}, behind_tree, 7.7f,
             false},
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
        float depth;  // the item's draw depth; the hero stands at 5.0
        bool dithered;
    };
    const std::array cases{
        Case{true, 2, 6.0f, false},   Case{true, 3, 6.0f, true}, Case{true, 24, 6.0f, true},
        Case{false, 24, 6.0f, false},  // an item that cannot hide him is never measured
        Case{true, 24, 5.03f, false},  // not far enough in front of him to count
        Case{true, 24, 5.05f, true},
    };
    std::array<uint8_t, 576> cells{};
    for (int c = 0; c < 24; ++c) cells[c] = 2;  // one row of body
    cells[24] = 1;                              // and one outline cell below it
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.hidden) + (c.may_hide ? " may hide" : ""));
        Framebuffer fb;
        set_hero_mask(fb, cells.data(), 2, 100, 50, 5.0f);
        draw_in_passes(fb, c.may_hide, [&] {
            fb.draw_depth = c.depth;
            for (int i = 0; i < c.hidden; ++i) plot(fb, 100 + i, 50, white);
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

// ---- Exit labels and puzzle hints ----

TEST(SceneMarkers, ExitLabelsOpenAndClosed) {
    struct Label {
        const char* text;
        int32_t x, y;
        uint32_t colour;
    };
    struct Case {
        const char* what;
        Game game;
        std::vector<Label> labels;
    };
    Game cellar_mouth = quiet_game(20);
    Game lit_mouth = quiet_game(20);
    lit_mouth.satchel.push_back(Item::Lantern);
    lit_mouth.story_flags = 1u << 0;
    Game belfry = quiet_game(29);
    Game free_belfry = quiet_game(29);
    free_belfry.boss.phase = BossPhase::Done;
    const std::vector<Case> cases{
        {"orchard",
         quiet_game(0),
         {{"<07", 13, 145, cyan}, {">02", 354, 166, cyan}, {"^04", 169, 104, cyan}}},
        {"cellar without lantern, gate shut",
         cellar_mouth,
         {{"^22", 169, 104, magenta}, {"<20", 13, 145, magenta}, {"V05", 217, 190, cyan}}},
        {"cellar with lantern, gate open",
         lit_mouth,
         {{"^22", 169, 104, cyan}, {"<20", 13, 145, cyan}, {"V05", 217, 190, cyan}}},
        {"belfry during the spell", belfry, {{"V29", 217, 190, magenta}}},
        {"belfry set free", free_belfry, {{"V29", 217, 190, cyan}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Framebuffer fb = composed(c.game);
        for (const Label& label : c.labels) {
            SCOPED_TRACE(label.text);
            EXPECT_TRUE(shows_text(fb, label.text, label.x, label.y, label.colour));
            // The black box behind it: 20 x 9 from one pixel up and left.
            EXPECT_EQ(pixel(fb, label.x - 1, label.y - 1), 0u);
            EXPECT_EQ(pixel(fb, label.x + 18, label.y + 7), 0u);
        }
    }
}

TEST(SceneMarkers, HintsOverUnsolvedPuzzles) {
    // Puzzle 2 at (8.0, 0, 5.5) in scene 1 stands at (178, 148): its "?" at (176, 117).
    Game crossing = quiet_game(1);
    EXPECT_TRUE(text_lit(composed(crossing), "?", 176, 117, white));
    crossing.story_flags = 1u << 2;
    EXPECT_FALSE(text_lit(composed(crossing), "?", 176, 117, white));

    // In the belfry (puzzles 22 and 23 at (9.0, 0, 5.5)) only once Vorn is beaten.
    Game belfry = quiet_game(29);
    belfry.boss.phase = BossPhase::Open;
    EXPECT_FALSE(text_lit(composed(belfry), "?", 192, 117, white));
    belfry.boss.phase = BossPhase::Done;
    EXPECT_TRUE(text_lit(composed(belfry), "?", 192, 117, white));
    belfry.story_flags = (1u << 22) | (1u << 23);
    EXPECT_FALSE(text_lit(composed(belfry), "?", 192, 117, white));
}

TEST(SceneHeroMask, TakenFromTheHerosSpriteAtHisFeet) {
    Framebuffer fb;
    Game game = quiet_game(0, 4.0f, 7.7f);  // projected to (125, 165)
    game.facing = Facing::Front;            // frame 0, 21 rows
    compose_scene(fb, copy_drawable_state(game));
    EXPECT_TRUE(fb.mask_active);
    EXPECT_EQ(fb.mask_x, 113);
    EXPECT_EQ(fb.mask_y, 144);
    EXPECT_EQ(fb.mask_rows, 21);
    EXPECT_FLOAT_EQ(fb.mask_depth, 7.7f);
    // Frame 0's top row: cells 9 .. 13 are outline.
    EXPECT_EQ(fb.hero_mask[8], 0);
    EXPECT_EQ(fb.hero_mask[9], 1);
    EXPECT_EQ(fb.hero_mask[24 + 10], 2);
}

}  // namespace
}  // namespace pelko
