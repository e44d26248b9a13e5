// SPDX-License-Identifier: MIT
// The story journal: one page per chapter over the play frame, with its
// background lines, a last line that follows the player's progress in the
// chapter, and the count of the chapter's puzzles solved.
#include <array>
#include <bit>
#include <string_view>

#include "draw/overlays.hpp"
#include "draw/text_buffer.hpp"
#include "raster/font.hpp"
#include "raster/palette.hpp"
#include "raster/primitives.hpp"
#include "sim/boss.hpp"

namespace pelko {

namespace {
using namespace palette;

// One journal page: a title, the five background lines drawn in order, and the mask of story flags
// whose set count gives the solved total.
struct Chapter {
    std::string_view title;
    std::array<std::string_view, 5> lines;  // the background, in page order
    // Built with flag_bits, so std::popcount of this mask is the chapter's total: 12 for the first
    // chapter and 7 for each of the others.
    uint32_t counted;                       // the chapter's puzzles, as story flag bits
};

// Indexed by the wrapped chapter number in draw_journal, so entry order is page order and the
// three titles carry their own page numbers.
constexpr std::array<Chapter, 3> chapters{{
    {.title = "1 / THE HAUNTED WOODS",
     .lines = {"HER LAST NOTE REACHED YOU IN THE ORCHARD.",
               "THE VILLAGERS NEED EACH OTHER TO HELP HER.",
               "SAILCLOTH TURNS THE MILL; FLOUR MAKES BREAD.",
               "FEED THE BOAR TO REACH THE HERBALIST'S GROVE.",
               "VORN'S DRAGON GUARDS THE LIGHT FOR THE MINES."},
     .counted =
         flag_bits({StoryFlag::WellOpened, StoryFlag::CartMoved, StoryFlag::BridgeMended,
                    StoryFlag::MillTurning, StoryFlag::BreadBaked, StoryFlag::BoarFed,
                    StoryFlag::MoonflowerCut, StoryFlag::PotionBrewed, StoryFlag::DragonAsleep,
                    StoryFlag::ForgeLit, StoryFlag::WaterDrawn, StoryFlag::FireQuenched})},
    {.title = "2 / THE TREASURE COAST",
     .lines = {"MEND HIS NET AND HE WILL LEND YOU A SNORKEL.",
               "THE WRECK HIDES A COG FOR TOCK'S CLOCK.",
               "THE MERMAID WILL TRADE LIGHT FOR A PEARL.",
               "THE SMITH CAN MAKE THE SUNKEN VAULT'S KEY.",
               "KEEP YOUR SNORKEL; LEAVE SPARE TOOLS ASHORE."},
     .counted = flag_bits({StoryFlag::NetMended, StoryFlag::PearlDug, StoryFlag::ChestOpened,
                           StoryFlag::LensTraded, StoryFlag::VentCleared, StoryFlag::ClapperFound,
                           StoryFlag::BeaconLit})},
    {.title = "3 / THE CASTLE ABOVE",
     .lines = {"TOCK'S REPAIR WILL DRIVE THE BEACON AGAIN.",
               "ITS LIGHT AWAKENS QUIMBY'S CRYSTAL AT THE ALTAR.",
               "THE CHAPEL KEEPS A ROPE THAT VORN CANNOT CUT.",
               "THE BELL HURTS VORN. HIS WARDS KEEP IT SILENT.",
               "LURE HIS BOLT; JUMP THE WAVE; RING THREE TIMES."},
     .counted = flag_bits({StoryFlag::TowerUnlocked, StoryFlag::CrystalGiven,
                           StoryFlag::DriveRepaired, StoryFlag::SocketLit, StoryFlag::StairGateOpen,
                           StoryFlag::ClapperFitted, StoryFlag::LirraFree})},
}};

// Chapters 0 and 1 have fixed subtitles; any other index, in practice 2, switches its text once
// LirraFree is set.
std::string_view subtitle(const Game& game, int chapter) {
    switch (chapter) {
        case 0:
            return "VORN SILENCED THE BELL: ITS SOUND HURTS HIM.";
        case 1:
            return "FINN SAW VORN THROW THE CLAPPER INTO THE SEA.";
        default:
            return story_flag(game, StoryFlag::LirraFree)
                       ? "LIRRA WAVES FROM THE WINDOW. THE SPELL IS GONE."
                       : "LIRRA IS STILL WAITING ABOVE THE SILENT CLOCK.";
    }
}

// The line that follows the player: the furthest step reached in the chapter.
std::string_view progress_line(const Game& game, int chapter) {
    // Each case tests the later milestone first, so the furthest step reached wins; with no
    // milestone flag set, the chapter's first lead is shown.
    switch (chapter) {
        case 0:
            if (story_flag(game, StoryFlag::DragonAsleep))
                return "THE DRAGON SLEEPS. TAKE ITS LANTERN BELOW.";
            if (story_flag(game, StoryFlag::FireQuenched))
                return "THE MINE IS CLEAR. LEAP INTO THE TREETOPS.";
            return "FIRST LEAD: THE WELL KEEPER HID A BRASS KEY.";
        case 1:
            if (story_flag(game, StoryFlag::ClapperFound))
                return "THE BELL'S HEART IS FOUND. RETURN TO THE TOWER.";
            if (story_flag(game, StoryFlag::NetMended))
                return "FOLLOW THE WRECK AND THE COPPER-LOCKED VAULT.";
            return "FIRST LEAD: ROPE LIES ABOVE THE TREETOP STREAM.";
        default:
            if (story_flag(game, StoryFlag::LirraFree))
                return "LIRRA IS FREE. THE VILLAGE HEARS MORNING AGAIN.";
            // Once the beacon is lit and while the boss duel runs, the boss phase's own message
            // stands in for the page's line; LirraFree still takes precedence.
            if (duel_running(game.boss.phase)) return phase_message(game.boss.phase);
            if (story_flag(game, StoryFlag::BeaconLit))
                return "THE BEACON SHINES. BRING THE CRYSTAL TO THE ALTAR.";
            return "FIRST LEAD: TOCK NEEDS THE COG LOST IN THE WRECK.";
    }
}

// Uses centred_x, which depends only on the text, so every centred line shares one horizontal
// centre.
void draw_centred(Framebuffer& fb, std::string_view text, int32_t y, uint32_t colour) {
    draw_text(fb, text, centred_x(text), y, colour);
}
}  // namespace

// Draws the background, then the border, then the text from top to bottom; the later text
// overwrites the black fill.
void draw_journal(Framebuffer& fb, const Game& game, int chapter_number) {
    // Wraps any int into 0..2, including negatives that C++ % keeps negative: -1 % 3 is -1, +3
    // gives 2, so -1 shows the third page; 4 gives 1.
    const int index = (chapter_number % 3 + 3) % 3;
    const Chapter& chapter = chapters[static_cast<std::size_t>(index)];

    // Blacks out the area behind the page before the cyan outline and the text go on top.
    fill_rect(fb, 9, 44, 366, 173, black);
    fill_rect(fb, 18, 46, 348, 163, black);
    draw_rect_outline(fb, 18, 46, 365, 209, cyan);

    draw_centred(fb, chapter.title, 56, yellow);
    draw_centred(fb, subtitle(game, index), 75, cyan);
    // The five lines land on rows 89, 103, 117, 131 and 145, and the progress line at 159
    // continues the same 14-row step.
    int32_t y = 89;
    for (const std::string_view line : chapter.lines) {
        draw_centred(fb, line, y, white);
        y += 14;
    }
    draw_centred(fb, progress_line(game, index), 159, white);

    // The longest text is "BRANCH PROGRESS 12/12": 16 characters of prefix plus 5 of count, which
    // fits in 24.
    TextBuffer<24> progress;
    progress.append("BRANCH PROGRESS ");
    // Only set flags that also belong to this chapter are counted, so flags from the other
    // chapters never raise this page's number.
    progress.append_number(
        static_cast<unsigned>(std::popcount(game.story_flags & chapter.counted)));
    progress.append("/");
    progress.append_number(static_cast<unsigned>(std::popcount(chapter.counted)));
    draw_centred(fb, progress.view(), 177, green);

    // A fixed x rather than centred_x places this footer at column 72.
    draw_text(fb, "LEFT / RIGHT: CHAPTER   F3 / ESC: RETURN", 72, 196, cyan);
}

}  // namespace pelko
