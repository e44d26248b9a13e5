// SPDX-License-Identifier: MIT
// Figures on the floor of a depth scene: what they draw below the row of their
// feet (legs, feet, tails, loaf, shadows, backing discs, coin rims) lies on the
// floor in front of them and shows in the composed frame; and the residents
// drawn in the colour of their own floor stand out from it.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <vector>

#include "actor_test_util.hpp"
#include "draw/actors.hpp"
#include "draw/scene_looks.hpp"
#include "frame_test_util.hpp"
#include "raster/primitives.hpp"
#include "raster/projection.hpp"
#include "world/story_flags.hpp"

namespace pelko {
namespace {

using test::at;
using enum CreatureKind;

constexpr uint32_t K = 0, R = 0xFF0000, Y = 0xFFFF00, G = 0x00FF00, C = 0x00FFFF, M = 0xFF00FF;

// The village green has no creatures and no resident, and its floor is open
// round both spots below; the hero stands well away to the left.
constexpr RoomId green_room = 6;
constexpr Pos spot{10.0f, 0.0f, 6.0f};        // feet at (213, 152)
constexpr Pos resident{9.0f, 0.0f, 4.8f};     // feet at (191, 142)
constexpr Pos spider_low{10.0f, 0.1f, 6.0f};  // a spider at the foot of its thread
constexpr Pos flyer_up{10.0f, 1.5f, 6.0f};    // its shadow on the floor at row 152

RenderSnapshot green_scene(RoomId room = green_room, uint32_t flags = 0) {
    RenderSnapshot s = copy_drawable_state(test::quiet_game(green_room, 2.0f, 2.0f));
    s.room = room;  // the resident drawn is this scene's
    s.story_flags = flags;
    return s;
}

ActorSnapshot creature(CreatureKind kind, Pos p, float clock) {
    return {.clock = clock, .x = p.x, .y = p.y, .z = p.z, .heading = 1.0f, .kind = kind};
}

struct Expected {
    int32_t dx, dy;  // from the feet (the projected point of `at`)
    uint32_t colour;
};

struct Case {
    const char* what;
    Pos at;
    std::function<void(Framebuffer&)> draw;  // over the composed village green
    std::vector<Expected> below;             // pixels below the row of the feet
};

std::vector<Case> cases() {
    const auto actor = [](CreatureKind kind, Pos p, float clock) {
        return [=](Framebuffer& fb) {
            draw_actor(fb, creature(kind, p, clock), green_room, green_scene());
        };
    };
    const auto resident_of = [](RoomId room, uint32_t flags) {
        return [=](Framebuffer& fb) {
            const ScreenPoint feet = project(resident, green_room);
            DrawModes modes(fb);  // as the composer draws it
            modes.depth(resident.z);
            draw_resident(fb, green_scene(room, flags), feet.x, feet.y);
        };
    };
    // The village green's walls are red and yellow: the patroller, the crab and
    // the spider wear their other coats there.
    const uint32_t rat = creature_coat(GroundPatroller, green_room);
    const uint32_t crab = creature_coat(ShorePatroller, green_room);
    const uint32_t spider = creature_coat(ThreadSpider, green_room);
    return {
        // The ground patroller's legs swing below its feet, one way and the other.
        {"patroller stepping out",
         spot,
         actor(GroundPatroller, spot, 0.0f),
         {{-3, 1, rat}, {-2, 2, rat}, {5, 1, rat}, {6, 2, rat}}},
        {"patroller stepping back",
         spot,
         actor(GroundPatroller, spot, 0.125f),
         {{-5, 1, rat}, {-6, 2, rat}, {3, 1, rat}, {2, 2, rat}}},
        // The six-legged creatures' lowest feet, three rows down, in both phases.
        {"prowler", spot, actor(ThicketProwler, spot, 0.0f), {{-13, 3, Y}, {13, 3, Y}}},
        {"prowler, knees up", spot, actor(ThicketProwler, spot, 0.125f), {{-13, 3, Y}, {13, 3, Y}}},
        {"spider",
         spider_low,
         actor(ThreadSpider, spider_low, 0.0f),
         {{-13, 3, spider}, {13, 3, spider}}},
        {"spider, knees up",
         spider_low,
         actor(ThreadSpider, spider_low, 0.125f),
         {{-13, 3, spider}, {13, 3, spider}}},
        // The shore patroller's walking legs end two rows down.
        {"shore patroller",
         spot,
         actor(ShorePatroller, spot, 0.0f),
         {{-10, 1, crab}, {-11, 2, crab}, {10, 1, crab}, {11, 2, crab}}},
        // A hovering flyer's checkerboard shadow on the floor 24 rows below
        // its feet, radii 6 and 2: the row under its middle, where x + y is even.
        {"flyer's shadow",
         flyer_up,
         actor(HoveringFlyer, flyer_up, 0.0f),
         {{-4, 25, K}, {-2, 25, K}, {4, 25, K}}},
        // The hero's shadow: radii 8 and 2 round his feet.
        {"hero's shadow",
         spot,
         [](Framebuffer& fb) {
             RenderSnapshot s = green_scene();
             s.hero.pos = spot;
             draw_scene_hero(fb, s);
         },
         {{-6, 1, K}, {6, 1, K}, {0, 2, K}}},
        // An object's backing disc reaches two rows below where it lies.
        {"object's disc",
         spot,
         [](Framebuffer& fb) {
             draw_object(fb, Item::Pearl, spot.x, spot.y, spot.z, green_room, K);
         },
         {{-5, 1, K}, {5, 1, K}, {0, 2, K}}},
        // A coin's rim, one row below.
        {"coin's rim",
         spot,
         [](Framebuffer& fb) { draw_coin(fb, spot.x, spot.y, spot.z, green_room, 0.0f, K); },
         {{0, 1, K}}},
        // Villagers' feet, the mermaid's green feet and tail, the boar's
        // legs and its loaf.
        {"baker's feet", resident, resident_of(7, 0), {{-5, 1, M}, {5, 1, M}}},
        {"mermaid", resident, resident_of(16, 0), {{-5, 1, G}, {14, 1, G}, {19, 3, G}, {20, 3, G}}},
        {"boar and loaf",
         resident,
         resident_of(10, flag_bit(StoryFlag::BoarFed)),
         {{-10, 3, R}, {-7, 1, R}, {10, 3, R}, {13, 2, R}, {23, 1, Y}, {27, 2, Y}}},
    };
}

TEST(StandingFigures, WhatReachesBelowTheFeetShowsOverTheFloor) {
    const Framebuffer floor = test::composed(test::quiet_game(green_room, 2.0f, 2.0f));
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.what);
        const ScreenPoint feet = project(c.at, green_room);
        Framebuffer fb = floor;
        c.draw(fb);
        for (const Expected& e : c.below) {
            SCOPED_TRACE(testing::Message() << "(" << e.dx << ", " << e.dy << ")");
            const int32_t x = feet.x + e.dx, y = feet.y + e.dy;
            ASSERT_NE(at(floor, x, y), e.colour) << "the floor alone must not pass";
            EXPECT_EQ(at(fb, x, y), e.colour);
        }
    }
}

