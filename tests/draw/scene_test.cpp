// SPDX-License-Identifier: MIT
// The scene composer's strips and bars, floor, exit labels, hints and hero
// mask, on snapshots of placed games.
#include "draw/scene.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "draw/scene_parts.hpp"
#include "frame_test_util.hpp"
#include "raster/projection.hpp"
#include "world/geometry.hpp"

namespace pelko {
namespace {

using test::composed;
using test::pixel;
using test::quiet_game;
using test::shows_text;
using test::text_lit;

// The colours the composer paints, as 24-bit RGB values to compare with pixel(); blue is the water
// and the air gauge's frame, slate the frame of each satchel slot.
constexpr uint32_t white = 0xFFFFFF, red = 0xFF0000, green = 0x00FF00, yellow = 0xFFFF00,
                   cyan = 0x00FFFF, magenta = 0xFF00FF, blue = 0x0000CD, slate = 0x15151F;

// Each case sets the counters on a quiet game in one scene and reads back every text of the top
// strips and the control line at the bottom.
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
    // Scene numbers print one-based, so room 0 shows 01/30 and room 29 shows 30/30; room 9 has an
    // empty name, so its centred-name check is skipped.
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
        // The second argument picks the sync word: true gives "F2: PIXEL", false "F2: SMOOTH".
        const Framebuffer fb = composed(game, c.pixel_sync);
        EXPECT_TRUE(shows_text(fb, "SHELLS", 15, 5, green));
        EXPECT_TRUE(shows_text(fb, c.shells_text, 57, 5, yellow));
        EXPECT_TRUE(shows_text(fb, "PELKO / MARROWIND", 129, 5, magenta));
        EXPECT_TRUE(shows_text(fb, c.coin_text, 291, 5, yellow));
        const std::string name = c.name;
        if (!name.empty()) {
            // Glyphs are six pixels wide on a 384-pixel screen, so "THE ORCHARD" (11 letters)
            // starts at (384 - 66) / 2 = 159.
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
    // Checked outside the play area, where the backdrop may paint over it.
    const Framebuffer fb = composed(quiet_game(0));
    // Corners and edge midpoints of the solid outer line, on rows 31 and 218 and columns 7 and
    // 376.
    for (const auto& [x, y] : std::vector<std::array<int32_t, 2>>{
             {7, 31}, {376, 31}, {7, 218}, {376, 218}, {200, 31}, {200, 218}, {7, 40}, {376, 40}})
        EXPECT_EQ(pixel(fb, x, y), red) << x << "," << y;
    // The inner line: only where bit 1 of the running coordinate is clear.
    EXPECT_EQ(pixel(fb, 8, 32), red);
    // Along rows 32 and 217 the running coordinate is x: 8 and 9 have bit 1 clear and are lit,
    // while 10 and 11 have it set and are not.
    EXPECT_EQ(pixel(fb, 9, 217), red);
    EXPECT_NE(pixel(fb, 10, 32), red);
    EXPECT_NE(pixel(fb, 11, 217), red);
    // Down columns 8 and 375 the running coordinate is y: 36 and 37 have bit 1 clear and are lit,
    // while 34 and 39 have it set and are not.
    EXPECT_EQ(pixel(fb, 8, 36), red);
    EXPECT_EQ(pixel(fb, 375, 37), red);
    EXPECT_NE(pixel(fb, 8, 34), red);
    EXPECT_NE(pixel(fb, 375, 39), red);
}

// The filled width is six pixels per unit of air, as the cases trace: 2.5 gives 15, 3.0 gives 18,
// 10.0 the full 60 and 0.0 none; the rolling case in room 16 still shows the gauge.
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
        // Carrying the snorkel changes the label to SNORKEL and turns the bar red.
        if (c.snorkel) game.satchel.push_back(Item::Snorkel);
        game.air = c.air;
        game.hero.rolling = c.rolling;
        const Framebuffer fb = composed(game);
        // With no label the whole label row, columns 15 to 63, must stay black.
        if (std::string(c.label).empty()) {
            for (int32_t x = 15; x < 64; ++x) EXPECT_EQ(pixel(fb, x, 38), 0u) << x;
        } else {
            EXPECT_TRUE(shows_text(fb, c.label, 15, 36, yellow));
        }
        // With no gauge, its frame's corner and the start of its fill stay black.
        if (c.bar < 0) {
            EXPECT_EQ(pixel(fb, 64, 36), 0u);
            EXPECT_EQ(pixel(fb, 65, 38), 0u);
            continue;
        }
        // The frame spans (64, 36) to (124, 41); the fill starts at column 65 and covers rows 37
        // to 40.
        EXPECT_EQ(pixel(fb, 64, 36), blue);
        EXPECT_EQ(pixel(fb, 124, 41), blue);
        for (int32_t x = 65; x < 65 + c.bar; ++x) {
            EXPECT_EQ(pixel(fb, x, 37), c.bar_colour) << x;
            EXPECT_EQ(pixel(fb, x, 40), c.bar_colour) << x;
        }
        // A partly filled bar shows the frame colour just past its end; a full 60-pixel bar
        // reaches column 124, so that check is skipped.
        if (c.bar < 60) {
            EXPECT_EQ(pixel(fb, 65 + c.bar, 38), blue);
        }
        // Nothing of the bar's colour reaches column 125, even at full air.
        EXPECT_NE(pixel(fb, 125, 38), c.bar_colour);
    }
}

