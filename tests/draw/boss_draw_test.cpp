// SPDX-License-Identifier: MIT
// The belfry duel's drawing on staged boss records: the runes and their lure
// gauge, the target mark, the shock ring, the floor wave, Vorn in every phase
// and the duel bar with the bolt. The canvas starts green so that black
// drawing shows.
#include <gtest/gtest.h>

#include <array>
#include <span>
#include <string>

#include "draw/boss_draw.hpp"
#include "raster/font.hpp"
#include "raster/primitives.hpp"
#include "support/pixel_hash.hpp"
#include "support/raster_probe.hpp"

namespace pelko {
namespace {

using test::at;

// Tests read "nothing was drawn here" as "the pixel still equals this fill", so every expectation
// of ground means untouched canvas.
constexpr uint32_t ground = 0x00CD00;  // never drawn by the duel
constexpr uint32_t black = 0x000000;
constexpr uint32_t white = 0xFFFFFF;
constexpr uint32_t yellow = 0xFFFF00;
constexpr uint32_t cyan = 0x00FFFF;
constexpr uint32_t magenta = 0xFF00FF;
constexpr uint32_t red = 0xFF0000;

// Screen centres of the three runes: (4.5, 5.5), (13.5, 7.5) and (7.0, 2.5) projected.
constexpr std::array<std::array<int32_t, 2>, 3> rune_at{{{122, 148}, {276, 164}, {147, 124}}};

// Only the colours are refilled. Depth and the other framebuffer fields keep the values a fresh
// Framebuffer starts with, which the depth-test cases rely on until they overwrite depth
// themselves.
Framebuffer canvas() {
    Framebuffer fb;
    std::fill(fb.pixels.begin(), fb.pixels.end(), ground);
    return fb;
}

// Builds a belfry (room 29) state. The bolt target is always the first rune, whose projection is
// rune_at[0] = (122, 148), so target-related pixels in the floor and bar tests are all around that
// point. Rings, ticks and clock default to zero.
RenderSnapshot belfry(BossPhase phase, uint8_t rings = 0, uint16_t ticks = 0, float clock = 0.0f) {
    RenderSnapshot s;
    s.room = 29;
    s.clock = clock;
    s.boss.phase = phase;
    s.boss.rings = rings;
    s.boss.ticks = ticks;
    s.boss.target = {4.5f, 0.0f, 5.5f};  // the first rune
    return s;
}

// Draws in the order a duel frame needs: floor markings first, then Vorn with a caller depth of
// 3.05 so he takes part in the depth test, then the bar with no caller depth, as the bar tests
// draw it. draw_depth is reset because it stays on the framebuffer after draw_wizard returns.
void draw_all(Framebuffer& fb, const RenderSnapshot& s) {
    draw_boss_floor(fb, s);
    fb.draw_depth = 3.05f;
    draw_wizard(fb, s);
    fb.draw_depth.reset();
    draw_boss_bar(fb, s);
}

// Both corners are inclusive. Counting (0, 0) to (383, 255) covers every pixel, which is why those
// counts are compared with screen_pixels.
std::size_t count(const Framebuffer& fb, uint32_t colour, int x0, int y0, int x1, int y1) {
    std::size_t n = 0;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) n += at(fb, x, y) == colour;
    return n;
}

// Rooms other than 29 must leave the whole canvas as ground, even with a Strike state that would
// otherwise draw a bolt, a target mark and a bar.
TEST(BossDrawing, NothingOutsideTheBelfry) {
    for (const RoomId room : {RoomId{0}, RoomId{26}, RoomId{27}, RoomId{28}}) {
        SCOPED_TRACE(room);
        RenderSnapshot s = belfry(BossPhase::Strike, 1, 20);
        s.room = room;
        Framebuffer fb = canvas();
        draw_all(fb, s);
        EXPECT_EQ(count(fb, ground, 0, 0, 383, 255), std::size_t{screen_pixels});
    }
}

// The table fits one rule: runes with an index below rings are cyan, and the rune whose index
// equals rings is yellow while the duel is running. All other runes are magenta, including every
// rune in Dormant, and in Done when rings is 0.
TEST(BossFloor, RuneColoursFollowTheRings) {
    struct Case {
        BossPhase phase;
        uint8_t rings;
        std::array<uint32_t, 3> colours;
    };
    const std::array cases{
        Case{BossPhase::Dormant, 0, {magenta, magenta, magenta}},
        Case{BossPhase::Seek, 0, {yellow, magenta, magenta}},
        Case{BossPhase::Open, 1, {cyan, yellow, magenta}},
        Case{BossPhase::Stagger, 2, {cyan, cyan, yellow}},
        Case{BossPhase::Vanish, 3, {cyan, cyan, cyan}},
        Case{BossPhase::Done, 3, {cyan, cyan, cyan}},
        Case{BossPhase::Done, 0, {magenta, magenta, magenta}},
    };
    for (const Case& c : cases) {
        // Phase times ten plus rings gives each case its own trace while rings stays below ten.
        SCOPED_TRACE(static_cast<int>(c.phase) * 10 + c.rings);
        Framebuffer fb = canvas();
        draw_boss_floor(fb, belfry(c.phase, c.rings));
        // For each rune: a ring pixel six rows above its centre, a digit pixel three rows above,
        // and the black diamond six columns right. These show the colour is applied to the ring
        // and the digit but never to the diamond.
        for (int k = 0; k < 3; ++k) {
            const auto [sx, sy] = rune_at[k];
            EXPECT_EQ(at(fb, sx, sy - 6), c.colours[k]) << "ring top of rune " << k + 1;
            EXPECT_EQ(at(fb, sx, sy - 3), c.colours[k]) << "number of rune " << k + 1;
            EXPECT_EQ(at(fb, sx + 6, sy), black) << "diamond of rune " << k + 1;
        }
    }
}

// Rune 3 in Dormant is all magenta. The 33×15 box centred on it holds exactly its 56 ring pixels
// and the 15 pixels of the digit 3.
TEST(BossFloor, RuneRingAndNumberPixels) {
    Framebuffer fb = canvas();
    draw_boss_floor(fb, belfry(BossPhase::Dormant));
    const auto [sx, sy] = rune_at[2];
    // 56 ring pixels and the 15 of the digit 3.
    EXPECT_EQ(count(fb, magenta, sx - 16, sy - 7, sx + 16, sy + 7), 71u);
    for (const auto& [dx, dy] : std::array<std::array<int, 2>, 6>{
             {{-14, 0}, {14, 0}, {13, 0}, {12, 0}, {-13, 1}, {11, 1}}}) {
        EXPECT_EQ(at(fb, sx + dx, sy + dy), magenta) << dx << "," << dy;
    }
    // The arc is asymmetric: at one row below centre it reaches +11 on the right but −13 on the
    // left, so +12 is already diamond black.
    EXPECT_EQ(at(fb, sx + 12, sy + 1), black);  // the lower arc stops at +11
    EXPECT_EQ(at(fb, sx, sy + 6), magenta);
    // The black diamond: its corners, less the bottom one, where its edges only end.
    EXPECT_EQ(at(fb, sx - 16, sy), black);
    EXPECT_EQ(at(fb, sx + 16, sy), black);
    EXPECT_EQ(at(fb, sx, sy - 7), black);
    // The diamond spans columns sx−16 to sx+16. Its bottom corner is not filled, so row sy+7 stays
    // ground while the top corner at sy−7 is black.
    EXPECT_EQ(at(fb, sx, sy + 7), ground);
    EXPECT_EQ(at(fb, sx - 17, sy), ground);
}

// The cases fit a fill of ticks × 24 / 60 truncated over a 24-pixel track. For example, 30 ticks
// gives 12, 59 ticks gives 23.6 → 23, and 60 gives the full 24. The track lies on rows sy+9 and
// sy+10, columns sx−12 to sx+11, with the unfilled part black.
TEST(BossFloor, LureGaugeFillsUnderTheActiveRune) {
    struct Case {
        uint8_t rings;
        uint16_t ticks;
        int yellow_pixels;  // per row
    };
    for (const Case& c : {Case{0, 0, 0}, Case{0, 30, 12}, Case{0, 59, 23}, Case{1, 60, 24}}) {
        SCOPED_TRACE(c.ticks);
        Framebuffer fb = canvas();
        draw_boss_floor(fb, belfry(BossPhase::Seek, c.rings, c.ticks));
        // The gauge sits under the rune whose index equals rings. That is why rings here must stay
        // below three.
        const auto [sx, sy] = rune_at[c.rings];
        for (int y : {sy + 9, sy + 10}) {
            for (int x = sx - 12; x < sx + 12; ++x) {
                ASSERT_EQ(at(fb, x, y), x < sx - 12 + c.yellow_pixels ? yellow : black) << x;
            }
            // One column past the track and one row below it must be ground. This bounds the gauge
            // to exactly 24 × 2 pixels.
            EXPECT_EQ(at(fb, sx + 12, y), ground);
        }
        EXPECT_EQ(at(fb, sx, sy + 11), ground);
    }
    // (110, 157) is the gauge's first pixel under rune 1 (122 − 12, 148 + 9). In Aim it must be
    // ground even with 30 ticks.
    Framebuffer aim = canvas();
    draw_boss_floor(aim, belfry(BossPhase::Aim, 0, 30));
    EXPECT_EQ(at(aim, 110, 157), ground);  // no gauge once the bolt is locked
}

// Only Aim and Strike draw the mark. It is a red X whose arms end at (122 ± 17, 148 ± 7), white at
// the centre, and inside a black oval.
TEST(BossFloor, TargetMarkOnlyWhileTheBoltIsLockedOrFalling) {
    for (const BossPhase phase :
         {BossPhase::Seek, BossPhase::Aim, BossPhase::Strike, BossPhase::Wave}) {
        SCOPED_TRACE(static_cast<int>(phase));
        const bool marked = phase == BossPhase::Aim || phase == BossPhase::Strike;
        Framebuffer fb = canvas();
        draw_boss_floor(fb, belfry(phase, 0, 10));
        // The red X from corner to corner of the oval around (122, 148).
        for (const auto& [x, y] :
             std::array<std::array<int, 2>, 4>{{{105, 141}, {139, 141}, {105, 155}, {139, 155}}}) {
            EXPECT_EQ(at(fb, x, y) == red, marked) << x << "," << y;
        }
        EXPECT_EQ(at(fb, 122, 148) == white, marked);
        EXPECT_EQ(at(fb, 125, 148) == white, marked);
        // Column 105 is sx − 17, which the rune alone leaves as ground (see the diamond test).
        // Black there can therefore only come from the oval.
        EXPECT_EQ(at(fb, 105, 148) == black, marked);  // the oval reaches past the rune
        EXPECT_EQ(at(fb, 140, 148) == black, marked);
    }
}

// The cases fit a ring centred on (194, 147) whose rightmost point is ticks mod 100 pixels out.
// For example, 99 ticks reaches column 293, and Vanish at 164 ticks gives 64, so column 258.
TEST(BossFloor, ShockRingSpreadsFromUnderTheBellOverTheFloorOnly) {
    struct Case {
        BossPhase phase;
        uint16_t ticks;
        std::array<int, 2> on;   // a point of the ring
        std::array<int, 2> off;  // where it would be, were it not off the floor
    };
    const std::array cases{
        Case{BossPhase::Stagger, 0, {194, 147}, {0, 0}},    // radius 0: one point
        Case{BossPhase::Stagger, 100, {194, 147}, {0, 0}},  // restarts every 100 ticks
        Case{BossPhase::Stagger, 99, {293, 147}, {225, 197}},
        Case{BossPhase::Vanish, 164, {258, 147}, {0, 0}},
    };
    // Every case uses rings 1. The "off" point must differ from cyan, showing the ring is not
    // drawn where it would leave the floor.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ticks);
        Framebuffer fb = canvas();
        draw_boss_floor(fb, belfry(c.phase, 1, c.ticks));
        EXPECT_EQ(at(fb, c.on[0], c.on[1]), cyan);
        EXPECT_NE(at(fb, c.off[0], c.off[1]), cyan);
        // At radius 0 the ring collapses to one pixel. The box around the bell holds no rune
        // pixels, so exactly one cyan pixel is expected.
        if (c.ticks % 100 == 0) {
            EXPECT_EQ(count(fb, cyan, 165, 132, 255, 200), 1u);  // clear of the runes
        }
    }
    // Open with 64 ticks draws no ring at all. The ring belongs to Stagger and Vanish only.
    Framebuffer open = canvas();
    draw_boss_floor(open, belfry(BossPhase::Open, 1, 64));
    EXPECT_EQ(count(open, cyan, 165, 132, 255, 200), 0u);
}

