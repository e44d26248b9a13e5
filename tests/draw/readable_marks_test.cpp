// SPDX-License-Identifier: MIT
// What the side-on scenes, the storm coast and the belfry duel mean to show
// must still read in the composed frame: texts with every glyph pixel in its
// colour and no other pixel of their cells in it, things keeping their own
// pixels, and nothing stacked on a door.
// Sections: helpers; texts; art that keeps its pixels; coins and hint rings
// at the doors; the ward balls; the bolt that misses.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <set>
#include <string>

#include "draw/actors.hpp"
#include "draw/boss_draw.hpp"
#include "draw/scene_art/scene_art.hpp"
#include "draw/scene_looks.hpp"
#include "draw/side_on_parts.hpp"
#include "frame_test_util.hpp"
#include "raster/primitives.hpp"
#include "raster/projection.hpp"
#include "sim/boss.hpp"
#include "sim/start_states.hpp"
#include "sprites/hero.hpp"
#include "support/raster_probe.hpp"

namespace pelko {
namespace {

using test::at;
using test::lit;
using test::Pixel;

constexpr uint32_t white = 0xFFFFFF, yellow = 0xFFFF00, cyan = 0x00FFFF, magenta = 0xFF00FF;

// ---- Helpers ----

// A fresh arrival in a side-on scene at `clock`, without the message box.
Game arrival(RoomId room, float clock = 0.0f, uint32_t story_flags = 0) {
    Game game;
    warp_to_room(game, room);
    game.message_timer = 0.0f;
    game.clock = clock;
    game.story_flags = story_flags;
    return game;
}

// The belfry in a phase of the duel, Pelko standing at (x, 0, z).
Game belfry(BossPhase phase, uint8_t rings, float x = 9.0f, float z = 8.0f,
            uint32_t story_flags = 0) {
    Game game = test::quiet_game(29, x, z);
    game.story_flags = story_flags;
    game.boss.phase = phase;
    game.boss.rings = rings;
    game.boss.ticks = 20;
    game.boss.target = {4.5f, 0.0f, 5.5f};  // the first rune
    return game;
}

using Drawing = std::function<void(Framebuffer&, const RenderSnapshot&)>;

// The pixels a drawing lights on a blank frame.
std::set<Pixel> alone(const Drawing& draw, const RenderSnapshot& s) {
    Framebuffer fb;
    draw(fb, s);
    return lit(fb);
}

// The pixels a drawing paints, black ones too: those it changes on a frame
// filled with a colour the game never draws.
std::set<Pixel> painted(const Drawing& draw, const RenderSnapshot& s) {
    constexpr uint32_t unused = 0x123456;
    Framebuffer fb;
    std::fill(fb.pixels.begin(), fb.pixels.end(), unused);
    draw(fb, s);
    std::set<Pixel> out;
    for (int32_t y = 0; y < screen_height; ++y)
        for (int32_t x = 0; x < screen_width; ++x)
            if (at(fb, x, y) != unused) out.insert({x, y});
    return out;
}

// The share of a thing's own pixels that keep their colour in the final frame.
double kept_share(const Drawing& draw, const RenderSnapshot& s, const Framebuffer& final) {
    Framebuffer own;
    draw(own, s);
    std::size_t kept = 0, total = 0;
    for (const auto& [x, y] : lit(own)) {
        ++total;
        if (at(final, x, y) == at(own, x, y)) ++kept;
    }
    return total == 0 ? 0.0 : static_cast<double>(kept) / static_cast<double>(total);
}

// ---- Texts ----

TEST(ReadableMarks, TextsReadInTheComposedFrame) {
    struct Case {
        const char* what;
        Game game;
        const char* text;
        int32_t x, y;
        uint32_t colour;
    };
    const std::string caption = "CLASSIC 2D / UP-DOWN AT DOORS";
    const std::array cases{
        Case{"caption, mine", arrival(4), caption.c_str(), 14, 206, cyan},
        Case{"caption, treetops", arrival(5), caption.c_str(), 14, 206, cyan},
        Case{"caption, coal cellar", arrival(21), caption.c_str(), 14, 206, cyan},
        Case{"caption, gardens", arrival(23), caption.c_str(), 14, 206, cyan},
        Case{"caption, lighthouse", arrival(27), caption.c_str(), 14, 206, cyan},
        Case{"caption, tower stairs", arrival(28), caption.c_str(), 14, 206, cyan},
        Case{"the cellar's label", arrival(21), "COAL", 160, 58, cyan},
        Case{"the mine's up door", arrival(4), "^21", 301, 76, cyan},
        Case{"the hint over the mine's up door", arrival(4), "?", 307, 47, white},
        Case{"the lighthouse's up door under the cloud", arrival(27), "^25", 291, 76, magenta},
        // Calm, warning (beat 104) and flash (beat 0) clouds.
        Case{"storm label, calm", arrival(27, 1.0f), "STORM: 3 3 5", 14, 50, cyan},
        Case{"storm label, warning", arrival(27, 2.08f), "STORM: 3 3 5", 14, 50, cyan},
        Case{"storm label, flash", arrival(27, 0.0f), "STORM: 3 3 5", 14, 50, cyan},
        Case{"ring the bell", belfry(BossPhase::Open, 0, 9.0f, 5.5f), "USE!", 212, 111, yellow},
        Case{"the bell rings out",
             belfry(BossPhase::Done, 3, 9.0f, 8.0f, flag_bit(StoryFlag::LirraFree)), "DING!", 132,
             60, white},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(test::shows_text(test::composed(c.game), c.text, c.x, c.y, c.colour));
    }
}

// No text line stands right over the cellar's "COAL", where it would read as
// that line's second line: the nine rows over its cells hold none of its cyan.
TEST(ReadableMarks, CoalStandsAsTheCellarsOwnLabel) {
    const Framebuffer fb = test::composed(arrival(21));
    for (int32_t y = 58 - 9; y < 58; ++y)
        for (int32_t x = 160; x < 160 + 4 * 6; ++x) EXPECT_NE(at(fb, x, y), cyan) << x << "," << y;
}

// "USE!" stands off Vorn: none of its pixels (what the bell paints while it
// can be rung and not otherwise, the prompt's black plate included) lies on
// his figure, its black parts included.
TEST(ReadableMarks, UseStandsOffVorn) {
    const RenderSnapshot open = copy_drawable_state(belfry(BossPhase::Open, 0, 9.0f, 5.5f));
    const RenderSnapshot shut = copy_drawable_state(belfry(BossPhase::Seek, 0, 9.0f, 5.5f));
    const std::set<Pixel> vorn = painted(draw_wizard, open);
    const std::set<Pixel> without = painted(draw_bell, shut);
    std::size_t prompt = 0;
    for (const Pixel& p : painted(draw_bell, open)) {
        if (without.contains(p)) continue;
        ++prompt;
        EXPECT_FALSE(vorn.contains(p)) << p.first << "," << p.second;
    }
    EXPECT_GT(prompt, 0u);
}

// The belfry's banners hang clear of every mark of the duel: no pixel of
// them on or beside what the duel's bar paints (the aim marker's "!" and its
// guides over each rune included), what the bell paints (its label, and
// "USE!" while it can be rung), or the "DING!" once the spell breaks.
TEST(ReadableMarks, BelfryBannersStandClearOfTheDuelsMarks) {
    const Drawing banners = scene_look(belfry_room).props[0];
    std::set<Pixel> marks;
    const auto add = [&marks](const std::set<Pixel>& more) {
        marks.insert(more.begin(), more.end());
    };
    for (uint8_t rings = 0; rings < 3; ++rings) {
        Game aim = belfry(BossPhase::Aim, rings);
        aim.boss.target = rune_for(rings);
        add(painted(draw_boss_bar, copy_drawable_state(aim)));
    }
    for (const BossPhase phase : {BossPhase::Seek, BossPhase::Open, BossPhase::Wave}) {
        const RenderSnapshot s = copy_drawable_state(belfry(phase, 1));
        add(painted(draw_boss_bar, s));
        add(painted(draw_bell, s));
    }
    const Drawing hall = scene_look(belfry_room).landmark;
    const RenderSnapshot free =
        copy_drawable_state(belfry(BossPhase::Done, 3, 9.0f, 8.0f, flag_bit(StoryFlag::LirraFree)));
    const std::set<Pixel> caged = painted(hall, copy_drawable_state(belfry(BossPhase::Done, 3)));
    for (const Pixel& p : painted(hall, free)) {
        if (!caged.contains(p)) marks.insert(p);  // the "DING!"
    }
    ASSERT_FALSE(marks.empty());
    std::size_t cloth = 0;
    for (const float clock : {0.0f, 0.5f, 1.0f, 1.5f}) {
        Game game = belfry(BossPhase::Seek, 0);
        game.clock = clock;
        for (const auto& [x, y] : painted(banners, copy_drawable_state(game))) {
            ++cloth;
            for (int32_t dy = -1; dy <= 1; ++dy) {
                for (int32_t dx = -1; dx <= 1; ++dx) {
                    EXPECT_FALSE(marks.contains({x + dx, y + dy})) << x << "," << y;
                }
            }
        }
    }
    EXPECT_GT(cloth, 0u);
}

// ---- Art that keeps its pixels ----

void draw_sun(Framebuffer& fb, const RenderSnapshot&) {
    fill_ellipse(fb, 314, 54, 11, 11, yellow);
}

TEST(ReadableMarks, ArtKeepsItsPixels) {
    struct Case {
        const char* what;
        Game game;
        Drawing draw;
        double share;  // at least this much of it survives
    };
    const float wide = std::numbers::pi_v<float> / 2.0f;  // the gardens' butterfly furthest right
    const std::array cases{
        // A creature flies by the stilt house's steps, and the spider, white
        // here so that it shows, hangs in front of its yellow wall.
        Case{"the stilt house and its roof", arrival(5), scene_look(5).landmark, 0.87},
        // The high exit's arrow and its JUMP stand on one plate over the trees.
        Case{"the treetops' whole backdrop", arrival(5), draw_backdrop, 0.94},
        // Two ledges (heights 4.8 and 3.6) and the rain cross its lower half.
        Case{"the lighthouse", arrival(27), scene_look(27).landmark, 0.75},
        Case{"the sun over the sea", arrival(27), draw_sun, 0.99},
        Case{"the gardens' butterfly", arrival(23, wide), scene_look(23).props[1], 0.99},
        Case{"the stair's counterweights", arrival(28), scene_look(28).props[1], 0.99},
        // Every banner of the belfry hangs where no block stands before it.
        Case{"the belfry's banners", belfry(BossPhase::Seek, 0), scene_look(belfry_room).props[0],
             0.99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Framebuffer fb = test::composed(c.game);
        EXPECT_GE(kept_share(c.draw, copy_drawable_state(c.game), fb), c.share);
    }
}

// ---- Coins and hint rings at the doors ----

TEST(ReadableMarks, CoinsAndHintRingsStandClearOfTheDoors) {
    for (const RoomId room : {4, 5, 21, 23, 27, 28}) {
        SCOPED_TRACE(room);
        const Game game = arrival(room);
        const RenderSnapshot s = copy_drawable_state(game);
        const Framebuffer fb = test::composed(game);
        const std::set<Pixel> doors = alone(
            [](Framebuffer& f, const RenderSnapshot& r) {
                draw_side_on_exits(f, r);
                draw_side_on_exit_labels(f, r);
            },
            s);
        const std::set<Pixel> coin = alone(draw_side_on_pickups, s);
        const std::set<Pixel> hints = alone(draw_side_on_hints, s);

        // The coin keeps its gold (a creature may pass over an edge of it),
        // and none of it touches a door's frame.
        EXPECT_GE(kept_share(draw_side_on_pickups, s, fb), 0.95);
        Framebuffer door_frame;
        draw_side_on_exits(door_frame, s);
        for (const auto& [x, y] : coin) {
            for (const auto& [nx, ny] :
                 std::array<Pixel, 4>{{{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}}}) {
                if (coin.contains({nx, ny}) || !doors.contains({nx, ny})) continue;
                EXPECT_NE(at(fb, nx, ny), at(door_frame, nx, ny)) << nx << "," << ny;
            }
        }
        // Its face shows the middle mark of every coin, so it is no door's "0".
        const ScreenPoint c = project_side_on(s.coins[room].pos.x, s.coins[room].pos.y);
        EXPECT_EQ(at(fb, c.x, c.y - 7), yellow);

        // A hint ring and its question mark keep off the doors and their labels
        // (the lighthouse's lightning may cross a ring's edge as it flashes).
        for (const Pixel& p : hints) EXPECT_FALSE(doors.contains(p)) << p.first << "," << p.second;
        if (!hints.empty()) {
            EXPECT_GE(kept_share(draw_side_on_hints, s, fb), 0.95);
        }
    }
}

// ---- The ward balls ----

// Each ward still standing shows as a yellow ball with no yellow round it,
// before the great yellow bell and Vorn's hat (hover row 120 at clock 0).
TEST(ReadableMarks, WardBallsStandOutOfTheBell) {
    constexpr std::array<int32_t, 3> ball_x{165, 182, 199};
    for (const BossPhase phase :
         {BossPhase::Seek, BossPhase::Aim, BossPhase::Strike, BossPhase::Wave}) {
        for (uint8_t rings = 0; rings < 3; ++rings) {
            SCOPED_TRACE(std::to_string(static_cast<int>(phase)) + " rings " +
                         std::to_string(rings));
            const Framebuffer fb = test::composed(belfry(phase, rings));
            for (int k = rings; k < 3; ++k) {
                Framebuffer ball, rim;
                fill_ellipse(ball, ball_x[k], 72, 3, 3, white);
                fill_ellipse(rim, ball_x[k], 72, 4, 4, white);
                const std::set<Pixel> disc = lit(ball);
                for (const Pixel& p : lit(rim)) {
                    const bool inside = disc.contains(p);
                    EXPECT_EQ(at(fb, p.first, p.second) == yellow, inside)
                        << "ball " << k << " at " << p.first << "," << p.second;
                }
            }
        }
    }
}

// ---- The bolt that misses ----

// A bolt that misses Pelko leaves every pixel of him as drawn; one that hits
// him crosses him.
TEST(ReadableMarks, ADodgedBoltPassesBehindPelko) {
    struct Case {
        const char* what;
        float x, z;
        bool crossed;
    };
    const std::array cases{
        Case{"a step back off the mark", 4.5f, 4.5f, false},
        Case{"a step left and back", 3.6f, 5.0f, false},
        Case{"a step forward", 4.5f, 6.5f, false},
        Case{"still on the mark", 4.5f, 5.5f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Game game = belfry(BossPhase::Strike, 0, c.x, c.z);
        const RenderSnapshot s = copy_drawable_state(game);
        const ScreenPoint feet = project(s.hero.pos, s.room);
        const Drawing pelko = [&](Framebuffer& fb, const RenderSnapshot& snapshot) {
            draw_hero(fb, snapshot, feet.x, feet.y);
        };
        const double kept = kept_share(pelko, s, test::composed(game));
        if (c.crossed) {
            EXPECT_LT(kept, 1.0);
        } else {
            EXPECT_EQ(kept, 1.0);
        }
    }
}

}  // namespace
}  // namespace pelko
