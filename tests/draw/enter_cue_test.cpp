// SPDX-License-Identifier: MIT
// The use key's cue in the play frame: the line in the message bar's place
// names what the key would do (the pad's button for a pad), the game's own
// messages win over it, and the marker's corners stand around the target
// alone: never inside its box, never over the hero.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string>
#include <vector>

#include "draw/actors.hpp"
#include "draw/enter_cue.hpp"
#include "draw/scene_parts.hpp"
#include "frame_test_util.hpp"
#include "raster/palette.hpp"
#include "sim/puzzles.hpp"
#include "sprites/hero.hpp"
#include "support/standing_game.hpp"
#include "world/geometry.hpp"

namespace pelko {
namespace {

using test::at_puzzle;
using test::standing;
using test::start_object;

using test::pixel;

Game at_object(Item item, std::initializer_list<Item> carried) {
    const FloorObject& object = start_object(item);
    return standing(object.room, object.pos, carried);
}

struct FrameCase {
    const char* what;
    Game game;
    std::string line;  // the cue's line, or "" for none
    bool marked;       // the marker stands around a target
    UseKey key = UseKey::Enter;
    bool paused = false;
};

std::vector<FrameCase> frame_cases() {
    Game talking = at_object(Item::Crowbar, {});
    talking.set_message("TAKEN: OIL CAN");
    // The hero half a unit to the right of the coal, behind the crowbar: the
    // corners on his side fall on him.
    Game beside_coal = at_object(Item::Coal, {});
    beside_coal.hero.pos.x += 0.5f;
    Game behind_crowbar = at_object(Item::Crowbar, {});
    behind_crowbar.hero.pos.x += 0.3f;
    behind_crowbar.hero.pos.z -= 0.6f;
    Game swap = at_object(Item::Crowbar, {Item::Rope, Item::Spade, Item::Lens});
    swap.lifo = true;
    return {
        {"scene 0 at the start, its greeting showing", Game{}, "", false},
        {"an object at the feet", at_object(Item::Crowbar, {}), "ENTER: TAKE CROWBAR", true},
        {"an object at the feet, with a pad", at_object(Item::Crowbar, {}), "PAD B: TAKE CROWBAR",
         true, UseKey::PadB},
        {"a full satchel swaps its selected end", swap, "ENTER: TAKE CROWBAR, LEAVE LENS", true},
        {"a message wins over the line, not the marker", talking, "", true},
        {"paused", at_object(Item::Crowbar, {}), "", true, UseKey::Enter, true},
        {"a resident with the wanted object", at_puzzle(StoryFlag::NetMended, {Item::Rope}),
         "ENTER: USE COIL OF ROPE", true},
        {"a resident without it", at_puzzle(StoryFlag::NetMended, {Item::Oil}), "ENTER: HINT",
         true},
        {"an object with nothing to use it on", standing(0, {3.0f, 0.0f, 6.0f}, {Item::Sail}),
         "ENTER: DROP SAILCLOTH", false},
        {"nothing at all", standing(0, {3.0f, 0.0f, 6.0f}, {}), "", false},
        {"side-on: an object at the feet", at_object(Item::Coal, {Item::Lantern}),
         "ENTER: TAKE COAL", true},
        {"side-on: the hero beside the object", beside_coal, "ENTER: TAKE COAL", true},
        {"the hero behind the object", behind_crowbar, "ENTER: TAKE CROWBAR", true},
        {"side-on: the cart with oil", at_puzzle(StoryFlag::CartMoved, {Item::Oil}),
         "ENTER: USE OIL CAN", true},
        {"side-on: the lantern kept in the cellar",
         at_object(Item::Coal, {Item::Lantern, Item::Rope, Item::Spade}), "", false},
    };
}

// A line drawn in the message bar's row that names a key.
bool is_cue(const DrawnText& text) {
    return text.y == 206 && (text.text.starts_with("ENTER: ") || text.text.starts_with("PAD B: "));
}

TEST(EnterCue, TheLineNamesTheAction) {
    for (const FrameCase& c : frame_cases()) {
        SCOPED_TRACE(c.what);
        Framebuffer fb;
        FrameMemory memory;
        std::vector<DrawnText> texts;
        {
            const TextRecord record(texts);
            draw_play_frame(fb, memory, c.game, {.paused = c.paused, .use_key = c.key});
        }
        std::vector<DrawnText> cues;
        std::copy_if(texts.begin(), texts.end(), std::back_inserter(cues), is_cue);
        if (c.line.empty()) {
            EXPECT_TRUE(cues.empty()) << cues.front().text;
        } else {
            ASSERT_EQ(cues.size(), 1u);
            EXPECT_EQ(cues[0].text, c.line);
            EXPECT_EQ(cues[0].colour, palette::green);
            EXPECT_TRUE(test::shows_text(fb, c.line, test::centre(c.line), 206, palette::green));
        }
        // The game's own message still shows whole.
        if (c.game.message_timer > 0.0f) {
            const std::string& message = c.game.message;
            EXPECT_TRUE(test::shows_text(fb, message, test::centre(message), 206, palette::white));
        }
    }
}

// The hero drawn alone where the frame draws him: his colour where he is, 0 elsewhere.
Framebuffer hero_alone(const RenderSnapshot& s) {
    Framebuffer alone;
    std::fill(alone.pixels.begin(), alone.pixels.end(), 0u);
    if (is_side_on(s.room)) {
        const ScreenPoint at = project_side_on(s.hero.pos.x, s.hero.pos.y);
        draw_hero(alone, s, at.x, at.y);
    } else {
        draw_scene_hero(alone, s);
    }
    return alone;
}

TEST(EnterCue, TheMarkerStandsAroundTheTargetAlone) {
    for (const FrameCase& c : frame_cases()) {
        SCOPED_TRACE(c.what);
        const RenderSnapshot s = copy_drawable_state(c.game);
        RenderSnapshot unmarked = s;
        unmarked.enter = {};
        Framebuffer with, without;
        FrameMemory m1, m2;
        compose_scene(with, m1, s);
        compose_scene(without, m2, unmarked);

        const std::optional<CueBox> box = enter_cue_box(s);
        ASSERT_EQ(box.has_value(), c.marked);
        if (!box) {
            EXPECT_EQ(with.pixels, without.pixels);
            continue;
        }
        const Framebuffer hero = hero_alone(s);
        for (int32_t y = 0; y < screen_height; ++y) {
            for (int32_t x = 0; x < screen_width; ++x) {
                if (pixel(with, x, y) == pixel(without, x, y)) continue;
                SCOPED_TRACE(testing::Message() << "changed at " << x << ", " << y);
                // Within a corner's reach, and clear of the target inside its box.
                const bool near_x = x <= box->left + 4 || x >= box->right - 4;
                const bool near_y = y <= box->top + 4 || y >= box->bottom - 4;
                EXPECT_TRUE(near_x && near_y);
                EXPECT_GE(x, box->left - 1);
                EXPECT_LE(x, box->right + 1);
                EXPECT_GE(y, box->top - 1);
                EXPECT_LE(y, box->bottom + 1);
                EXPECT_FALSE(x > box->left + 1 && x < box->right - 1 && y > box->top + 1 &&
                             y < box->bottom - 1);
                // Never over the hero where he shows.
                const uint32_t his = pixel(hero, x, y);
                EXPECT_FALSE(his != 0 && pixel(without, x, y) == his);
            }
        }
        // Most of the corners' coloured arms show (the hero may stand over some).
        int lit = 0;
        for (const auto& [x, y, dx, dy] :
             {std::array{box->left, box->top, 1, 1}, std::array{box->right, box->top, -1, 1},
              std::array{box->left, box->bottom, 1, -1},
              std::array{box->right, box->bottom, -1, -1}}) {
            for (int32_t i = 0; i <= 3; ++i) {
                lit += pixel(with, x + dx * i, y) == palette::yellow;
                lit += pixel(with, x, y + dy * i) == palette::yellow;
            }
        }
        EXPECT_GE(lit, 16) << "of 32";
    }
}

// The marker of a puzzle brackets the hint mark the frame draws for it.
TEST(EnterCue, APuzzleMarkerBracketsItsHintMark) {
    for (const StoryFlag flag : {StoryFlag::NetMended, StoryFlag::CartMoved, StoryFlag::WellOpened,
                                 StoryFlag::CrystalGiven}) {
        const Puzzle& puzzle = puzzle_for(flag);
        SCOPED_TRACE(testing::Message() << "puzzle " << static_cast<int>(flag));
        const Game game = at_puzzle(flag, {puzzle.needs});
        const RenderSnapshot s = copy_drawable_state(game);
        ASSERT_EQ(s.enter.kind, EnterKind::Use);
        const std::optional<CueBox> box = enter_cue_box(s);
        ASSERT_TRUE(box.has_value());
        Framebuffer fb;
        FrameMemory memory;
        std::vector<DrawnText> texts;
        {
            const TextRecord record(texts);
            compose_scene(fb, memory, s);
        }
        const auto mark = std::find_if(texts.begin(), texts.end(), [&](const DrawnText& t) {
            return t.text == "?" && t.x > box->left && t.x + glyph_advance - 1 < box->right &&
                   t.y > box->top && t.y + glyph_height - 1 < box->bottom;
        });
        EXPECT_NE(mark, texts.end());
    }
}

}  // namespace
}  // namespace pelko