// The cases place the foot at row 104 with 0 ticks and row 144 with 180 ticks. The crest sits 12
// rows above the foot at 180 ticks and 11 rows above it at 0 ticks.
TEST(BossFloor, WaveCrestAndFoot) {
    {
        // Halfway: depth 5, foot on row 144, crest on row 132, starting at column 48.
        Framebuffer fb = canvas();
        draw_boss_floor(fb, belfry(BossPhase::Wave, 0, 180));
        EXPECT_EQ(at(fb, 49, 144), black);
        EXPECT_EQ(at(fb, 336, 144), black);
        EXPECT_EQ(at(fb, 337, 144), ground);
        EXPECT_EQ(at(fb, 53, 132), white);
        EXPECT_EQ(at(fb, 57, 132), magenta);
        for (const auto& [x, y] : std::array<std::array<int, 2>, 8>{{{48, 132},
                                                                     {60, 132},
                                                                     {60, 133},
                                                                     {60, 134},
                                                                     {61, 135},
                                                                     {61, 137},
                                                                     {62, 138},
                                                                     {324, 132}}}) {
            EXPECT_EQ(at(fb, x, y), cyan) << x << "," << y;
        }
        EXPECT_EQ(at(fb, 62, 139), ground);

        // It stands at its own depth: a pillar face behind it (z 3.3) leaves
        // it alone, Pelko in front of it (z 6) covers it.
        EXPECT_FALSE(fb.draw_depth.has_value());
        // The wave writes its own depth, 5.0 at halfway. Later plots compare against it instead of
        // passing through.
        EXPECT_EQ(fb.depth[132 * screen_width + 53], 5.0f);
        // A larger depth value is nearer here. Plotting at 3.3 (less than 5) keeps the crest, and
        // 6.0 (greater than 5) overwrites it.
        fb.draw_depth = 3.3f;
        plot(fb, 53, 132, 0x0000CD);
        EXPECT_EQ(at(fb, 53, 132), white);
        fb.draw_depth = 6.0f;
        plot(fb, 53, 132, 0x0000CD);
        EXPECT_EQ(at(fb, 53, 132), 0x0000CDu);
    }
    {
        // At the back wall the crest truncates toward zero: row 104 - 11.
        Framebuffer fb = canvas();
        draw_boss_floor(fb, belfry(BossPhase::Wave, 0, 0));
        EXPECT_EQ(at(fb, 23, 104), black);
        EXPECT_EQ(at(fb, 23, 93), cyan);
        EXPECT_EQ(at(fb, 24, 93), magenta);
        EXPECT_EQ(at(fb, 24, 92), ground);
    }
}

