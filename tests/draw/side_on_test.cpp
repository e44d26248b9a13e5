// SPDX-License-Identifier: MIT
// The side-on scenes: the parts on a blank frame where their geometry is
// exact, and whole scenes where the order of drawing or the story shows.
// Sections: colours and ledges under the hero's feet; the hoist; the stream;
// the jets; the exits; coins and hint rings; whole scenes.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "draw/actors.hpp"
#include "draw/frame_memory.hpp"
#include "draw/play_frame.hpp"
#include "draw/render_snapshot.hpp"
#include "draw/scene.hpp"
#include "draw/scene_looks.hpp"
#include "draw/side_on.hpp"
#include "draw/side_on_parts.hpp"
#include "raster/font.hpp"
#include "raster/primitives.hpp"
#include "sim/hazards.hpp"
#include "sim/start_states.hpp"
#include "sprites/hero.hpp"
#include "support/raster_probe.hpp"
#include "world/rooms.hpp"

namespace pelko {
namespace {

using test::at;
using test::lit;
using test::Pixel;

constexpr uint32_t black = 0x000000, white = 0xFFFFFF, red = 0xFF0000, yellow = 0xFFFF00,
                   cyan = 0x00FFFF, magenta = 0xFF00FF, blue = 0x0000CD, grey = 0xCDCDCD;

// A scene as a fresh arrival at `clock` seconds, without the message box.
RenderSnapshot arrival(RoomId room, float clock, uint32_t story_flags = 0) {
    Game game;
    warp_to_room(game, room);
    game.message_timer = 0.0f;
    game.clock = clock;
    game.story_flags = story_flags;
    return copy_drawable_state(game);
}

// Where a scene's door stands on the screen: its threshold, the world's door
// spot in the side-on projection.
ScreenPoint door_place(RoomId room, Facing dir) {
    const std::optional<Door> door = find_door(room, dir);
    EXPECT_TRUE(door.has_value()) << "scene " << room << " has no such door";
    return door ? project_side_on(door->x, door->y) : ScreenPoint{};
}

// A door label's column from the door's centre: the scene's look says where
// its up door's label goes (off a cloud, say); a down door's is centred.
int32_t label_dx(RoomId room, bool up_door) {
    return up_door ? scene_look(room).side_on_marks->up_label_dx : -8;
}

// The pixels a text would light, drawn alone on a blank frame.
std::vector<Pixel> text_pixels(std::string_view text, int32_t x, int32_t y) {
    Framebuffer fb;
    draw_text(fb, text, x, y, white);
    const auto set = lit(fb);
    return {set.begin(), set.end()};
}

void expect_text(const Framebuffer& fb, std::string_view text, int32_t x, int32_t y,
                 uint32_t colour) {
    SCOPED_TRACE(text);
    for (const auto& [px, py] : text_pixels(text, x, y)) ASSERT_EQ(at(fb, px, py), colour);
}

TEST(SideOnColours, GroundLineAndLedgeTopsOfEachScene) {
    struct Case {
        RoomId room;
        uint32_t ground, line, ledge_top;
    };
    const std::array cases{
        Case{4, 0xFF0000, 0x00CDCD, 0xCDCDCD},  Case{5, 0xCD0000, 0x00CD00, 0x00FF00},
        Case{21, 0xFF0000, 0x00CDCD, 0xCDCDCD}, Case{23, 0xCD0000, 0x00CD00, 0x00FF00},
        Case{27, 0xCD0000, 0xFFFF00, 0xFFFFFF}, Case{28, 0x0000CD, 0xCDCD00, 0x00FFFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.room);
        Framebuffer fb;
        draw_side_on_ground(fb, side_on_colours(c.room));
        EXPECT_EQ(at(fb, 100, 196), c.line);
        EXPECT_EQ(at(fb, 12, 196), c.line);
        EXPECT_EQ(at(fb, 371, 196), c.line);
        EXPECT_EQ(at(fb, 100, 214), c.ground);
        EXPECT_EQ(at(fb, 100, 202), black);  // the two mortar rows
        EXPECT_EQ(at(fb, 100, 209), black);
        EXPECT_EQ(at(fb, 28, 200), black);  // upper joints every 16 from column 12
        EXPECT_EQ(at(fb, 29, 200), c.ground);
        EXPECT_EQ(at(fb, 36, 205), black);  // lower joints offset by half a block
        EXPECT_EQ(at(fb, 28, 205), c.ground);
        EXPECT_EQ(at(fb, 11, 200), black);
        EXPECT_EQ(at(fb, 372, 200), black);
        EXPECT_EQ(at(fb, 100, 215), black);

        draw_ledge(fb, {.x = 3.0f, .w = 4.0f, .top = 1.2f}, side_on_colours(c.room));
        EXPECT_EQ(at(fb, 84, 170), c.ledge_top);  // sx 30 + 54, sy 196 - 26
        EXPECT_EQ(at(fb, 155, 170), c.ledge_top);
        EXPECT_EQ(at(fb, 156, 170), black);
        EXPECT_EQ(at(fb, 84, 175), c.ground);
        EXPECT_EQ(at(fb, 91, 173), black);  // joints every 9 from sx + 7
        EXPECT_EQ(at(fb, 100, 173), black);
        EXPECT_EQ(at(fb, 92, 173), c.ground);
        EXPECT_EQ(at(fb, 84, 176), black);  // the shadow under it
    }
}

// Wherever the simulation lets the hero stand, his feet end on the row above
// the lit top edge of what he stands on.
TEST(SideOnLedges, TheHeroStandsOnTheirTopEdges) {
    for (const RoomId room : {4, 5, 21, 23, 27, 28}) {
        for (const float clock : {0.5f, 2.5f, 4.5f}) {
            const auto scene_ledges = ledges(room, clock);
            for (std::size_t i = 0; i < scene_ledges.size(); ++i) {
                const Ledge& ledge = scene_ledges[i];
                const bool hoist = room == 21 && i == 0;
                SCOPED_TRACE(testing::Message() << "scene " << room << " clock " << clock
                                                << " ledge at x " << ledge.x);
                Game game;
                warp_to_room(game, room);
                game.clock = clock;
                game.hero.pos = {ledge.x + ledge.w / 2.0f, ledge.top, 6.0f};
                ASSERT_EQ(ground_height(room, game.hero.pos.x, game.hero.pos.z,
                                        game.hero.pos.y + 0.01f, game.story_flags, false, clock),
                          ledge.top);
                Framebuffer fb;
                if (hoist) {
                    draw_hoist(fb, ledge.top);
                } else {
                    draw_ledge(fb, ledge, side_on_colours(room));
                }
                const uint32_t edge = at(fb, project_side_on(game.hero.pos.x, ledge.top).x,
                                         project_side_on(game.hero.pos.x, ledge.top).y);
                ASSERT_EQ(edge, hoist ? white : rgb(side_on_colours(room).ledge_top));
                const ScreenPoint feet = project_side_on(game.hero.pos.x, game.hero.pos.y);
                draw_hero(fb, game, feet.x, feet.y);
                bool touches = false;
                for (int32_t x = feet.x - 12; x < feet.x + 12; ++x) {
                    EXPECT_EQ(at(fb, x, feet.y), edge) << "column " << x;
                    touches = touches || at(fb, x, feet.y - 1) == white;
                }
                EXPECT_TRUE(touches);
            }
        }
    }
}

TEST(SideOnHoist, PlatformCablesAndPulleysFollowTheHoistHeight) {
    struct Case {
        float clock;
        int32_t sy;  // the platform's top row
    };
    // Heights 0.4, 1.4, 2.4 and 1.4 (rising and sinking).
    for (const Case c : {Case{0.5f, 188}, Case{2.5f, 166}, Case{4.5f, 144}, Case{6.5f, 166}}) {
        SCOPED_TRACE(c.clock);
        Framebuffer fb;
        draw_hoist(fb, ledges(21, c.clock)[0].top);
        // Platform: x 138 .. 177, white top, yellow body, black line under it.
        EXPECT_EQ(at(fb, 138, c.sy), white);
        EXPECT_EQ(at(fb, 177, c.sy), white);
        EXPECT_EQ(at(fb, 178, c.sy), black);
        EXPECT_EQ(at(fb, 139, c.sy + 3), yellow);
        EXPECT_EQ(at(fb, 150, c.sy + 7), black);
        EXPECT_EQ(at(fb, 150, c.sy + 8), black);
        // Six braces from (x, sy + 5) up to (x + 4, sy + 1), x = 140, 146, ... 170.
        for (int32_t x = 140; x <= 170; x += 6) {
            EXPECT_EQ(at(fb, x, c.sy + 5), black) << x;
            EXPECT_EQ(at(fb, x + 4, c.sy + 1), black) << x;
            EXPECT_EQ(at(fb, x + 2, c.sy + 3), black) << x;
        }
        EXPECT_EQ(at(fb, 176, c.sy + 5), yellow);
        // Cables at columns 142 and 173 from the pulleys down to the platform.
        for (const int32_t column : {142, 173}) {
            EXPECT_EQ(at(fb, column, 103), black);  // the pulley's hub
            EXPECT_EQ(at(fb, column, 99), cyan);    // its rim
            EXPECT_EQ(at(fb, column, 108), white);
            EXPECT_EQ(at(fb, column, c.sy - 1), white);
            EXPECT_EQ(at(fb, column + 1, 108), cyan);  // links every 5 rows
            EXPECT_EQ(at(fb, column + 1, 113), cyan);
            EXPECT_EQ(at(fb, column + 1, 110), black);
        }
    }
}

TEST(SideOnStream, WavesCreepRightAndTheStonesLieWhereTheHeroCanStand) {
    Framebuffer fb;
    draw_stream(fb, 5, 0.0f);
    // At clock 0 the first wave row starts at column 152 (o = 3), the second at 149.
    EXPECT_EQ(at(fb, 151, 199), blue);
    EXPECT_EQ(at(fb, 152, 199), cyan);
    EXPECT_EQ(at(fb, 156, 199), cyan);
    EXPECT_EQ(at(fb, 157, 199), blue);
    EXPECT_EQ(at(fb, 149, 204), cyan);
    EXPECT_EQ(at(fb, 148, 204), blue);
    EXPECT_EQ(at(fb, 230, 214), cyan);  // 149 + o + 78 with o = (214 + 0) mod 4 = 2
    EXPECT_EQ(at(fb, 147, 215), blue);
    EXPECT_EQ(at(fb, 236, 196), blue);
    EXPECT_EQ(at(fb, 237, 196), black);
    // The stones: x 7.3 and 9.6, 25 pixels wide, white tops and a black seam.
    for (const int32_t sx : {161, 202}) {
        EXPECT_EQ(at(fb, sx, 196), white);
        EXPECT_EQ(at(fb, sx + 24, 196), white);
        EXPECT_EQ(at(fb, sx + 25, 196), blue);
        EXPECT_EQ(at(fb, sx, 202), grey);
        EXPECT_EQ(at(fb, sx + 4, 201), black);
        EXPECT_EQ(at(fb, sx + 21, 201), black);
        EXPECT_EQ(at(fb, sx + 22, 201), grey);
    }

    Framebuffer later;
    draw_stream(later, 5, 0.125f);  // one step later: each row moved right by one, or wrapped
    EXPECT_EQ(at(later, 149, 199), cyan);
    EXPECT_EQ(at(later, 153, 199), cyan);
    EXPECT_EQ(at(later, 154, 199), blue);
    EXPECT_EQ(at(later, 149, 204), blue);
    EXPECT_EQ(at(later, 150, 204), cyan);
    EXPECT_EQ(at(later, 154, 204), cyan);

    Framebuffer dry;
    draw_stream(dry, 4, 0.0f);
    EXPECT_TRUE(lit(dry).empty());
}

TEST(SideOnJets, EachStateShowsItsBaseAndFlames) {
    const auto draw = [](uint8_t state) {
        Framebuffer fb;
        const FlameJet jet{.x = 5.0f, .y = 1.2f, .z = 6.0f, .state = state};  // (120, 170)
        draw_flame_jet(fb, jet);
        if (state == 1) draw_flame_warning(fb, jet);  // drawn with the marks, over the weather
        return fb;
    };
    const std::array<uint32_t, 3> base{cyan, yellow, red};
    for (uint8_t state = 0; state < 3; ++state) {
        SCOPED_TRACE(int{state});
        const Framebuffer fb = draw(state);
        EXPECT_EQ(at(fb, 115, 170), base[state]);
        EXPECT_EQ(at(fb, 125, 170), base[state]);
        EXPECT_EQ(at(fb, 114, 170), black);
        EXPECT_EQ(at(fb, 126, 170), black);
    }
    // Quiet: the base and its cyan line only.
    for (const auto& [x, y] : lit(draw(0))) EXPECT_EQ(y, 170) << x;
    // Warning: the yellow line and a "!" 12 rows above the base.
    const Framebuffer warning = draw(1);
    expect_text(warning, "!", 118, 158, yellow);
    for (const auto& [x, y] : lit(warning)) EXPECT_TRUE(y == 170 || (x == 120 && y < 170)) << x;
    // Burning: red tongues up to row sy - 18, leaning two columns left at the top.
    const Framebuffer burning = draw(2);
    for (const int32_t c : {116, 120, 124}) {
        SCOPED_TRACE(c);
        EXPECT_EQ(at(burning, c, 169), red);  // rows sy - 1 .. sy - 6: red beside yellow
        EXPECT_EQ(at(burning, c + 1, 169), yellow);
        EXPECT_EQ(at(burning, c, 164), red);
        EXPECT_EQ(at(burning, c + 1, 164), yellow);
        EXPECT_EQ(at(burning, c, 163), yellow);  // the yellow core steps left
        EXPECT_EQ(at(burning, c + 1, 163), black);
        EXPECT_EQ(at(burning, c - 1, 160), red);     // the red leans one column at i = 9
        EXPECT_EQ(at(burning, c - 1, 157), yellow);  // the core's tip, 13 rows up
        EXPECT_EQ(at(burning, c - 1, 153), red);
        EXPECT_EQ(at(burning, c - 2, 152), red);  // the tip, row sy - 18, two columns left
        EXPECT_EQ(at(burning, c - 1, 152), black);
        EXPECT_EQ(at(burning, c - 2, 151), black);
    }
    // The 11-pixel line and three tongues of 18 red and 13 yellow pixels, of
    // which the yellow covers four red ones.
    EXPECT_EQ(lit(burning).size(), 11u + 3 * (18 + 13 - 4));
}

// What the exits of each scene show on a blank frame, open and closed. The
// doors stand where the world's door table puts them.
TEST(SideOnExits, ArrowsJumpSignsAndDoorsInTheirColours) {
    struct Mark {
        std::string_view text;  // "<", ">" or "JUMP"
        int32_t x, y;           // the text's corner
        uint32_t colour;
    };
    struct DoorMark {
        std::string_view label;  // "^" for an up door, "V" for a down one, and where it leads
        uint32_t colour;
    };
    struct Case {
        const char* name;
        RoomId room;
        uint32_t flags;
        std::vector<Mark> marks;
        std::vector<DoorMark> doors;
        std::vector<Mark> absent;  // places of the table that the scene has no exit for
        bool no_down_door = false;
    };
    const std::vector<Case> cases{
        {"mine, fire burning",
         4,
         0,
         {{"<", 13, 179, cyan}, {">", 350, 100, magenta}, {"JUMP", 338, 89, magenta}},
         {{"^21", cyan}},
         {},
         true},
        {"mine, fire out",
         4,
         1u << 25,
         {{">", 350, 100, cyan}, {"JUMP", 338, 89, cyan}},
         {{"^21", cyan}},
         {}},
        {"treetops, boar hungry",
         5,
         0,
         {{"<", 13, 100, magenta}, {"JUMP", 13, 89, magenta}},
         {{"^12", magenta}},
         {{">", 350, 179, 0}}},
        {"treetops, all open",
         5,
         1u << 7 | 1u << 25,
         {{"<", 13, 100, cyan}, {"JUMP", 13, 89, cyan}},
         {{"^12", cyan}},
         {}},
        {"cellar, forge cold",
         21,
         0,
         {},
         {{"V21", cyan}, {"^25", magenta}},
         {{"<", 13, 179, 0}, {">", 350, 179, 0}}},
        {"cellar, forge lit", 21, 1u << 11, {}, {{"^25", cyan}}, {}},
        {"gardens", 23, 0, {{"<", 13, 179, cyan}}, {{"^26", cyan}}, {{">", 350, 179, 0}}, true},
        {"lighthouse, dark",
         27,
         0,
         {{">", 350, 100, magenta}, {"JUMP", 338, 89, magenta}},
         {{"V27", cyan}, {"^25", magenta}},
         {{"<", 13, 179, 0}}},
        {"lighthouse lit, tower locked",
         27,
         1u << 20,
         {{">", 350, 100, magenta}, {"JUMP", 338, 89, magenta}},
         {{"^25", cyan}},
         {}},
        {"lighthouse lit, tower open",
         27,
         1u << 20 | 1u << 3,
         {{">", 350, 100, cyan}, {"JUMP", 338, 89, cyan}},
         {},
         {}},
        {"stairs, gate stopped",
         28,
         0,
         {},
         {{"V03", cyan}, {"^30", magenta}},
         {{"<", 13, 100, 0}, {"JUMP", 13, 89, 0}, {">", 350, 179, 0}}},
        {"stairs, gate ticking", 28, 1u << 21, {}, {{"^30", cyan}}, {}},
    };
    // Where the down doors of the scenes that have one stand: a scene without
    // one leaves that place dark.
    std::optional<ScreenPoint> down_door_place;
    for (const Door& door : doors()) {
        if (door.dir == Facing::Front) down_door_place = project_side_on(door.x, door.y);
    }
    ASSERT_TRUE(down_door_place.has_value());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Framebuffer fb;
        const RenderSnapshot snapshot = arrival(c.room, 2.0f, c.flags);
        draw_side_on_exits(fb, snapshot);
        draw_side_on_exit_labels(fb, snapshot);
        for (const Mark& mark : c.marks) {
            SCOPED_TRACE(mark.text);
            expect_text(fb, mark.text, mark.x, mark.y, mark.colour);
        }
        for (const DoorMark& mark : c.doors) {
            SCOPED_TRACE(mark.label);
            const bool up = mark.label[0] == '^';
            const auto [dx, dy] = door_place(c.room, up ? Facing::Back : Facing::Front);
            expect_text(fb, mark.label, dx + label_dx(c.room, up), dy - 41, mark.colour);
            EXPECT_EQ(at(fb, dx - 8, dy - 1), mark.colour);  // the frame's foot
            EXPECT_EQ(at(fb, dx + 8, dy - 24), mark.colour);
            EXPECT_EQ(at(fb, dx, dy - 31), mark.colour);  // the top of the arch
            EXPECT_EQ(at(fb, dx, dy - 32), black);
            EXPECT_EQ(at(fb, dx - 9, dy - 1), black);
            EXPECT_EQ(at(fb, dx, dy - 1), black);  // the opening
            EXPECT_EQ(at(fb, dx - 5, dy - 24), black);
            EXPECT_EQ(at(fb, dx, dy - 28), black);
            EXPECT_EQ(at(fb, dx + 3, dy - 10), yellow);  // the knob
            EXPECT_EQ(at(fb, dx, dy), black);
        }
        if (c.no_down_door) {
            EXPECT_FALSE(find_door(c.room, Facing::Front).has_value());
            EXPECT_EQ(at(fb, down_door_place->x - 8, down_door_place->y - 1), black);
        }
        for (const Mark& mark : c.absent) {
            SCOPED_TRACE(mark.text);
            for (const auto& [x, y] : text_pixels(mark.text, mark.x, mark.y))
                EXPECT_EQ(at(fb, x, y), black);
        }
    }
}

// The exits' words lie over the backdrop; each has a black plate behind it,
// and a high exit's arrow shares one with the "JUMP" over it.
TEST(SideOnExits, WordsStandOnBlackPlates) {
    Framebuffer fb;
    fill_rect(fb, 0, 0, 384, 256, grey);  // a busy backdrop
    draw_side_on_exit_labels(fb, arrival(27, 2.0f));
    struct Plate {
        int32_t x, y, w;   // the top text's corner and the plate's width
        int32_t last_row;  // the top row of the plate's last line of text
    };
    // The up door's "^25" over its arch; "JUMP" at (338, 89) over ">" at (350, 100).
    const ScreenPoint door = door_place(27, Facing::Back);
    const Plate label{door.x + label_dx(27, true), door.y - 41, 20, door.y - 41};
    for (const Plate p : {label, Plate{338, 89, 26, 100}}) {
        SCOPED_TRACE(p.x);
        EXPECT_EQ(at(fb, p.x - 1, p.y - 1), black);
        EXPECT_EQ(at(fb, p.x - 2 + p.w, p.last_row + 7), black);
        EXPECT_EQ(at(fb, p.x - 2, p.y + 3), grey);
        EXPECT_EQ(at(fb, p.x - 1 + p.w, p.y + 3), grey);
        EXPECT_EQ(at(fb, p.x + 3, p.y - 2), grey);
        EXPECT_EQ(at(fb, p.x + 3, p.last_row + 8), grey);
        for (int32_t y = p.y - 1; y <= p.last_row + 7; ++y)  // no backdrop between the lines
            EXPECT_NE(at(fb, p.x - 1, y), grey) << y;
    }
}

TEST(SideOnPickups, CoinsOfTheSceneOnlyFacingTheViewer) {
    RenderSnapshot snapshot = arrival(5, 2.0f);
    snapshot.floor_objects.clear();
    ASSERT_EQ(snapshot.coins.size(), 30u);  // every scene's coin, drawn only in its own scene
    Framebuffer fb;
    draw_side_on_pickups(fb, snapshot);
    // Scene 5's coin lies at x 14.0 on the ledge at 2.4: (282, 144), drawn 7 rows up.
    EXPECT_EQ(at(fb, 282, 131), yellow);
    EXPECT_EQ(at(fb, 282, 143), yellow);
    EXPECT_EQ(at(fb, 278, 137), yellow);
    EXPECT_EQ(at(fb, 279, 137), yellow);
    EXPECT_EQ(at(fb, 280, 137), black);
    EXPECT_EQ(at(fb, 282, 133), black);
    for (const auto& [x, y] : lit(fb)) {
        EXPECT_TRUE(x >= 278 && x <= 286 && y >= 131 && y <= 143) << x << "," << y;
    }
}

TEST(SideOnPickups, ObjectsOnALedgeAreAnchoredFourRowsAboveIt) {
    RenderSnapshot snapshot = arrival(5, 2.0f);
    snapshot.coins.clear();
    snapshot.floor_objects = {
        {.room = 5, .pos = {14.5f, 2.4f, 6.0f}, .item = Item::Pearl},  // on the door's ledge
        {.room = 4, .pos = {14.5f, 0.0f, 6.0f}, .item = Item::Key},    // another scene's
    };
    Framebuffer fb;
    draw_side_on_pickups(fb, snapshot);
    Framebuffer icon;
    draw_item_icon(icon, Item::Pearl, 291, 140);  // row 196 - 52 = 144, four rows up
    ASSERT_FALSE(lit(icon).empty());
    EXPECT_EQ(fb.pixels, icon.pixels);
}

TEST(SideOnHints, RingsOverTheUnsolvedPuzzlesOfTheScene) {
    struct Ring {
        int32_t sx, sy;
    };
    struct Case {
        RoomId room;
        uint32_t flags;
        std::vector<Ring> rings;
    };
    // The mine fire's spot is the up door's threshold: its ring stands 36
    // rows higher, over the door's label.
    const ScreenPoint mine_door = door_place(4, Facing::Back);
    const Ring mine_fire{mine_door.x, mine_door.y - 36};
    const std::vector<Case> cases{
        {4, 0, {{192, 196}, mine_fire}},  // the cart's wheels and the mine fire
        {4, 1u << 1, {mine_fire}},        // oiled
        {4, 1u << 1 | 1u << 25, {}},      // and quenched
        {23, 0, {{273, 117}}},            // Quimby, on the top ledge
        {23, 1u << 17, {}},
        {27, 0, {{273, 117}}},  // the beacon, its drive not yet repaired
        {28, 0, {{192, 196}}},  // the stair gate on the floor
        {5, 0, {}},
        {21, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.room);
        Framebuffer fb;
        draw_side_on_hints(fb, arrival(c.room, 2.0f, c.flags));
        for (const Ring& ring : c.rings) {
            const int32_t sx = ring.sx, sy = ring.sy;
            EXPECT_EQ(at(fb, sx, sy - 26), yellow);
            EXPECT_EQ(at(fb, sx - 8, sy - 17), yellow);
            EXPECT_EQ(at(fb, sx + 7, sy - 17), yellow);
            EXPECT_EQ(at(fb, sx - 6, sy - 17), black);
            EXPECT_EQ(at(fb, sx, sy - 10), black);
            // The hook: seven rows up from the centre, three right, one down.
            for (int32_t y = sy - 23; y <= sy - 17; ++y) EXPECT_EQ(at(fb, sx, y), white);
            for (int32_t x = sx + 1; x <= sx + 3; ++x) EXPECT_EQ(at(fb, x, sy - 17), white);
            EXPECT_EQ(at(fb, sx + 4, sy - 16), white);
            EXPECT_EQ(at(fb, sx + 4, sy - 17), black);
            expect_text(fb, "?", sx - 2, sy - 34, white);
        }
        if (c.rings.empty()) {
            EXPECT_TRUE(lit(fb).empty());
        }
    }
}

// Whole scenes: the story changes the mine, the hero stands in front of the
// doors, and the caption is painted over everything.
TEST(SideOnScene, TheMineCartRollsAndTheShutterOpens) {
    struct Case {
        bool cart_moved;
        bool fire_out;
        int32_t cart_x;
    };
    for (const Case c : {Case{false, false, 179}, Case{true, false, 233}, Case{true, true, 233}}) {
        SCOPED_TRACE(c.cart_x);
        // At 6 s the floor patroller is at the far left of its beat, clear of the cart.
        RenderSnapshot snapshot = arrival(4, 6.0f, c.fire_out ? 1u << 25 : 0u);
        snapshot.cart_moved = c.cart_moved;
        Framebuffer fb;
        FrameMemory memory;
        draw_side_on_scene(fb, memory, snapshot);
        EXPECT_EQ(at(fb, c.cart_x, 180), red);
        EXPECT_EQ(at(fb, c.cart_x + 25, 191), red);
        EXPECT_EQ(at(fb, c.cart_x + 4, 193), white);  // the wheels
        EXPECT_EQ(at(fb, c.cart_x + 22, 196), white);
        const int32_t other = c.cart_moved ? 181 : 235;
        EXPECT_NE(at(fb, other, 189), red);
        for (const int32_t column : {322, 326, 330, 334}) {
            EXPECT_EQ(at(fb, column, 150), c.fire_out ? black : grey) << column;
            EXPECT_EQ(at(fb, column, 195), c.fire_out ? black : grey) << column;
        }
        EXPECT_EQ(at(fb, 324, 150), black);
    }
}

TEST(SideOnScene, TheHeroStandsInFrontOfTheDoor) {
    RenderSnapshot snapshot = arrival(21, 2.0f);
    const std::optional<Door> down = find_door(21, Facing::Front);
    ASSERT_TRUE(down.has_value());
    snapshot.hero.pos = {down->x, down->y, 6.0f};  // on the down door
    const ScreenPoint door = door_place(21, Facing::Front);
    Framebuffer scene;
    FrameMemory memory;
    draw_side_on_scene(scene, memory, snapshot);
    Framebuffer hero;
    draw_hero(hero, snapshot, door.x, door.y);
    std::size_t over_the_frame = 0;
    for (int32_t y = door.y - 24; y < door.y; ++y) {
        for (int32_t x = door.x - 12; x < door.x + 12; ++x) {
            if (at(hero, x, y) != white) continue;
            EXPECT_EQ(at(scene, x, y), white) << x << "," << y;
            if (x <= door.x - 6 || x >= door.x + 6) ++over_the_frame;  // the frame's cyan sides
        }
    }
    EXPECT_GT(over_the_frame, 0u);
}

TEST(SideOnScene, TheCaptionIsPaintedLast) {
    // The caption stands on the message band, one even black strip over the
    // floor's lower courses from wall to wall, and nothing else shows there.
    const ScreenBand band = message_band;
    for (const RoomId room : {4, 5, 21, 23, 27, 28}) {
        SCOPED_TRACE(room);
        RenderSnapshot snapshot = arrival(room, 2.0f);
        snapshot.hero.pos = {3.0f, -0.8f, 6.0f};  // the hero drawn down into the caption's rows
        Framebuffer fb;
        FrameMemory memory;
        draw_side_on_scene(fb, memory, snapshot);
        draw_side_on_marks(fb, snapshot);
        Framebuffer hero;  // what the caption has to cover
        draw_hero(hero, snapshot, 84, 213);
        bool under = false;
        for (int32_t y = 204; y < 215; ++y)
            for (int32_t x = 12; x < 189; ++x) under = under || at(hero, x, y) == white;
        ASSERT_TRUE(under);
        Framebuffer caption;
        draw_text(caption, "CLASSIC 2D / UP-DOWN AT DOORS", 14, 206, cyan);
        for (int32_t y = band.y; y < band.y + band.h; ++y)
            for (int32_t x = band.x; x < band.x + band.w; ++x)
                ASSERT_EQ(at(fb, x, y), at(caption, x, y)) << x << ", " << y;
    }
}

// The banner over a side-on scene as the hero rises after a lost shell, and
// the one after his last shell, leave the caption and the row of the scene
// over it as they are without the banner: it neither covers the caption nor
// touches it.
TEST(SideOnScene, TheRespawnBannerStandsClearOfTheCaption) {
    const ScreenBand band = message_band;
    for (RoomId room = 0; room < room_count; ++room) {
        if (!is_side_on(room)) continue;
        for (const uint32_t shells : {3u, 1u}) {
            SCOPED_TRACE(std::to_string(room) + ", " + std::to_string(shells) + " shells");
            Game game;
            warp_to_room(game, room);
            game.message_timer = 0.0f;
            game.shells = shells;
            kill(game, DeathCause::Creature);
            Game rising;  // the last moment of the rise: the scene wholly back
            while (game.life != LifeState::Alive) {
                if (game.life == LifeState::Rising) rising = game;
                tick(game, Actions{});
            }
            ASSERT_EQ(rising.life, LifeState::Rising);
            rising.message_timer = 0.0f;
            Game risen = rising;
            risen.life = LifeState::Alive;
            Framebuffer with_banner, without;
            FrameMemory memory, other_memory;
            draw_play_frame(with_banner, memory, rising);
            draw_play_frame(without, other_memory, risen);
            ASSERT_NE(with_banner.pixels, without.pixels);  // the banner is up
            for (int32_t y = band.y - 1; y < band.y + band.h; ++y)
                for (int32_t x = band.x; x < band.x + band.w; ++x)
                    ASSERT_EQ(at(with_banner, x, y), at(without, x, y)) << x << ", " << y;
        }
    }
}

}  // namespace
}  // namespace pelko
