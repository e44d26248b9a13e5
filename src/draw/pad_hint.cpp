// SPDX-License-Identifier: MIT
#include "draw/pad_hint.hpp"

#include <array>
#include <string_view>

#include "draw/play_frame.hpp"
#include "raster/font.hpp"
#include "raster/palette.hpp"
#include "raster/primitives.hpp"

namespace pelko {

namespace {

using namespace palette;

// One entry per pad context: the hint text, its row, and whether the controls guide panel is drawn
// as well.
struct HintLine {
    std::string_view text;
    int32_t y;   // top row of the text; the black strip starts one row above
    bool guide;  // the controls guide follows
};

// One line per pad context, in PadContext order, centred.
constexpr auto hint_lines = std::to_array<HintLine>({
    {.text = "PAD A: BEGIN   B: CONTROLS", .y = 217, .guide = false},
    {.text = "PAD A/B: CLOSE CONTROLS", .y = 217, .guide = true},
    {.text = "A JUMP  B USE  X/RB ROTATE  Y MAP  START PAUSE", .y = 244, .guide = false},
    {.text = "A JUMP  B USE  X/RB ROTATE  Y MAP  START PAUSE", .y = 244, .guide = true},
    {.text = "A JUMP  B USE  X/RB ROTATE  Y MAP  START PAUSE", .y = 244, .guide = true},
    {.text = "PAD A/B: CLOSE    Y: MAP    LB: STORY", .y = 244, .guide = false},
    {.text = "DPAD / STICK: CHAPTER    A/B: CLOSE", .y = 244, .guide = false},
    {.text = "A: CREDITS / NEXT  B: TITLE  START: PAUSE", .y = 237, .guide = false},
    {.text = "A: TITLE    X: PLAY AGAIN    Y: CREDITS", .y = 237, .guide = false},
});
// Adding a PadContext without adding its line here stops compilation, so the lookup by enum value
// stays aligned.
static_assert(hint_lines.size() == pad_context_count);

// Hint strip: 12..371 across, ten rows from one above the text.
constexpr int32_t strip_x = 12;
// The strip spans columns 12 to 371, and each strip is drawn from one row above its text.
constexpr int32_t strip_width = 360;
constexpr int32_t strip_height = 10;

// Guide panel, its seven lines 13 rows apart.
constexpr int32_t panel_x = 36, panel_y = 78, panel_width = 310, panel_height = 103;
// The seven guide lines sit on rows 83 to 161, inside the panel's rows 78 to 180.
constexpr int32_t guide_top = 83, guide_spacing = 13;
constexpr std::array<std::string_view, 7> guide_lines{
    "DPAD / LEFT STICK: ONE AXIS AT A TIME",
    "A / CROSS: JUMP (HOLD TO REPEAT)",
    "B / CIRCLE: TAKE / USE / DROP",
    "X / SQUARE OR RB: ROTATE SATCHEL",
    "Y / TRIANGLE: MAP   LB: STORY",
    "START: PAUSE   VIEW/BACK: HELP",
    "A / B: CLOSE THIS GUIDE",
};

// Blacks out the panel and then draws each line centred, in list order.
void draw_guide(Framebuffer& fb) {
    fill_rect(fb, panel_x, panel_y, panel_width, panel_height, black);
    for (std::size_t i = 0; i < guide_lines.size(); ++i) {
        const std::string_view line = guide_lines[i];
        draw_text(fb, line, centred_x(line), guide_top + guide_spacing * static_cast<int32_t>(i),
                  white);
    }
}

}  // namespace

// The enum value is the table index, so an out-of-range context draws nothing instead of reading
// past the table.
void draw_pad_hint(Framebuffer& fb, PadContext context) {
    const auto index = static_cast<std::size_t>(context);
    if (index >= hint_lines.size()) return;
    const HintLine& hint = hint_lines[index];
    // The strip is blacked out before the text so that earlier pixels never show through the
    // glyphs.
    fill_rect(fb, strip_x, hint.y - 1, strip_width, strip_height, black);
    draw_text(fb, hint.text, centred_x(hint.text), hint.y, cyan);
    if (hint.guide) draw_guide(fb);
    // The paused context also gets the resume line, drawn for the pad after the strip and the
    // guide.
    if (context == PadContext::Paused) draw_resume_line(fb, ResumeControl::Pad);
}

}  // namespace pelko
