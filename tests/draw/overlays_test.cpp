// SPDX-License-Identifier: MIT
// The world map and the story journal, compared whole with pages drawn from
// the texts, places and colours they must show.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "draw/frame_memory.hpp"
#include "draw/overlays.hpp"
#include "draw/play_frame.hpp"
#include "raster/font.hpp"
#include "raster/primitives.hpp"
#include "sim/start_states.hpp"
#include "support/raster_probe.hpp"

namespace pelko {
namespace {

using test::at;

// Colours are packed as 0xRRGGBB, and every frame comparison below is exact. Unvisited scene names
// are expected in the blue shown here, not in a dimmed white.
constexpr uint32_t black = 0x000000, white = 0xFFFFFF, yellow = 0xFFFF00, cyan = 0x00FFFF,
                   green = 0x00FF00, blue = 0x0000CD;

// One line of expected text: its left edge x, its top y in pixels, and its colour. expected_page
// draws these in order onto a fresh frame.
struct Text {
    std::string text;
    int32_t x, y;
    uint32_t colour;
};

// Left x that centres text on the 384-pixel width, assuming 6 pixels per character. For "F1:
// RETURN" (10 characters), (384 - 60) / 2 = 162, which is the x written out on the map's key line.
// For an odd width it rounds down: the 31-character map title gives (384 - 186) / 2 = 99.
int32_t centred(const std::string& text) {
    return (384 - 6 * static_cast<int32_t>(text.size())) / 2;
}

// Reports the first pixel where two frames differ, with the expected texts to read it by.
void expect_same_frame(const Framebuffer& drawn, const Framebuffer& expected) {
    // Scans row by row, and ASSERT_EQ stops at the first mismatch, so a wrong frame gives one
    // message and not thousands. The fatal assert returns only from this helper, so a caller's
    // loop of cases goes on to its next case.
    for (int32_t y = 0; y < screen_height; ++y) {
        for (int32_t x = 0; x < screen_width; ++x) {
            ASSERT_EQ(at(drawn, x, y), at(expected, x, y))
                << "first difference at " << x << "," << y;
        }
    }
}

// ---- The world map ----

const std::array<std::string, 30> map_labels{
    "01 ORCHARD",         "02 BROKEN CROSSING", "03 BELL TOWER",      "04 A WELL KEPT SEC",
    "05 RUSTY MINE",      "06 ABOVE TREETOPS",  "07 VILLAGE GREEN",   "08 BAKER'S OVEN",
    "09 WINDLESS MILL",   "10 APOTHECARY",      "11 BRAMBLE HOLLOW",  "12 MOONLIT GROVE",
    "13 FISHERMAN'S JET", "14 KELP STAIR",      "15 CORAL GARDEN",    "16 WRECKED SLOOP",
    "17 MERMAID'S GROTT", "18 BUBBLE CHIMNEY",  "19 SUNKEN VAULT",    "20 QUARRY PATH",
    "21 OLD FORGE",       "22 COAL CELLAR",     "23 LET SLEEPING DR", "24 HANGING GARDENS",
    "25 CLOCKMAKER",      "26 RUINED CHAPEL",   "27 SMUGGLER'S COVE", "28 DARK LIGHTHOUSE",
    "29 TOWER STAIRS",    "30 SILENT BELFRY",
};

// Builds the whole reference map from nothing but texts on a fresh Framebuffer. draw_world_map,
// also given a fresh frame, must therefore draw exactly these texts at these places and nothing
// else visible.
Framebuffer expected_map(RoomId current, uint32_t visited, const std::string& exit_line,
                         const std::string& tally) {
    Framebuffer fb;
    const std::string title = "MARROWIND / 30 CONNECTED SCENES";
    draw_text(fb, title, centred(title), 39, cyan);
    for (int32_t i = 0; i < 30; ++i) {
        // The current scene wins over the visited bit. With room 2 and visited 0b111, labels 0 and
        // 1 are white, label 2 is yellow, and labels 3 to 29 are blue.
        const uint32_t colour = static_cast<RoomId>(i) == current ? yellow
                                : (visited >> i) & 1u             ? white
                                                                  : blue;
        // Three columns at x 14, 136 and 258, and ten rows 13 pixels apart from y 53. Label index
        // 29 lands at x 258 (29 % 3 = 2) and y 53 + 9 * 13 = 170.
        draw_text(fb, map_labels[i], (i % 3) * 122 + 14, (i / 3) * 13 + 53, colour);
    }
    // The exit line (y 185), the tally (y 198) and the key hint (y 210) are stacked under the last
    // label row.
    draw_text(fb, exit_line, centred(exit_line), 185, yellow);
    draw_text(fb, tally, centred(tally), 198, green);
    draw_text(fb, "F1: RETURN", 162, 210, cyan);
    return fb;
}

// Each case fixes the room, visited mask, story flags or items, then states the exact exit line
// and tally. Exits use the labels' one-based numbers: room 20 ("21 OLD FORGE") lists LEFT 20, the
// quarry path. In these cases a trailing asterisk sits on an exit whose story condition is unmet,
// as UP 29 loses it once TowerUnlocked is set.
TEST(WorldMap, ScenesExitsAndTallies) {
    struct Case {
        const char* name;
        Game game;
        std::string exit_line;
        std::string tally;
    };
    const auto at_scene = [](RoomId room, uint32_t visited, uint32_t flags) {
        Game game;
        game.room = room;
        game.visited = visited;
        game.story_flags = flags;
        return game;
    };
    // Bits 0, 3, 19 and 20 are four scenes, which is why this game and the prised-lid case both
    // expect VISITED 4/30.
    Game lit_cellar = at_scene(20, 1u | 1u << 3 | 1u << 19 | 1u << 20, 0);
    lit_cellar.satchel.push_back(Item::Lantern);
    Game duel = boss_demo_state();
    Game duel_won = boss_demo_state();
    duel_won.boss.phase = BossPhase::Done;
    // Only bit 0 is visited while the hero stands in room 5, and the case expects VISITED 1/30:
    // the tally counts the mask, not the current scene.
    Game unvisited_here = at_scene(5, 1u, 0);  // the current scene is yellow, visited or not

    // 0x3FFFFFFF sets bits 0 to 29, every scene, hence 30/30. A single story flag such as
    // WellOpened gives PUZZLES 1/26.
    const std::vector<Case> cases{
        {"a new game", Game{}, "RIGHT 02  UP 04  LEFT 07", "VISITED 1/30  PUZZLES 0/26"},
        {"the tower before it is opened", at_scene(2, 0b111, 0), "LEFT 02  RIGHT 13  UP 29*",
         "VISITED 3/30  PUZZLES 0/26"},
        {"the forge, well lid prised, no lantern",
         at_scene(20, 1u | 1u << 3 | 1u << 19 | 1u << 20, flag_bit(StoryFlag::WellOpened)),
         "LEFT 20  DOWN 05  UP 22*", "VISITED 4/30  PUZZLES 1/26"},
        {"the forge with a lantern, lid shut", lit_cellar, "LEFT 20*  DOWN 05  UP 22",
         "VISITED 4/30  PUZZLES 0/26"},
        {"the belfry during the duel", duel, "DOWN 29*", "VISITED 2/30  PUZZLES 2/26"},
        {"the belfry after it", duel_won, "DOWN 29", "VISITED 2/30  PUZZLES 2/26"},
        {"the lighthouse lit, the tower locked",
         at_scene(27, 0x3FFFFFFF, flag_bit(StoryFlag::BeaconLit)), "DOWN 27  UP 25  RIGHT 29*",
         "VISITED 30/30  PUZZLES 1/26"},
        // The right exit is still only a gap jump away; the map does not say so.
        {"the lighthouse with the tower open",
         at_scene(27, 0x3FFFFFFF, flag_bits({StoryFlag::BeaconLit, StoryFlag::TowerUnlocked})),
         "DOWN 27  UP 25  RIGHT 29", "VISITED 30/30  PUZZLES 2/26"},
        {"the treetops, boar and fire unsolved", unvisited_here, "LEFT 05*  UP 12*",
         "VISITED 1/30  PUZZLES 0/26"},
    };
    // Each case draws on a fresh frame and is compared with a reference built from that case's own
    // room and visited mask.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Framebuffer fb;
        draw_world_map(fb, c.game);
        expect_same_frame(fb, expected_map(c.game.room, c.game.visited, c.exit_line, c.tally));
    }
}

TEST(WorldMap, ItsPanelCoversTheMiddleOfThePlayFrame) {
    Framebuffer fb;
    fill_rect(fb, 0, 0, 384, 256, white);
    draw_world_map(fb, Game{});
    EXPECT_EQ(at(fb, 9, 33), black);
    EXPECT_EQ(at(fb, 374, 216), black);
    EXPECT_EQ(at(fb, 8, 33), white);
    EXPECT_EQ(at(fb, 375, 216), white);
    EXPECT_EQ(at(fb, 9, 32), white);
    EXPECT_EQ(at(fb, 9, 217), white);
}

// The play frame's red border (a solid outer line and a dashed inner one on
// each side) is still whole, pixel for pixel, once the map is over it.
TEST(WorldMap, TheFramesBorderStaysWholeOnEverySide) {
    // The border colour the play frame is expected to use.
    constexpr uint32_t red = 0xFF0000;
    Framebuffer fb;
    FrameMemory memory;
    const Game game;
    draw_play_frame(fb, memory, game);
    // This copy is taken before the map is drawn, so the border pixels to protect are read from
    // the real play frame and not listed by hand.
    const std::vector<uint32_t> play = fb.pixels;
    draw_world_map(fb, game);

    struct Line {
        const char* name;
        int32_t x0, y0, x1, y1;
    };
    // The outer lines are at x 7 and 376 and y 31 and 218; the inner ones are one pixel further
    // in. Horizontal lines run the full width x 7..376.
    const std::array<Line, 8> lines{{
        {"outer left", 7, 31, 7, 218},
        {"inner left", 8, 31, 8, 218},
        {"inner right", 375, 31, 375, 218},
        {"outer right", 376, 31, 376, 218},
        {"outer top", 7, 31, 376, 31},
        {"inner top", 7, 32, 376, 32},
        {"inner bottom", 7, 217, 376, 217},
        {"outer bottom", 7, 218, 376, 218},
    }};
    for (const Line& line : lines) {
        SCOPED_TRACE(line.name);
        int border_pixels = 0;
        for (int32_t y = line.y0; y <= line.y1; ++y) {
            for (int32_t x = line.x0; x <= line.x1; ++x) {
                // Only pixels that were red in the play frame are checked, so the gaps of a dashed
                // inner line put no demand on the map.
                if (play[y * screen_width + x] != red) continue;
                ++border_pixels;
                EXPECT_EQ(at(fb, x, y), red) << "border pixel " << x << "," << y << " wiped";
            }
        }
        // Without this floor the loop would pass vacuously if a line's coordinates missed the
        // border entirely. A vertical line spans 188 pixels and a horizontal one 370.
        EXPECT_GT(border_pixels, 80) << "the play frame draws this line";
    }
}

// ---- The story journal ----

struct Page {
    // A chapter heading and its five fixed lines. The progress-dependent lines are passed to
    // expected_page separately.
    std::string title;
    std::array<std::string, 5> lines;
};
// Indexed 0 to 2. expected_page reads it without a bounds check, so test cases must give chapter
// in that range.
const std::array<Page, 3> pages{{
    {"1 / THE HAUNTED WOODS",
     {"HER LAST NOTE REACHED YOU IN THE ORCHARD.", "THE VILLAGERS NEED EACH OTHER TO HELP HER.",
      "SAILCLOTH TURNS THE MILL; FLOUR MAKES BREAD.",
      "FEED THE BOAR TO REACH THE HERBALIST'S GROVE.",
      "VORN'S DRAGON GUARDS THE LIGHT FOR THE MINES."}},
    {"2 / THE TREASURE COAST",
     {"MEND HIS NET AND HE WILL LEND YOU A SNORKEL.", "THE WRECK HIDES A COG FOR TOCK'S CLOCK.",
      "THE MERMAID WILL TRADE LIGHT FOR A PEARL.", "THE SMITH CAN MAKE THE SUNKEN VAULT'S KEY.",
      "KEEP YOUR SNORKEL; LEAVE SPARE TOOLS ASHORE."}},
    {"3 / THE CASTLE ABOVE",
     {"TOCK'S REPAIR WILL DRIVE THE BEACON AGAIN.",
      "ITS LIGHT AWAKENS QUIMBY'S CRYSTAL AT THE ALTAR.",
      "THE CHAPEL KEEPS A ROPE THAT VORN CANNOT CUT.",
      "THE BELL HURTS VORN. HIS WARDS KEEP IT SILENT.",
      "LURE HIS BOLT; JUMP THE WAVE; RING THREE TIMES."}},
}};

// Draws a one-pixel cyan rectangle from (18,46) to (365,209) and then the texts. The five fixed
// lines are 14 pixels apart from y 89, followed by the hint `last`, the green tally and the key
// line. The key line's x of 72 is centred for its 40 characters: (384 - 240) / 2.
Framebuffer expected_page(int chapter, const std::string& subtitle, const std::string& last,
                          const std::string& progress) {
    Framebuffer fb;
    // Corner pixels are plotted by both loops; the second plot writes the same colour.
    for (int32_t x = 18; x <= 365; ++x) {
        plot(fb, x, 46, cyan);
        plot(fb, x, 209, cyan);
    }
    for (int32_t y = 46; y <= 209; ++y) {
        plot(fb, 18, y, cyan);
        plot(fb, 365, y, cyan);
    }
    // chapter must already be 0..2 here; the wrapping of odd numbers is done by the code under
    // test.
    const Page& page = pages[chapter];
    const std::vector<Text> texts{
        {page.title, centred(page.title), 56, yellow},
        {subtitle, centred(subtitle), 75, cyan},
        {page.lines[0], centred(page.lines[0]), 89, white},
        {page.lines[1], centred(page.lines[1]), 103, white},
        {page.lines[2], centred(page.lines[2]), 117, white},
        {page.lines[3], centred(page.lines[3]), 131, white},
        {page.lines[4], centred(page.lines[4]), 145, white},
        {last, centred(last), 159, white},
        {progress, centred(progress), 177, green},
        {"LEFT / RIGHT: CHAPTER   F3 / ESC: RETURN", 72, 196, cyan},
    };
    for (const Text& t : texts) draw_text(fb, t.text, t.x, t.y, t.colour);
    return fb;
}

// Per-chapter subtitles. The castle chapter alone changes, from waiting to waving, in the ending
// state.
const std::string woods = "VORN SILENCED THE BELL: ITS SOUND HURTS HIM.";
const std::string coast = "FINN SAW VORN THROW THE CLAPPER INTO THE SEA.";
const std::string waiting = "LIRRA IS STILL WAITING ABOVE THE SILENT CLOCK.";
const std::string waving = "LIRRA WAVES FROM THE WINDOW. THE SPELL IS GONE.";

// The shell's chapter_number is wrapped onto three pages: 3 shows 0, 4 shows 1, and -1 shows page
// 2. Tallies use 12 for the woods and 7 for the other two chapters. They are not a plain count of
// set flags: BeaconLit plus DriveRepaired gives 1/7, and WellOpened does not count toward the
// coast.
TEST(StoryJournal, EachChapterFollowsThePlayersProgress) {
    struct Case {
        const char* name;
        Game game;
        // For example, -1 here with 2 in chapter shows that negative numbers wrap to the last
        // page.
        int chapter_number;  // as the shell passes it
        int chapter;         // the page it shows
        std::string subtitle, last, progress;
    };
    const auto with_flags = [](std::initializer_list<StoryFlag> flags) {
        Game game;
        game.story_flags = flag_bits(flags);
        return game;
    };
    const auto duel_in = [](BossPhase phase) {
        Game game = boss_demo_state();  // beacon lit, clapper fitted, the duel just begun
        game.boss.phase = phase;
        return game;
    };
    const std::vector<Case> cases{
        {"woods, new game", Game{}, 0, 0, woods, "FIRST LEAD: THE WELL KEEPER HID A BRASS KEY.",
         "BRANCH PROGRESS 0/12"},
        {"woods, mine fire out",
         with_flags({StoryFlag::FireQuenched, StoryFlag::WellOpened, StoryFlag::WaterDrawn}), 0, 0,
         woods, "THE MINE IS CLEAR. LEAP INTO THE TREETOPS.", "BRANCH PROGRESS 3/12"},
        {"woods, dragon asleep too", with_flags({StoryFlag::DragonAsleep, StoryFlag::FireQuenched}),
         0, 0, woods, "THE DRAGON SLEEPS. TAKE ITS LANTERN BELOW.", "BRANCH PROGRESS 2/12"},
        {"coast, new game", Game{}, 1, 1, coast, "FIRST LEAD: ROPE LIES ABOVE THE TREETOP STREAM.",
         "BRANCH PROGRESS 0/7"},
        {"coast, snorkel lent",
         with_flags({StoryFlag::NetMended, StoryFlag::WellOpened, StoryFlag::TowerUnlocked}), 1, 1,
         coast, "FOLLOW THE WRECK AND THE COPPER-LOCKED VAULT.", "BRANCH PROGRESS 1/7"},
        {"coast, clapper found",
         with_flags({StoryFlag::NetMended, StoryFlag::PearlDug, StoryFlag::ClapperFound,
                     StoryFlag::BeaconLit}),
         1, 1, coast, "THE BELL'S HEART IS FOUND. RETURN TO THE TOWER.", "BRANCH PROGRESS 4/7"},
        {"castle, new game", Game{}, 2, 2, waiting,
         "FIRST LEAD: TOCK NEEDS THE COG LOST IN THE WRECK.", "BRANCH PROGRESS 0/7"},
        {"castle, beacon lit", with_flags({StoryFlag::BeaconLit, StoryFlag::DriveRepaired}), 2, 2,
         waiting, "THE BEACON SHINES. BRING THE CRYSTAL TO THE ALTAR.", "BRANCH PROGRESS 1/7"},
        {"castle, duel seeking", duel_in(BossPhase::Seek), 2, 2, waiting,
         "BAIT HIS BOLT: WAIT ON THE GLOWING MOON RUNE!", "BRANCH PROGRESS 1/7"},
        {"castle, bell open", duel_in(BossPhase::Open), 2, 2, waiting,
         "SILENCE BROKEN! RING THE BELL TO HURT VORN!", "BRANCH PROGRESS 1/7"},
        {"castle, spell breaking", duel_in(BossPhase::Vanish), 2, 2, waiting,
         "THREE CHIMES! HIS SILENCE SPELL SHATTERS!", "BRANCH PROGRESS 1/7"},
        {"castle, duel over but not yet rung", duel_in(BossPhase::Done), 2, 2, waiting,
         "THE BEACON SHINES. BRING THE CRYSTAL TO THE ALTAR.", "BRANCH PROGRESS 1/7"},
        {"castle, Lirra free", ending_demo_state(), 2, 2, waving,
         "LIRRA IS FREE. THE VILLAGE HEARS MORNING AGAIN.", "BRANCH PROGRESS 7/7"},
        {"woods, all solved", ending_demo_state(), 0, 0, woods,
         "THE DRAGON SLEEPS. TAKE ITS LANTERN BELOW.", "BRANCH PROGRESS 12/12"},
        {"coast, all solved", ending_demo_state(), 1, 1, coast,
         "THE BELL'S HEART IS FOUND. RETURN TO THE TOWER.", "BRANCH PROGRESS 7/7"},
        {"chapter number 4", Game{}, 4, 1, coast, "FIRST LEAD: ROPE LIES ABOVE THE TREETOP STREAM.",
         "BRANCH PROGRESS 0/7"},
        {"chapter number 3", Game{}, 3, 0, woods, "FIRST LEAD: THE WELL KEEPER HID A BRASS KEY.",
         "BRANCH PROGRESS 0/12"},
        {"chapter number -1", Game{}, -1, 2, waiting,
         "FIRST LEAD: TOCK NEEDS THE COG LOST IN THE WRECK.", "BRANCH PROGRESS 0/7"},
    };
    // Each case passes the raw chapter number and is compared with the page it should land on.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Framebuffer fb;
        draw_journal(fb, c.game, c.chapter_number);
        expect_same_frame(fb, expected_page(c.chapter, c.subtitle, c.last, c.progress));
    }
}

// The journal panel starts lower than the map's, at y 44 (y 43 stays white). It is black both
// between its edge and the cyan frame at x 18 and inside that frame.
TEST(StoryJournal, ItsPanelCoversTheMiddleOfThePlayFrame) {
    Framebuffer fb;
    fill_rect(fb, 0, 0, 384, 256, white);
    draw_journal(fb, Game{}, 0);
    EXPECT_EQ(at(fb, 9, 44), black);
    EXPECT_EQ(at(fb, 374, 216), black);
    EXPECT_EQ(at(fb, 17, 100), black);  // between the outer panel and the frame
    EXPECT_EQ(at(fb, 20, 100), black);  // inside the frame
    EXPECT_EQ(at(fb, 8, 44), white);
    EXPECT_EQ(at(fb, 375, 44), white);
    EXPECT_EQ(at(fb, 9, 43), white);
    EXPECT_EQ(at(fb, 9, 217), white);
}

}  // namespace
}  // namespace pelko