// Casts each value from 0 to 8 to BossPhase. The shadow pixels checked are the same in every
// phase, so nothing about the shadow depends on phase, rings or ticks.
TEST(BossFloor, ShadowInEveryPhase) {
    for (uint8_t p = 0; p <= 8; ++p) {
        SCOPED_TRACE(int{p});
        Framebuffer fb = canvas();
        draw_boss_floor(fb, belfry(static_cast<BossPhase>(p), 0, 0));
        EXPECT_EQ(at(fb, 161, 128), black);
        EXPECT_EQ(at(fb, 182, 123), black);
        EXPECT_EQ(at(fb, 160, 128), ground);
        // Row 128 from column 164 to 200 holds exactly ten cyan pixels, whatever the phase.
        EXPECT_EQ(count(fb, cyan, 164, 128, 200, 128), 10u);
        EXPECT_EQ(at(fb, 166, 128), black);
    }
}

// ---- Vorn ----

TEST(Wizard, HoversOnePixelEveryTwoFifthsOfASecond) {
    struct Case {
        float clock;
        int32_t hem;
    };
    // The hem steps 120, 121, 122, 121 every 0.4 s, so the cycle is 1.6 s. A clock just below zero
    // gives 121, the same as the cycle's last quarter, so negative clocks wrap instead of
    // clamping.
    const std::array cases{Case{0.0f, 120},  Case{0.39f, 120}, Case{0.41f, 121}, Case{0.81f, 122},
                           Case{1.19f, 122}, Case{1.21f, 121}, Case{1.61f, 120}, Case{-0.01f, 121}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clock);
        Framebuffer fb = canvas();
        draw_wizard(fb, belfry(BossPhase::Seek, 0, 0, c.clock));
        // The staff's foot is four rows above the hem and the row below it is empty. Finding the
        // foot locates the hem without reading the robe.
        EXPECT_EQ(at(fb, 210, c.hem - 4), yellow);  // foot of the staff
        EXPECT_EQ(at(fb, 210, c.hem - 3), ground);
    }
}

