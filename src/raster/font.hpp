// SPDX-License-Identifier: MIT
// Font: the 5 x 7 bitmap font with a 6-pixel advance, the one text routine
// every screen writes with, and the record of the texts it drew that the
// checks read a page's words from. Knows nothing of layout beyond the
// centring rule.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "raster/framebuffer.hpp"
#include "raster/palette.hpp"

namespace pelko {

inline constexpr int32_t glyph_advance = 6;  // pixels: 5 glyph columns and a gap
inline constexpr int32_t glyph_height = 7;

// Draws `text` (UTF-8, any letter case) with the top-left of its first cell at
// (x, y), through the pixel write rule. Letters are upper-cased; characters
// outside the font (space, underscore, anything beyond ASCII) leave a gap.
void draw_text(Framebuffer& fb, std::string_view text, int32_t x, int32_t y, uint32_t colour);
inline void draw_text(Framebuffer& fb, std::string_view text, int32_t x, int32_t y, Ink ink) {
    draw_text(fb, text, x, y, rgb(ink));
}

// One line of text as draw_text was asked to draw it, for a page's text record.
struct DrawnText {
    std::string text;
    int32_t x = 0, y = 0;  // the top-left of its first character cell
    uint32_t colour = 0;
    bool dithered = false;  // drawn in a checkerboard pass, so only half of it shows
};

// While one lives, draw_text notes in `texts` every text it draws on this
// thread (not in measure mode), in order, whether or not it lands on the
// screen: how the checks find what a page wrote. Play never makes one. A
// record made while another lives takes over until it ends.
class TextRecord {
  public:
    explicit TextRecord(std::vector<DrawnText>& texts);
    ~TextRecord();
    TextRecord(const TextRecord&) = delete;
    TextRecord& operator=(const TextRecord&) = delete;

  private:
    std::vector<DrawnText>* outer_;
};

// Left column of a line centred on the screen; length in bytes (screen texts are ASCII).
inline constexpr int32_t centred_x(std::string_view text) {
    return (screen_width - glyph_advance * static_cast<int32_t>(text.size())) / 2;
}

}  // namespace pelko