// Slots stand 121 pixels apart. Without lifo, slot 0 is active; with lifo, the last filled slot
// is. An empty satchel marks slot 0 either way, and the active name turns yellow.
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
        // The slot frame's corners at (14 + 121s, 224) and (127 + 121s, 236), and its name from
        // column 26 + 121s.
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
    // Any positive timer is enough to show the message.
    game.message_timer = 0.01f;
    // Eleven letters centre at (384 - 66) / 2 = 159.
    EXPECT_TRUE(shows_text(composed(game), "HELLO THERE", 159, 206, white));
    // The message sits on black: column 200, two rows above the text, is unlit.
    EXPECT_EQ(pixel(composed(game), 200, 204), 0u);

    // At zero the timer hides the message even though the text is still set.
    game.message_timer = 0.0f;
    EXPECT_FALSE(shows_text(composed(game), "HELLO THERE", 159, 206, white));

    // Seventy letters overhang both edges: the line starts at column -18.
    game.message = std::string(70, 'W');
    game.message_timer = 3.0f;
    // (384 - 6 * 70) / 2 = -18, so the drawing must clip at both edges instead of failing.
    EXPECT_TRUE(shows_text(composed(game), game.message, -18, 206, white));
}

TEST(SceneFloor, ChannelPlankGravelAndGrass) {
    // The crossing's channel between the banks (rows 145 .. 155, x 200 ..
    // 225), under the plank once it is mended, and the stream between its
    // left bank and the first slab (rows 140 .. 150, x 157 .. 163). Ripples
    // cross the water, so at least half of it is counted.
    const auto blue_in = [](const Framebuffer& fb, int32_t x0, int32_t x1, int32_t y0, int32_t y1) {
        // Counts exact water-blue pixels in the inclusive rectangle.
        int count = 0;
        for (int32_t y = y0; y <= y1; ++y)
            for (int32_t x = x0; x <= x1; ++x) count += pixel(fb, x, y) == blue;
        return count;
    };
    Game crossing = quiet_game(1);
    // Half of the 26 x 11 channel, 143 pixels, is the floor that ripples leave.
    EXPECT_GE(blue_in(composed(crossing), 200, 225, 145, 155), 26 * 11 / 2);
    crossing.bridge_mended = true;
    // Once mended, the plank covers every pixel of the channel.
    EXPECT_EQ(blue_in(composed(crossing), 200, 225, 145, 155), 0);
    // Half of the stream's 7 x 11 patch, 38 pixels.
    EXPECT_GE(blue_in(composed(quiet_game(26)), 157, 163, 140, 150), 7 * 11 / 2);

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

// Every stone the world lets the hero stand on over the water, and the
// mended plank, is drawn there: just inside each corner the floor's depth
// plane holds a slab's top at that depth, not the water, which has none.
TEST(SceneFloor, StonesAndPlankAreDrawnWhereTheWorldHoldsTheHero) {
    struct Case {
        const char* what;
        RoomId room;
        std::vector<Stone> stones;
    };
    // The plank is drawn only once it is mended, so the crossing case uses this game, not a quiet
    // one.
    Game mended = quiet_game(crossing_room);
    mended.bridge_mended = true;
    const auto stones_of = [](RoomId room) {
        const std::span<const Stone> stones = stepping_stones(room);
        return std::vector<Stone>(stones.begin(), stones.end());
    };
    const std::array cases{
        Case{"the cove's stones and landing", cove_room, stones_of(cove_room)},
        Case{"the crossing's plank", crossing_room, {crossing_plank}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An empty stone list would pass without checking anything.
        ASSERT_FALSE(c.stones.empty());
        const Framebuffer fb = composed(c.room == crossing_room ? mended : quiet_game(c.room));
        // The hole's x extent is the water that the stones must cover.
        const std::optional<FloorHole> hole = floor_hole(c.room);
        ASSERT_TRUE(hole.has_value());
        for (const Stone& stone : c.stones) {
            // The corners of the part over the water (the plank rests on the banks).
            constexpr float inset = 0.1f;
            // Clamping to the hole probes only the part of each stone over the water; the inset
            // keeps each probe off the stone's own edge.
            const float left = std::max(stone.x, hole->x_min) + inset;
            const float right = std::min(stone.x + stone.w, hole->x_max) - inset;
            for (const float x : {left, right}) {
                for (const float z : {stone.z + inset, stone.z + stone.d - inset}) {
                    SCOPED_TRACE(testing::Message() << "x " << x << ", z " << z);
                    const ScreenPoint p = project_depth(x, 0.0f, z);
                    // The depth buffer is row-major, screen_width entries per row.
                    const float depth = fb.depth[p.y * screen_width + p.x];
                    // Within a quarter unit of the probe's z: a slab top is there, not water.
                    EXPECT_GT(depth, z - 0.25f);
                    EXPECT_LT(depth, z + 0.25f);
                }
            }
        }
    }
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
    // The two cellar games differ only in the lantern and the WellOpened flag, which turn the
    // "^22" and "<20" labels from magenta to cyan; "V05" is cyan in both.
    Game cellar_mouth = quiet_game(20);
    Game lit_mouth = quiet_game(20);
    lit_mouth.satchel.push_back(Item::Lantern);
    lit_mouth.story_flags = flag_bit(StoryFlag::WellOpened);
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
    // The "?" stands 2 columns left of and 31 rows above the puzzle's projected point.
    EXPECT_TRUE(text_lit(composed(crossing), "?", 176, 117, white));
    // Setting BridgeMended marks puzzle 2 solved, so its hint goes away.
    crossing.story_flags = flag_bit(StoryFlag::BridgeMended);
    EXPECT_FALSE(text_lit(composed(crossing), "?", 176, 117, white));

    // In the belfry (puzzles 22 and 23 at (9.0, 0, 5.5)) only once Vorn is beaten.
    Game belfry = quiet_game(29);
    // While the boss fight is open, no belfry hint shows; once it is Done, the hints show until
    // both puzzles' flags are set.
    belfry.boss.phase = BossPhase::Open;
    EXPECT_FALSE(text_lit(composed(belfry), "?", 192, 117, white));
    belfry.boss.phase = BossPhase::Done;
    EXPECT_TRUE(text_lit(composed(belfry), "?", 192, 117, white));
    belfry.story_flags = flag_bits({StoryFlag::ClapperFitted, StoryFlag::LirraFree});
    EXPECT_FALSE(text_lit(composed(belfry), "?", 192, 117, white));
}

TEST(SceneHeroMask, TakenFromTheHerosSpriteAtHisFeet) {
    Game game = quiet_game(0, 4.0f, 7.7f);  // projected to (125, 165)
    game.hero.facing = Facing::Front;       // frame 0, 21 rows
    const FigureMask hero = hero_figure(copy_drawable_state(game));
    // The mask's corner is the foot point less 12 columns and less its 21 rows: (125 - 12, 165 -
    // 21).
    EXPECT_EQ(hero.x, 113);
    EXPECT_EQ(hero.y, 144);
    EXPECT_EQ(hero.rows, 21);
    EXPECT_FLOAT_EQ(hero.depth, 7.7f);
    // Frame 0's top row: cells 9 .. 13 are outline.
    EXPECT_EQ(hero.cells[8], 0);
    EXPECT_EQ(hero.cells[9], 1);
    // Mask rows are 24 cells wide, so index 24 + 10 is row 1, column 10, whose value 2 differs
    // from the outline's 1.
    EXPECT_EQ(hero.cells[24 + 10], 2);
}

}  // namespace
}  // namespace pelko