// The balls at 165, 180 and 199 stand for wards left. A ball whose index is below rings is gone,
// leaving ground or other black drawing but never yellow. Open and Stagger show neither balls nor
// bubble, whatever rings is.
TEST(Wizard, WardBubbleAndOneBallPerWardLeft) {
    struct Case {
        BossPhase phase;
        uint8_t rings;
        std::array<uint32_t, 3> balls;  // at (165, 72), (180, 72), (199, 72)
        bool bubble;
    };
    const std::array cases{
        Case{BossPhase::Dormant, 0, {yellow, yellow, yellow}, true},
        Case{BossPhase::Seek, 1, {ground, yellow, yellow}, true},
        Case{BossPhase::Wave, 2, {ground, black, yellow}, true},
        Case{BossPhase::Aim, 3, {ground, black, ground}, true},
        Case{BossPhase::Open, 0, {ground, ground, ground}, false},
        Case{BossPhase::Stagger, 1, {ground, ground, ground}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.phase));
        Framebuffer fb = canvas();
        draw_wizard(fb, belfry(c.phase, c.rings));
        EXPECT_EQ(at(fb, 165, 72), c.balls[0]);
        EXPECT_EQ(at(fb, 180, 72), c.balls[1]);
        EXPECT_EQ(at(fb, 199, 72), c.balls[2]);
        EXPECT_EQ(at(fb, 156, 98), c.bubble ? magenta : ground);
        EXPECT_EQ(at(fb, 157, 98), c.bubble ? magenta : ground);
        EXPECT_EQ(at(fb, 158, 98), c.bubble ? black : ground);
    }
}

