// SPDX-License-Identifier: MIT
// The depth scenes' landmarks as a player meets them. Each is drawn alone on
// a blank frame, then looked for in the composed scene of a fresh arrival
// (the hero where a warp puts him, the clock at 2 s unless a case says
// otherwise): the blocks, trees and residents drawn in front must leave at
// least the stated share of its pixels. Beside them: the crossing's sign
// stays legible, the moonlit grove has one moon, and the vent's smoke leaves
// no sliver between the info bar and the border.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "draw/frame_test_util.hpp"
#include "draw/scene_art/groups.hpp"
#include "draw/scene_art/scene_art.hpp"
#include "sim/start_states.hpp"
#include "world/geometry.hpp"
#include "world/story_flags.hpp"

namespace pelko {
namespace {

constexpr uint32_t white = 0xFFFFFF, yellow = 0xFFFF00, smoke_blue = 0x0000CD;

// A fresh arrival in `room`, as the campaign preview stages it.
Game arrival(RoomId room, float clock, uint32_t flags = 0) {
    Game game;
    warp_to_room(game, room);
    game.message_timer = 0.0f;
    game.clock = clock;
    game.story_flags = flags;
    if (is_underwater(room)) game.satchel.push_back(Item::Snorkel);
    return game;
}

// A colour no drawing uses: the blank under a landmark drawn alone, so that
// its black pixels (a pupil, a window) count as its own too.
constexpr uint32_t unpainted = 0x123456;

// The landmark drawn alone on a blank frame.
Framebuffer alone(ArtFn draw, const RenderSnapshot& s) {
    Framebuffer fb;
    std::fill(fb.pixels.begin(), fb.pixels.end(), unpainted);
    draw(fb, s);
    return fb;
}

// The share of the landmark's own pixels that the composed frame shows in
// the same colour.
double surviving_share(const Framebuffer& composed, const Framebuffer& alone) {
    std::size_t own = 0, shown = 0;
    for (std::size_t i = 0; i < alone.pixels.size(); ++i) {
        if (alone.pixels[i] == unpainted) continue;
        ++own;
        if (composed.pixels[i] == alone.pixels[i]) ++shown;
    }
    return own == 0 ? 0.0 : static_cast<double>(shown) / static_cast<double>(own);
}

// The bell tower's windows are on the tower block itself.
void tower_windows(Framebuffer& fb, const RenderSnapshot& s) {
    draw_tower_windows(fb, s, solids(2, s.story_flags)[0]);
}

struct LandmarkCase {
    std::string_view what;
    RoomId room;
    float clock;
    uint32_t flags;
    ArtFn draw;    // the landmark alone
    double share;  // at least this much of it shows in the composed scene
};

constexpr uint32_t dragon_asleep = flag_bit(StoryFlag::DragonAsleep);
constexpr uint32_t mill_turning = flag_bit(StoryFlag::MillTurning);

// The coral fan's flat rock lies half under the floor's back edge, as every
// backdrop piece on row 103 does: its share is the lower one.
constexpr auto landmark_cases = std::to_array<LandmarkCase>({
    {"crossing sign", 1, 2.0f, 0, hills::draw_gap_sign, 0.95},
    {"bell tower windows", 2, 2.0f, 0, tower_windows, 0.9},
    {"market stall", 6, 2.0f, 0, village::draw_market_stall, 0.9},
    {"windmill, sails still", 8, 2.0f, 0, village::draw_windmill, 0.8},
    {"windmill, sails turning", 8, 2.0f, mill_turning, village::draw_windmill, 0.8},
    {"windmill, sails turned on", 8, 3.5f, mill_turning, village::draw_windmill, 0.8},
    {"coral fan", 16, 2.0f, 0, sea_bed::draw_coral_fan, 0.6},
    {"knight's shield", 22, 2.0f, 0, hills::draw_knight_shield, 0.9},
    {"dragon's eye", 22, 2.0f, 0, hills::draw_dragon_eye_or_snore, 0.9},
    {"snore rising", 22, 0.0f, dragon_asleep, hills::draw_dragon_eye_or_snore, 0.9},
    {"snore risen", 22, 1.0f, dragon_asleep, hills::draw_dragon_eye_or_snore, 0.9},
    {"snore high", 22, 2.0f, dragon_asleep, hills::draw_dragon_eye_or_snore, 0.9},
    {"snore at the top", 22, 3.5f, dragon_asleep, hills::draw_dragon_eye_or_snore, 0.9},
    {"clock tower", 24, 2.0f, 0, village::draw_clock_tower, 0.9},
});

TEST(Landmarks, ShowInTheirComposedScenes) {
    for (const LandmarkCase& c : landmark_cases) {
        SCOPED_TRACE(c.what);
        const Game game = arrival(c.room, c.clock, c.flags);
        const double share =
            surviving_share(test::composed(game), alone(c.draw, copy_drawable_state(game)));
        EXPECT_GE(share, c.share) << "scene " << int(c.room);
    }
}

// The sign's lettering: inside the box its lit pixels span, every pixel has
// its colour on the sign drawn alone (the letters white, the board red
// between them).
TEST(Landmarks, CrossingSignReads) {
    for (const bool mended : {false, true}) {
        SCOPED_TRACE(mended ? "plank laid" : "gap open");
        Game game = arrival(crossing_room, 2.0f);
        game.bridge_mended = mended;
        Framebuffer alone;
        hills::draw_gap_sign(alone, copy_drawable_state(game));
        int32_t left = screen_width, right = -1, top = screen_height, bottom = -1;
        for (int32_t y = 0; y < screen_height; ++y) {
            for (int32_t x = 0; x < screen_width; ++x) {
                if (test::pixel(alone, x, y) != white) continue;
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
        ASSERT_EQ(bottom - top + 1, glyph_height);  // one line of letters
        const Framebuffer fb = test::composed(game);
        std::size_t wrong = 0;
        for (int32_t y = top; y <= bottom; ++y) {
            for (int32_t x = left; x <= right; ++x)
                wrong += test::pixel(fb, x, y) != test::pixel(alone, x, y);
        }
        EXPECT_EQ(wrong, 0u);
    }
}

// The grove has its own white moon; the night woods' yellow crescent (at
// (305, 54), radius 11) is not hung beside it.
TEST(Landmarks, MoonlitGroveHasOneMoon) {
    const Framebuffer fb = test::composed(arrival(11, 2.0f));
    std::size_t crescent = 0;
    for (int32_t y = 43; y <= 65; ++y) {
        for (int32_t x = 294; x <= 316; ++x) crescent += test::pixel(fb, x, y) == yellow;
    }
    EXPECT_EQ(crescent, 0u);
    // The other night woods keep their crescent: its lower rim.
    Framebuffer woods;
    draw_backdrop(woods, copy_drawable_state(arrival(10, 2.0f)));
    EXPECT_EQ(test::pixel(woods, 305, 64), yellow);
}

// Row 33 lies between the border's dashed inner line and the info bar. Over a
// whole cycle of the vent's smoke (36 steps of 1/14 s) no puff shows there.
TEST(Landmarks, VentSmokeLeavesNoSliverAboveTheInfoBar) {
    for (int32_t u = 0; u < 36; ++u) {
        SCOPED_TRACE(u);
        const float clock = (static_cast<float>(u) + 0.5f) / 14.0f;
        const Framebuffer fb = test::composed(arrival(17, clock));
        std::size_t smoke = 0;
        for (int32_t x = 9; x <= 374; ++x) smoke += test::pixel(fb, x, 33) == smoke_blue;
        EXPECT_EQ(smoke, 0u);
    }
}

}  // namespace
}  // namespace pelko
