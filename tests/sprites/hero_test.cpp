// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <string_view>

#include "sim/game.hpp"
#include "sprites/hero.hpp"

namespace pelko {
namespace {

constexpr float pi = std::numbers::pi_v<float>;

// Compares the height and every cell, including the rows below the height, which the sheet keeps
// empty.
bool same(const HeroSprite& a, const HeroSprite& b) {
    return a.height == b.height && a.cells == b.cells;
}

HeroLook standing(Facing facing) {
    return HeroLook{.facing = facing, .on_ground = true};
}
// A step_dir equal to the facing marks a step in progress; without one select_hero_sprite ignores
// walk_frame, as StandingAndWalking shows.
HeroLook walking(Facing facing, uint8_t walk_frame) {
    return HeroLook{
        .facing = facing, .on_ground = true, .walk_frame = walk_frame, .step_dir = facing};
}
// With on_ground false the tumble angle picks the frame.
HeroLook airborne(Facing facing, float tumble) {
    return HeroLook{.facing = facing, .on_ground = false, .tumble = tumble};
}

TEST(HeroSheet, HeightsAndNothingBelowThem) {
    // One height per frame, hero_frame_count of them; frames 3 and 7 are the shortest at 14 rows.
    constexpr std::array<int, hero_frame_count> heights{
        21, 20, 18, 14, 18, 20, 18, 14, 17, 21, 21, 20, 21, 21, 21, 20, 21, 21, 21, 21,
        21, 21, 21, 20, 21, 18, 15, 20, 21, 20, 15, 20, 20, 15, 20, 21, 20, 15, 21};
    // Each frame is one height byte followed by 24 x 24 cells, 577 bytes, and 39 frames make 39 *
    // 577 = 22503.
    EXPECT_EQ(sizeof(hero_sheet()), 22503u);
    for (int f = 0; f < hero_frame_count; ++f) {
        SCOPED_TRACE(f);
        const HeroSprite sprite = hero_frame(f);
        EXPECT_EQ(sprite.height, heights[f]);
        // The height is byte 0 of the frame's record, ahead of its cells.
        EXPECT_EQ(hero_sheet()[f][0], heights[f]);
        bool top_drawn = false, bottom_drawn = false;
        for (int r = 0; r < sprite_size; ++r) {
            for (int c = 0; c < sprite_size; ++c) {
                const uint8_t cell = sprite.at(r, c);
                // No code lies above cell_body, so every cell is empty, outline or body.
                EXPECT_LE(cell, cell_body);
                if (r >= sprite.height) {
                    EXPECT_EQ(cell, cell_empty) << r << "," << c;
                }
                top_drawn |= r == 0 && cell != cell_empty;
                bottom_drawn |= r == sprite.height - 1 && cell != cell_empty;
            }
        }
        // A drawn top row and a drawn bottom row mean the height is tight: no blank rows at either
        // end of it.
        EXPECT_TRUE(top_drawn && bottom_drawn);
    }
}

TEST(HeroSheet, FrameZeroIsTheFrontView) {
    constexpr std::array<std::string_view, 21> rows{
        "000000000111110000000000", "000000001222221000000000", "000000012222222100000000",
        "000000122222222210000000", "000000122112112210000000", "000001221112111221000000",
        "000001221212121221000000", "000001221112111221000000", "001112222222222222111000",
        "112212222222222222122110", "222212221222221222122221", "222212222111112222122221",
        "222211222221222221122221", "111101222222222221011110", "000000112222222110000000",
        "000000001111111000000000", "000000011100011100000000", "000000122210122210000000",
        "000000121210121210000000", "000001212221212221000000", "000001222221222221000000",
    };
    const HeroSprite sprite = hero_frame(0);
    for (int r = 0; r < 21; ++r) {
        for (int c = 0; c < sprite_size; ++c) {
            // Each digit is the cell code itself, so '2' - '0' compares with 2.
            EXPECT_EQ(sprite.at(r, c), rows[r][c] - '0') << r << "," << c;
        }
    }
}

// Frame 5, the back of the egg upside down, has no face: below the feet (its
// top five rows) every outline cell lies on an edge, none inside the body.
TEST(HeroSheet, UpsideDownFrameIsFaceless) {
    const HeroSprite sprite = hero_frame(5);
    // Starting at row 5 skips the feet; the last row and outer columns are left out so every
    // tested cell has all four neighbours inside the grid.
    for (int r = 5; r + 1 < sprite.height; ++r) {
        for (int c = 1; c + 1 < sprite_size; ++c) {
            if (sprite.at(r, c) != cell_outline) continue;
            // An outline cell with body on all four sides is a mark inside the body, such as frame
            // 0's cell at row 10, column 8.
            const bool enclosed =
                sprite.at(r - 1, c) == cell_body && sprite.at(r + 1, c) == cell_body &&
                sprite.at(r, c - 1) == cell_body && sprite.at(r, c + 1) == cell_body;
            EXPECT_FALSE(enclosed) << r << "," << c;
        }
    }
}

TEST(TumbleEighth, ReducesAnyAngleIntoEighths) {
    struct Case {
        float tumble;
        int eighth;
    };
    // The cases show a reduction modulo 2 pi with negatives wrapping upward: -0.1 and even -1e-9
    // fall in eighth 7, and 40 pi + 3 pi / 4 + 0.01 reduces to eighth 3.
    constexpr std::array<Case, 9> cases{{
        {0.0f, 0},
        {2.0f * pi - 0.0001f, 7},
        {-0.1f, 7},
        {pi / 4.0f + 0.001f, 1},
        {pi + 0.001f, 4},
        {2.0f * pi + 0.001f, 0},
        {-pi + 0.001f, 4},
        {-1e-9f, 7},
        {40.0f * pi + 3.0f * pi / 4.0f + 0.01f, 3},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tumble);
        EXPECT_EQ(tumble_eighth(c.tumble), c.eighth);
    }
    // An angle that is no number at all draws the upright eighth, in every direction.
    for (const float odd :
         {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
          -std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(odd);
        EXPECT_EQ(tumble_eighth(odd), 0);
        for (Facing facing : {Facing::Left, Facing::Right, Facing::Front, Facing::Back}) {
            // A positive height shows each facing still gets a real frame from eighth 0.
            EXPECT_GT(select_hero_sprite(airborne(facing, odd)).height, 0);
        }
    }
}

TEST(SelectHeroSprite, StandingAndWalking) {
    // Standing frames: front 0, left 9, right 17.
    EXPECT_TRUE(same(select_hero_sprite(standing(Facing::Front)), hero_frame(0)));
    EXPECT_TRUE(same(select_hero_sprite(standing(Facing::Left)), hero_frame(9)));
    EXPECT_TRUE(same(select_hero_sprite(standing(Facing::Right)), hero_frame(17)));
    // Without a step the walk frame is ignored.
    HeroLook still = standing(Facing::Right);
    still.walk_frame = 5;
    EXPECT_TRUE(same(select_hero_sprite(still), hero_frame(17)));
    for (uint8_t w = 0; w < 8; ++w) {
        SCOPED_TRACE(int(w));
        // Walking left uses frames 9 to 16 and right 17 to 24, one per walk frame.
        EXPECT_TRUE(same(select_hero_sprite(walking(Facing::Left, w)), hero_frame(9 + w)));
        EXPECT_TRUE(same(select_hero_sprite(walking(Facing::Right, w)), hero_frame(17 + w)));
        // Facing front the two front frames alternate; the feet step on top of that.
        const HeroSprite front = select_hero_sprite(walking(Facing::Front, w));
        // w % 2 picks frame 0 or 1 as the base, so walk frame 5 starts from frame 1.
        const HeroSprite base = hero_frame(w % 2);
        ASSERT_EQ(front.height, base.height);
        // The last five rows are left out because the stepping foot, shifted up a row, overwrites
        // row h - 5.
        for (int r = 0; r < base.height - 5; ++r) {
            for (int c = 0; c < sprite_size; ++c) EXPECT_EQ(front.at(r, c), base.at(r, c));
        }
    }
}

TEST(SelectHeroSprite, TumblingByEighth) {
    // Eighth 0 reuses the standing side frame; eighths 1 to 7 use 25 to 31 on the left and 32 to
    // 38 on the right.
    constexpr std::array<int, 8> left{9, 25, 26, 27, 28, 29, 30, 31};
    constexpr std::array<int, 8> right{17, 32, 33, 34, 35, 36, 37, 38};
    for (int e = 0; e < 8; ++e) {
        SCOPED_TRACE(e);
        // The 0.001 puts the angle just inside eighth e so rounding at the boundary cannot give e
        // - 1.
        const float tumble = float(e) * pi / 4.0f + 0.001f;
        EXPECT_TRUE(same(select_hero_sprite(airborne(Facing::Left, tumble)), hero_frame(left[e])));
        EXPECT_TRUE(
            same(select_hero_sprite(airborne(Facing::Right, tumble)), hero_frame(right[e])));
        // Facing front eighth e shows frame 1 + e, so frames 1 to 8.
        EXPECT_TRUE(same(select_hero_sprite(airborne(Facing::Front, tumble)), hero_frame(1 + e)));
        // Facing back runs the front frames the other way round: e = 0 uses frame 5, e = 1 frame
        // 4, e = 4 frame 1 and e = 5 frame (4 - 5 + 8) % 8 + 1 = 8.
        EXPECT_TRUE(same(select_hero_sprite(airborne(Facing::Back, tumble)),
                         half_turn(hero_frame(1 + (4 - e + 8) % 8))));
        // Rolling on the ground looks like tumbling.
        HeroLook rolling = standing(Facing::Right);
        rolling.rolling = true;
        rolling.tumble = tumble;
        EXPECT_TRUE(same(select_hero_sprite(rolling), hero_frame(right[e])));
    }
    // 2 pi - 0.0001 is eighth 7, the last front frame, 8.
    EXPECT_TRUE(
        same(select_hero_sprite(airborne(Facing::Front, 2.0f * pi - 0.0001f)), hero_frame(8)));
    // -0.1 wraps to eighth 7, the last left frame, 31.
    EXPECT_TRUE(same(select_hero_sprite(airborne(Facing::Left, -0.1f)), hero_frame(31)));
}

TEST(SelectHeroSprite, FacingBackShowsTheTurnedUpsideDownFrame) {
    const HeroSprite back = select_hero_sprite(standing(Facing::Back));
    // Frame 5 is 20 rows high, and the half-turn keeps the height.
    EXPECT_EQ(back.height, 20);
    EXPECT_TRUE(same(back, half_turn(hero_frame(5))));
    // The half-turn: row r, column c comes from row h - 1 - r, column 23 - c.
    const HeroSprite five = hero_frame(5);
    for (int r = 0; r < five.height; ++r) {
        for (int c = 0; c < sprite_size; ++c) {
            // For example the back's row 0, column 0 comes from frame 5's row 19, column 23.
            EXPECT_EQ(back.at(r, c), five.at(five.height - 1 - r, sprite_size - 1 - c));
        }
    }
    // Turning twice gives the frame back, so half_turn is its own inverse.
    EXPECT_TRUE(same(half_turn(back), five));
}

TEST(SelectHeroSprite, SteppingFeetOnlyFacingAlongDepthOnTheGround) {
    // Facing front, walk frame 0 (bit 1 clear): the left half of the last four rows rises a row.
    const HeroSprite base = hero_frame(0);
    const HeroSprite step = select_hero_sprite(walking(Facing::Front, 0));
    const int h = base.height;
    for (int c = 0; c < sprite_size; ++c) {
        SCOPED_TRACE(c);
        // Columns 12 to 23 keep their last four rows; columns 0 to 11 move them up one row and
        // leave the bottom row empty.
        if (c >= 12) {
            for (int r = h - 4; r < h; ++r) EXPECT_EQ(step.at(r, c), base.at(r, c));
        } else {
            // Reading row r - 1 of the stepped frame against row r of the base checks the one-row
            // shift: with h 21, base rows 17 to 20 reappear at rows 16 to 19.
            for (int r = h - 4; r < h; ++r) EXPECT_EQ(step.at(r - 1, c), base.at(r, c));
            EXPECT_EQ(step.at(h - 1, c), cell_empty);
        }
    }
    // Walk frame 2 (bit 1 set): the right half rises instead; frame 5 has bit 1 clear again.
    const HeroSprite other = select_hero_sprite(walking(Facing::Front, 2));
    for (int c = 12; c < sprite_size; ++c) EXPECT_EQ(other.at(h - 1, c), cell_empty);
    for (int c = 0; c < 12; ++c) EXPECT_EQ(other.at(h - 1, c), base.at(h - 1, c));
    // 5 % 2 = 1 picks frame 1 as the base, and 5 is binary 101 with bit 1 clear, so the left half
    // lifts.
    const HeroSprite fifth = select_hero_sprite(walking(Facing::Front, 5));
    const HeroSprite one = hero_frame(1);
    ASSERT_EQ(fifth.height, one.height);
    for (int c = 0; c < 12; ++c) EXPECT_EQ(fifth.at(one.height - 1, c), cell_empty);
    for (int c = 12; c < sprite_size; ++c) {
        EXPECT_EQ(fifth.at(one.height - 1, c), one.at(one.height - 1, c));
    }
    // Facing back the turned frame steps too: walk frame 1 (bit 1 clear) lifts
    // the left half of its last four rows, walk frame 2 the right half.
    const HeroSprite turned = half_turn(hero_frame(5));
    const int th = turned.height;
    // Both walk frames compare against the same turned frame: facing back the body does not
    // alternate, only its feet step.
    for (uint8_t frame : {uint8_t{1}, uint8_t{2}}) {
        SCOPED_TRACE(int(frame));
        const HeroSprite back_step = select_hero_sprite(walking(Facing::Back, frame));
        ASSERT_EQ(back_step.height, th);
        for (int c = 0; c < sprite_size; ++c) {
            SCOPED_TRACE(c);
            const bool lifted = frame == 1 ? c < 12 : c >= 12;
            // Rows above the last five match the turned frame whichever half steps.
            for (int r = 0; r < th - 5; ++r) EXPECT_EQ(back_step.at(r, c), turned.at(r, c));
            if (lifted) {
                for (int r = th - 4; r < th; ++r)
                    EXPECT_EQ(back_step.at(r - 1, c), turned.at(r, c));
                EXPECT_EQ(back_step.at(th - 1, c), cell_empty);
            } else {
                for (int r = th - 5; r < th; ++r) EXPECT_EQ(back_step.at(r, c), turned.at(r, c));
            }
        }
    }

    // Never sideways, never in the air, never while rolling.
    EXPECT_TRUE(same(select_hero_sprite(walking(Facing::Left, 3)), hero_frame(12)));
    HeroLook air = walking(Facing::Front, 2);
    air.on_ground = false;
    air.tumble = 0.3f;
    // Tumble 0.3 is below pi / 4, eighth 0, so facing front shows frame 1 unchanged: the air
    // frame, not a stepped one.
    EXPECT_TRUE(same(select_hero_sprite(air), hero_frame(1)));
    HeroLook roll = walking(Facing::Front, 2);
    roll.rolling = true;
    roll.tumble = 0.3f;
    // Rolling also takes the tumble frame, with no step.
    EXPECT_TRUE(same(select_hero_sprite(roll), hero_frame(1)));
}

TEST(HeroLookOfGame, ReadsTheHeroFields) {
    Game game;
    game.room = 14;
    game.hero.facing = Facing::Left;
    game.hero.tumble = 1.0f;
    game.hero.on_ground = false;
    game.hero.walk_frame = 3;
    game.clock = 2.5f;
    HeroLook look = hero_look(game);
    // hero_look copies the room, facing, tumble, on_ground, walk_frame and clock unchanged from
    // the game.
    EXPECT_EQ(look.room, 14u);
    EXPECT_FALSE(look.snorkel);
    EXPECT_EQ(look.facing, Facing::Left);
    EXPECT_FLOAT_EQ(look.tumble, 1.0f);
    EXPECT_FALSE(look.on_ground);
    EXPECT_EQ(look.walk_frame, 3);
    EXPECT_FLOAT_EQ(look.clock, 2.5f);
    // The default hero has no step direction, so walk_frame 3 alone would not lift a foot.
    EXPECT_EQ(look.step_dir, Facing::None);
    game.satchel.push_back(Item::Rope);
    game.satchel.push_back(Item::Snorkel);
    // The snorkel counts once it is anywhere in the satchel, here behind the rope.
    EXPECT_TRUE(hero_look(game).snorkel);
    // Tumble 1.0 over pi / 4 is about 1.27, eighth 1, and facing left eighth 1 is frame 25.
    EXPECT_TRUE(same(select_hero_sprite(game), hero_frame(25)));  // left, eighth 1
}

}  // namespace
}  // namespace pelko