// In Stagger the robe alternates white for 0.08 s and magenta for 0.08 s: 0.0 and 0.05 are white,
// 0.09 and 0.13 magenta, and 0.17 white again. Both arms are raised in Stagger only, and the orb
// turns yellow in Aim only.
TEST(Wizard, RobeArmsAndOrbByPhase) {
    struct Case {
        BossPhase phase;
        float clock;
        uint32_t robe;
        bool arms_up;
        uint32_t orb;
    };
    const std::array cases{
        Case{BossPhase::Seek, 0.0f, magenta, false, cyan},
        Case{BossPhase::Aim, 0.0f, magenta, false, yellow},
        Case{BossPhase::Open, 0.0f, magenta, false, cyan},
        Case{BossPhase::Stagger, 0.0f, white, true, cyan},  // flashes at 6.25 Hz
        Case{BossPhase::Stagger, 0.05f, white, true, cyan},
        Case{BossPhase::Stagger, 0.09f, magenta, true, cyan},
        Case{BossPhase::Stagger, 0.13f, magenta, true, cyan},
        Case{BossPhase::Stagger, 0.17f, white, true, cyan},
    };
    for (const Case& c : cases) {
        // Phase times 100 plus the clock in hundredths keeps each case's trace distinct.
        SCOPED_TRACE(static_cast<int>(c.phase) * 100 + static_cast<int>(c.clock * 100));
        Framebuffer fb = canvas();
        draw_wizard(fb, belfry(c.phase, 1, 0, c.clock));
        EXPECT_EQ(at(fb, 182, 115), c.robe);
        EXPECT_EQ(at(fb, 166, 89) == c.robe, c.arms_up);    // raised left arm
        EXPECT_EQ(at(fb, 198, 89) == c.robe, c.arms_up);    // and its mirror
        EXPECT_EQ(at(fb, 172, 85) == white, c.arms_up);     // a hand at his ear
        EXPECT_EQ(at(fb, 195, 97) == magenta, !c.arms_up);  // the arm to the staff
        EXPECT_EQ(at(fb, 209, 92) == magenta, !c.arms_up);
        EXPECT_EQ(at(fb, 210, 74), c.orb);
        EXPECT_EQ(at(fb, 209, 72), white);
        EXPECT_EQ(at(fb, 178, 85), red);  // eyes
        EXPECT_EQ(at(fb, 186, 85), red);
    }
}