TEST(StandingFigures, WhatReachesBelowTheFeetStillLosesToWhatStandsInFront) {
    // A block face standing on the floor one unit in front of the patroller
    // covers its swinging legs.
    Framebuffer fb = test::composed(test::quiet_game(green_room, 2.0f, 2.0f));
    const ScreenPoint feet = project(spot, green_room);
    {
        DrawModes modes(fb);
        modes.depth(spot.z + 1.0f);
        fill_rect(fb, feet.x - 10, feet.y - 2, 20, 6, C);
    }
    draw_actor(fb, creature(GroundPatroller, spot, 0.0f), green_room, green_scene());
    for (const Expected e : {Expected{-3, 1, C}, {-2, 2, C}, {5, 1, C}, {6, 2, C}}) {
        EXPECT_EQ(at(fb, feet.x + e.dx, feet.y + e.dy), e.colour) << e.dx << ", " << e.dy;
    }
}

// The share of a resident's outer pixels (those it draws, drawn alone, beside
// one it does not) that show in its composed scene in a colour other than a
// shade of that scene's floor: how clearly its shape stands out.
double standing_out(RoomId room, uint32_t flags) {
    Game game = test::quiet_game(room, 2.0f, 2.0f);
    game.story_flags = flags;
    const Framebuffer frame = test::composed(game);
    Framebuffer alone = test::blank_frame();
    const ScreenPoint feet = project(resident, room);
    draw_resident(alone, copy_drawable_state(game), feet.x, feet.y);
    const uint32_t floor = shade(rgb(scene_look(room).depth_colours->floor_top));
    const auto drawn = [&](int32_t x, int32_t y) {
        return x >= 0 && y >= 0 && x < screen_width && y < screen_height &&
               at(alone, x, y) != test::background;
    };
    int outer = 0, apart = 0;
    for (int32_t y = 0; y < screen_height; ++y) {
        for (int32_t x = 0; x < screen_width; ++x) {
            if (!drawn(x, y)) continue;
            if (drawn(x - 1, y) && drawn(x + 1, y) && drawn(x, y - 1) && drawn(x, y + 1)) continue;
            ++outer;
            if (shade(at(frame, x, y)) != floor) ++apart;
        }
    }
    return outer == 0 ? 0.0 : static_cast<double>(apart) / outer;
}

TEST(StandingFigures, ResidentsStandOutFromTheirFloor) {
    struct Resident {
        const char* who;
        RoomId room;
        uint32_t flags;
    };
    constexpr std::array<Resident, 8> residents{{
        {"baker", 7, 0},
        {"apothecary", 9, 0},
        {"boar", 10, 0},
        {"fisherman on his yellow jetty", 12, 0},
        {"dragon, green on the grass", 22, 0},
        {"dragon asleep", 22, flag_bit(StoryFlag::DragonAsleep)},
        {"clockmaker", 24, 0},
        {"boar with its loaf", 10, flag_bit(StoryFlag::BoarFed)},
    }};
    for (const Resident& r : residents) {
        SCOPED_TRACE(r.who);
        EXPECT_GE(standing_out(r.room, r.flags), 0.9);
    }
}

}  // namespace
}  // namespace pelko