// The left fold moves one column outward every five rows, ending with a single row at 170. The
// right fold does so after five rows and then every four, ending at 192. Both folds step out only
// on the hem's last row.
TEST(Wizard, FoldLinesLeanOutTowardsTheHem) {
    Framebuffer fb = canvas();
    draw_wizard(fb, belfry(BossPhase::Open));  // hem on row 120
    // The left fold runs from column 174 at row 98 to 170 at row 119; the
    // right one from 187 to 192, four or five rows per column.
    struct Run {
        int32_t column, first_row, last_row;
    };
    const std::array left{Run{174, 98, 103}, Run{173, 104, 108}, Run{172, 109, 113},
                          Run{171, 114, 118}, Run{170, 119, 119}};
    const std::array right{Run{187, 98, 102},  Run{188, 103, 106}, Run{189, 107, 110},
                           Run{190, 111, 114}, Run{191, 115, 118}, Run{192, 119, 119}};
    for (const auto& runs : {std::span<const Run>(left), std::span<const Run>(right)}) {
        for (const Run& r : runs) {
            for (int32_t y = r.first_row; y <= r.last_row; ++y) {
                EXPECT_EQ(at(fb, r.column, y), black) << r.column << "," << y;
            }
        }
    }
    // One row above the hem, the outermost fold columns are still robe colour. This shows the
    // final step happens on row 119 alone.
    EXPECT_EQ(at(fb, 192, 118), magenta);
    EXPECT_EQ(at(fb, 170, 118), magenta);
}

// In Vanish, ticks set both the spark spiral's radius and the ghost's life. The ghost shows up to
// 160 ticks and is gone at 161.
TEST(Wizard, VanishesInASpiralAndAFadingGhost) {
    {
        // Radius 0: every spark on (182, 100); the dithered figure covers only even pixels.
        Framebuffer fb = canvas();
        draw_wizard(fb, belfry(BossPhase::Vanish, 3, 0));
        // The ghost is drawn dithered, yet the dither flag must be off again once draw_wizard
        // returns.
        EXPECT_FALSE(fb.dither);
        // With radius 0, all sparks sit on (182, 100). The ghost covers only pixels where x + y is
        // even, so the odd neighbour (183, 100) shows the last spark drawn.
        EXPECT_EQ(at(fb, 182, 100), white);    // beard, (x + y) even
        EXPECT_EQ(at(fb, 183, 100), magenta);  // the last spark shows through
        EXPECT_EQ(at(fb, 180, 88), white);     // face
        EXPECT_EQ(at(fb, 181, 88), ground);
    }
    {
        Framebuffer fb = canvas();
        draw_wizard(fb, belfry(BossPhase::Vanish, 3, 160));
        EXPECT_EQ(at(fb, 180, 88), white);  // still a ghost at 160 ticks
        EXPECT_EQ(at(fb, 214, 100), yellow);
    }
    {
        Framebuffer fb = canvas();
        draw_wizard(fb, belfry(BossPhase::Vanish, 3, 161));
        EXPECT_EQ(at(fb, 180, 88), ground);   // gone; only the sparks
        // At 161 ticks spark 0 is 32 columns right of 182. The sparks together leave exactly 96
        // yellow or magenta pixels on screen.
        EXPECT_EQ(at(fb, 214, 100), yellow);  // spark 0 at radius 32
        EXPECT_EQ(at(fb, 215, 101), yellow);
        EXPECT_EQ(at(fb, 212, 104), magenta);  // spark 1
        EXPECT_EQ(count(fb, yellow, 0, 0, 383, 255) + count(fb, magenta, 0, 0, 383, 255), 96u);
    }
    {
        Framebuffer fb = canvas();
        // Done draws nothing at all, not even sparks.
        draw_wizard(fb, belfry(BossPhase::Done, 3, 0));
        EXPECT_EQ(count(fb, ground, 0, 0, 383, 255), std::size_t{screen_pixels});
    }
}

TEST(Wizard, TakesPartInTheCallersDepthTest) {
    for (const BossPhase phase : {BossPhase::Seek, BossPhase::Vanish}) {
        Framebuffer fb = canvas();
        std::fill(fb.depth.begin(), fb.depth.end(), 4.0f);  // everything nearer than Vorn
        fb.draw_depth = 3.05f;
        draw_wizard(fb, belfry(phase));
        EXPECT_EQ(count(fb, ground, 0, 0, 383, 255), std::size_t{screen_pixels});
        EXPECT_EQ(fb.draw_depth, 3.05f);

        std::fill(fb.depth.begin(), fb.depth.end(), 3.0f);
        draw_wizard(fb, belfry(phase));
        EXPECT_EQ(at(fb, 180, 88), white);
        EXPECT_EQ(fb.depth[88 * screen_width + 180], 3.05f);
    }
}

// ---- The bar ----

struct BarCase {
    BossPhase phase;
    uint8_t rings;
    const char* wards;
    // The hint string and its left column; when the hint is null, nothing besides the wards text
    // is expected on the plate.
    const char* right;  // nullptr: nothing more
    int32_t right_x;
};

// Builds the expected bar from the same primitives, a black plate and text. It then compares rows
// 40 to 62 across the full width pixel for pixel. The wards count is 3 − rings, and Strike and
// Stagger share Seek's hint.
TEST(BossBar, WardsAndThePhaseHint) {
    const std::array cases{
        BarCase{BossPhase::Dormant, 0, "VORN  WARDS: 3", nullptr, 0},
        BarCase{BossPhase::Seek, 0, "VORN  WARDS: 3", "LURE / JUMP / RING", 241},
        BarCase{BossPhase::Aim, 0, "VORN  WARDS: 3", "DODGE!", 241},
        BarCase{BossPhase::Strike, 1, "VORN  WARDS: 2", "LURE / JUMP / RING", 241},
        BarCase{BossPhase::Wave, 1, "VORN  WARDS: 2", "JUMP THE WAVE!", 241},
        BarCase{BossPhase::Stagger, 2, "VORN  WARDS: 1", "LURE / JUMP / RING", 241},
        BarCase{BossPhase::Vanish, 3, "VORN  WARDS: 0", "SPELL BROKEN!", 241},
        BarCase{BossPhase::Done, 3, "VORN  WARDS: 0", nullptr, 0},
    };
    for (const BarCase& c : cases) {
        SCOPED_TRACE(c.wards + std::string(" ") + (c.right ? c.right : ""));
        Framebuffer fb = canvas();
        draw_boss_bar(fb, belfry(c.phase, c.rings, 0));
        Framebuffer expected = canvas();
        fill_rect(expected, 12, 44, 360, 15, black);  // up to the info bar, over the bell's crown
        draw_text(expected, c.wards, 17, 50, magenta);
        if (c.right) draw_text(expected, c.right, c.right_x, 50, yellow);
        for (int y = 40; y <= 62; ++y) {
            for (int x = 0; x < screen_width; ++x) {
                ASSERT_EQ(at(fb, x, y), at(expected, x, y)) << x << "," << y;
            }
        }
    }
}

// In Open the plate starts three rows lower and carries "RING BELL" and a 99×6 magenta gauge. The
// cyan inside fits 97 × (600 − ticks) / 600 truncated: 1 tick gives 96.8 → 96, and 300 ticks gives
// 48.5 → 48. At 599 ticks and beyond it is empty.
TEST(BossBar, TimeLeftToRingTheBell) {
    struct Case {
        uint16_t ticks;
        int cyan_width;
    };
    for (const Case& c : {Case{0, 97}, Case{1, 96}, Case{300, 48}, Case{599, 0}, Case{600, 0}}) {
        SCOPED_TRACE(c.ticks);
        Framebuffer fb = canvas();
        draw_boss_bar(fb, belfry(BossPhase::Open, 1, c.ticks));
        Framebuffer expected = canvas();
        fill_rect(expected, 12, 47, 360, 12, black);
        draw_text(expected, "VORN  WARDS: 2", 17, 50, magenta);
        draw_text(expected, "RING BELL", 194, 50, yellow);
        fill_rect(expected, 262, 50, 99, 6, magenta);
        fill_rect(expected, 263, 51, c.cyan_width, 4, cyan);
        for (int y = 47; y <= 58; ++y) {
            for (int x = 0; x < screen_width; ++x) {
                ASSERT_EQ(at(fb, x, y), at(expected, x, y)) << x << "," << y;
            }
        }
    }
}

// In Aim a "!" hangs above the target, with rows 109 to 113 filled, a gap on 114, and a dot on
// 115. Yellow guide dots run down columns 110 and 134, target ± 12, on rows 64, 70, … 130.
TEST(BossBar, AimMarkerOverTheTarget) {
    Framebuffer fb = canvas();
    draw_boss_bar(fb, belfry(BossPhase::Aim, 0, 50));
    // "!" at (120, 109): its column is x 122.
    for (int y : {109, 110, 111, 112, 113, 115}) EXPECT_EQ(at(fb, 122, y), yellow) << y;
    EXPECT_EQ(at(fb, 122, 114), ground);
    // Guides every 6 rows from row 64 while above row 136 (the target's row 148 less 12).
    for (int x : {110, 134}) {
        for (int y = 60; y < 150; ++y) {
            const bool dot = y >= 64 && y < 136 && (y - 64) % 6 == 0;
            EXPECT_EQ(at(fb, x, y) == yellow, dot) << x << "," << y;
        }
    }
    Framebuffer strike = canvas();
    draw_boss_bar(strike, belfry(BossPhase::Strike, 0, 50));
    // Strike draws no guides; it draws the bolt instead.
    EXPECT_EQ(at(strike, 110, 64), ground);
}

// The swing flips sign every four ticks: ticks 0 to 3 and 8 give −6, while 4 and 12 give +6. The
// bolt is a white line with yellow one column to its right, running from row 63 down to the target
// row 148 and no further.
TEST(BossBar, BoltZigzagsDownOntoTheTargetAndFlickers) {
    // Target (122, 148): bolt height 85, vertex rows 63 72 81 91 100 110 119 129 138 148.
    struct Case {
        uint16_t ticks;
        int32_t swing;
    };
    for (const Case& c : {Case{0, -6}, Case{3, -6}, Case{4, 6}, Case{12, 6}, Case{8, -6}}) {
        SCOPED_TRACE(c.ticks);
        Framebuffer fb = canvas();
        draw_boss_bar(fb, belfry(BossPhase::Strike, 0, c.ticks));
        EXPECT_EQ(at(fb, 122, 63), white);
        EXPECT_EQ(at(fb, 123, 63), yellow);
        // Each bend lies on the swing's side; the other side stays clear.
        for (const auto& [row, side] :
             std::array<std::array<int, 2>, 4>{{{72, 1}, {81, -1}, {129, 1}, {138, -1}}}) {
            // A bend pixel may land on the white core or on its yellow edge, so either colour
            // counts. The mirrored column must stay ground.
            const uint32_t bend = at(fb, 122 + side * c.swing, row);
            EXPECT_TRUE(bend == white || bend == yellow) << row;
            EXPECT_EQ(at(fb, 122 - side * c.swing, row), ground) << row;
        }
        EXPECT_EQ(at(fb, 122, 148), white);
        EXPECT_EQ(at(fb, 123, 148), yellow);
        EXPECT_EQ(at(fb, 122, 149), ground);
        EXPECT_EQ(count(fb, white, 0, 59, 383, 62), 0u);
    }
    // At 4 ticks Aim still shows no bolt, so the bolt is tied to Strike and not to the tick count.
    Framebuffer aim = canvas();
    draw_boss_bar(aim, belfry(BossPhase::Aim, 0, 4));
    EXPECT_EQ(at(aim, 122, 63), ground);
}

// Whole duel frames, looked at phase by phase: the floor markings, Vorn at
// depth 3.05 and the bar on a black screen.
TEST(BossGolden, OneFramePerPhase) {
    // Each hash pins a frame drawn by draw_all on a fresh Framebuffer, not on the green canvas.
    struct Case {
        BossPhase phase;
        uint8_t rings;
        uint16_t ticks;
        float clock;
        uint64_t hash;
    };
    const std::array cases{
        Case{BossPhase::Seek, 0, 37, 2.0f, 7457139635189671353u},
        Case{BossPhase::Aim, 0, 27, 2.6f, 16080598154491799927u},
        Case{BossPhase::Strike, 1, 9, 4.1f, 5545407401850565593u},
        Case{BossPhase::Wave, 1, 203, 5.3f, 13705499451766663704u},
        Case{BossPhase::Open, 2, 73, 6.0f, 11167210660942990725u},
        Case{BossPhase::Stagger, 1, 47, 7.1f, 2958463288162362880u},
        Case{BossPhase::Vanish, 3, 135, 9.0f, 16784101827004132250u},
        Case{BossPhase::Vanish, 3, 185, 9.5f, 16932649669640905442u},
    };
    for (const Case& c : cases) {
        // Vanish appears twice, so the tick count is part of the label to keep the two frames
        // apart.
        const std::string label = "phase-" + std::to_string(static_cast<int>(c.phase)) + "-tick-" +
                                  std::to_string(c.ticks);
        RenderSnapshot s = belfry(c.phase, c.rings, c.ticks, c.clock);
        // With rings 1 the target moves to the second rune, so the mark and bolt fall where that
        // rune is active.
        s.boss.target = c.rings == 1 ? Pos{13.5f, 0.0f, 7.5f} : Pos{4.5f, 0.0f, 5.5f};
        Framebuffer fb;
        draw_all(fb, s);
        EXPECT_TRUE(test::frame_is_golden(fb, c.hash, label));
    }
}

}  // namespace
}  // namespace pelko
