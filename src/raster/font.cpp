// SPDX-License-Identifier: MIT
#include "raster/font.hpp"

#include <array>
#include <bit>
#include <cstdint>
#include <string>

namespace pelko {

namespace {

// Character codes 33 ('!') to 94 ('^') have a glyph slot; index = code - 33.
constexpr int first_code = 33;
// The slots run from '!' (33) to '^' (94) inclusive, 94 - 33 + 1 = 62; codes in that range without
// an entry in `glyphs`, such as '"' or '#', keep a blank slot.
constexpr int glyph_count = 62;

// One glyph: seven rows, top first; bit 4 (0x10) is the leftmost column.
struct Glyph {
    // Its code minus first_code is the glyph's slot: 'A' (65) goes to slot 32.
    char character;
    // Each byte uses only its low five bits, which glyphs_fit checks at compile time.
    std::array<uint8_t, glyph_height> rows;
};

// Every glyph that draws something; the other slots stay blank.
constexpr std::array glyphs{
    Glyph{.character = '!', .rows = {0x04, 0x04, 0x04, 0x04, 0x04, 0x00, 0x04}},
    Glyph{.character = '%', .rows = {0x18, 0x19, 0x02, 0x04, 0x08, 0x13, 0x03}},
    Glyph{.character = '\'', .rows = {0x04, 0x04, 0x02, 0x00, 0x00, 0x00, 0x00}},
    Glyph{.character = '(', .rows = {0x02, 0x04, 0x08, 0x08, 0x08, 0x04, 0x02}},
    Glyph{.character = ')', .rows = {0x08, 0x04, 0x02, 0x02, 0x02, 0x04, 0x08}},
    Glyph{.character = '*', .rows = {0x00, 0x15, 0x0E, 0x1F, 0x0E, 0x15, 0x00}},
    Glyph{.character = '+', .rows = {0x00, 0x04, 0x04, 0x1F, 0x04, 0x04, 0x00}},
    Glyph{.character = ',', .rows = {0x00, 0x00, 0x00, 0x00, 0x06, 0x06, 0x04}},
    Glyph{.character = '-', .rows = {0x00, 0x00, 0x00, 0x1F, 0x00, 0x00, 0x00}},
    Glyph{.character = '.', .rows = {0x00, 0x00, 0x00, 0x00, 0x00, 0x06, 0x06}},
    Glyph{.character = '/', .rows = {0x01, 0x02, 0x02, 0x04, 0x08, 0x08, 0x10}},
    Glyph{.character = '0', .rows = {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}},
    Glyph{.character = '1', .rows = {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E}},
    Glyph{.character = '2', .rows = {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}},
    Glyph{.character = '3', .rows = {0x1E, 0x01, 0x01, 0x0E, 0x01, 0x01, 0x1E}},
    Glyph{.character = '4', .rows = {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}},
    Glyph{.character = '5', .rows = {0x1F, 0x10, 0x10, 0x1E, 0x01, 0x01, 0x1E}},
    Glyph{.character = '6', .rows = {0x0E, 0x10, 0x10, 0x1E, 0x11, 0x11, 0x0E}},
    Glyph{.character = '7', .rows = {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08}},
    Glyph{.character = '8', .rows = {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}},
    Glyph{.character = '9', .rows = {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x01, 0x0E}},
    Glyph{.character = ':', .rows = {0x00, 0x04, 0x00, 0x00, 0x04, 0x00, 0x00}},
    Glyph{.character = ';', .rows = {0x00, 0x04, 0x00, 0x00, 0x04, 0x04, 0x08}},
    Glyph{.character = '<', .rows = {0x01, 0x02, 0x04, 0x08, 0x04, 0x02, 0x01}},
    Glyph{.character = '>', .rows = {0x10, 0x08, 0x04, 0x02, 0x04, 0x08, 0x10}},
    Glyph{.character = '?', .rows = {0x0E, 0x11, 0x01, 0x02, 0x04, 0x00, 0x04}},
    Glyph{.character = 'A', .rows = {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
    Glyph{.character = 'B', .rows = {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E}},
    Glyph{.character = 'C', .rows = {0x0F, 0x10, 0x10, 0x10, 0x10, 0x10, 0x0F}},
    Glyph{.character = 'D', .rows = {0x1E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1E}},
    Glyph{.character = 'E', .rows = {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}},
    Glyph{.character = 'F', .rows = {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10}},
    Glyph{.character = 'G', .rows = {0x0F, 0x10, 0x10, 0x17, 0x11, 0x11, 0x0F}},
    Glyph{.character = 'H', .rows = {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
    Glyph{.character = 'I', .rows = {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x1F}},
    Glyph{.character = 'J', .rows = {0x07, 0x02, 0x02, 0x02, 0x12, 0x12, 0x0C}},
    Glyph{.character = 'K', .rows = {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11}},
    Glyph{.character = 'L', .rows = {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F}},
    Glyph{.character = 'M', .rows = {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11}},
    Glyph{.character = 'N', .rows = {0x11, 0x19, 0x15, 0x13, 0x11, 0x11, 0x11}},
    Glyph{.character = 'O', .rows = {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}},
    Glyph{.character = 'P', .rows = {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10}},
    Glyph{.character = 'Q', .rows = {0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D}},
    Glyph{.character = 'R', .rows = {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}},
    Glyph{.character = 'S', .rows = {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}},
    Glyph{.character = 'T', .rows = {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}},
    Glyph{.character = 'U', .rows = {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}},
    Glyph{.character = 'V', .rows = {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04}},
    Glyph{.character = 'W', .rows = {0x11, 0x11, 0x11, 0x15, 0x15, 0x1B, 0x11}},
    Glyph{.character = 'X', .rows = {0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11}},
    Glyph{.character = 'Y', .rows = {0x11, 0x11, 0x0A, 0x04, 0x04, 0x04, 0x04}},
    Glyph{.character = 'Z', .rows = {0x1F, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1F}},
    Glyph{.character = '^', .rows = {0x04, 0x0E, 0x15, 0x04, 0x04, 0x04, 0x00}},
};

// The font as seven 62-byte tables, one per glyph row, indexed by glyph slot,
// built from the glyph list above.
using FontRows = std::array<std::array<uint8_t, glyph_count>, glyph_height>;
// The table is filled at compile time. Slots with no glyph stay all zero, so their characters draw
// nothing but still take a cell.
constexpr FontRows font_rows = [] {
    FontRows rows{};
    for (const Glyph& glyph : glyphs) {
        for (int r = 0; r < glyph_height; ++r)
            rows[r][glyph.character - first_code] = glyph.rows[r];
    }
    return rows;
}();

// If a glyph's character falls outside the 62 slots, or a row sets a bit above the five columns,
// this is false and the static_assert below stops the build. The first check also keeps font_rows
// from writing outside its rows.
constexpr bool glyphs_fit = [] {
    for (const Glyph& glyph : glyphs) {
        if (glyph.character < first_code || glyph.character >= first_code + glyph_count)
            return false;
        for (uint8_t row : glyph.rows) {
            if (row > 0x1F) return false;  // five columns only
        }
    }
    return true;
}();
// The number of glyph entries; adding or removing one means changing this count too.
static_assert(glyphs.size() == 53);
static_assert(glyphs_fit);
// Spot checks on row order and indexing: the top row of '!' and the bottom row of 'Z' land where
// draw_text reads them.
static_assert(font_rows[0]['!' - first_code] == 0x04 && font_rows[6]['Z' - first_code] == 0x1F);

// Length in bytes of the UTF-8 character starting at text[i]. A broken
// sequence counts as one character reaching to the next lead byte.
size_t character_length(std::string_view text, size_t i) {
    // Needs i < text.size(); the caller's loop only calls it inside the text.
    const auto lead = static_cast<uint8_t>(text[i]);
    size_t expected = 1;
    // Any lead byte from 0xF0 up, even one no valid UTF-8 uses, expects four bytes.
    if (lead >= 0xF0) {
        expected = 4;
    } else if (lead >= 0xE0) {
        expected = 3;
    } else if (lead >= 0xC0) {
        expected = 2;
    }
    size_t length = 1;
    // Stops early at the end of the text or at a byte that is not a continuation. "\xC3A" gives
    // length 1, and the 'A' is then read as a character of its own.
    while (length < expected && i + length < text.size() &&
           (static_cast<uint8_t>(text[i + length]) & 0xC0) == 0x80) {
        ++length;
    }
    // A stray continuation byte expects 1, so the loop above adds nothing and this loop takes the
    // following ones. The result is always at least 1, so the caller's loop always moves on.
    if (lead >= 0x80 && lead < 0xC0) {
        // A stray continuation byte: it and any that follow make one character.
        while (i + length < text.size() && (static_cast<uint8_t>(text[i + length]) & 0xC0) == 0x80)
            ++length;
    }
    return length;
}

}  // namespace

namespace {
// Null when no TextRecord lives on this thread; otherwise it points at the newest record's vector.
thread_local std::vector<DrawnText>* text_record = nullptr;  // the living TextRecord's
}  // namespace

// The record that was active is kept in outer_ and put back by the destructor. Records made inside
// one another therefore nest like a stack and must end in the reverse order they began.
TextRecord::TextRecord(std::vector<DrawnText>& texts) : outer_(text_record) {
    text_record = &texts;
}

TextRecord::~TextRecord() {
    text_record = outer_;
}

void draw_text(Framebuffer& fb, std::string_view text, int32_t x, int32_t y, uint32_t colour) {
    // The text is noted before any clipping, so a line drawn partly or wholly off the screen is
    // still recorded.
    if (text_record != nullptr && !fb.measure) [[unlikely]] {
        text_record->push_back(
            {.text = std::string(text), .x = x, .y = y, .colour = colour, .dithered = fb.dither});
    }
    // Worked out once, since nothing in the loop changes the framebuffer's modes.
    const bool plain = plain_writes(fb);  // the modes hold for the whole text
    // It is 64-bit so adding 6 per character cannot overflow, even when x is near INT32_MAX.
    int64_t cell_x = x;
    for (size_t i = 0; i < text.size();) {
        const size_t length = character_length(text, i);
        int code = static_cast<uint8_t>(text[i]);
        // The index moves past the whole character first, so characters with no glyph still use up
        // all their bytes.
        i += length;
        // Only single-byte lower-case letters are moved up by 32 to their capitals; bytes of
        // multi-byte characters are never changed.
        if (length == 1 && code >= 'a' && code <= 'z') code -= 'a' - 'A';
        // Characters beyond ASCII upper-case to characters beyond the font.
        if (length == 1 && code >= first_code && code < first_code + glyph_count) {
            // y + glyph_height is worked out in 64 bits, so a y near INT32_MAX fails the test
            // instead of wrapping.
            if (plain && cell_x >= 0 && cell_x + 5 <= screen_width && y >= 0 &&
                int64_t{y} + glyph_height <= screen_height) {
                // The whole cell on the screen and nothing to test: the lit
                // pixels are written straight into their rows, found one
                // set bit at a time (bit 4 is the left column).
                uint32_t* row = fb.pixels.data() + int64_t{y} * screen_width + cell_x;
                // row moves down one screen row for each glyph row.
                for (int r = 0; r < glyph_height; ++r, row += screen_width) {
                    const uint8_t bits = font_rows[r][code - first_code];
                    // `lit &= lit - 1` clears the lowest set bit. countr_zero gives that bit's
                    // index, and 4 minus it gives the column. Row 0x11 lights bits 0 and 4, which
                    // are columns 4 and 0.
                    for (uint32_t lit = bits & 0x1Fu; lit != 0; lit &= lit - 1) {
                        row[4 - std::countr_zero(lit)] = colour;
                    }
                }
                // This path skips the advance at the end of the loop, so it moves on here.
                cell_x += glyph_advance;
                continue;
            }
            // For every other case, each lit pixel goes through plot, which handles screen
            // clipping and every write mode.
            for (int r = 0; r < glyph_height; ++r) {
                const uint8_t bits = font_rows[r][code - first_code];
                for (int c = 0; c < 5; ++c) {
                    const int64_t px = cell_x + c, py = int64_t{y} + r;
                    // 0x10 >> c turns column 0 into bit 4. Coordinates past INT32_MAX are dropped
                    // before narrowing; negative ones are left for plot to deal with.
                    if ((bits & (0x10 >> c)) && px <= INT32_MAX && py <= INT32_MAX) {
                        plot(fb, static_cast<int32_t>(px), static_cast<int32_t>(py), colour);
                    }
                }
            }
        }
        // Every character takes a cell, including ones with no glyph, so spaces and unknown
        // characters leave a 6-pixel gap.
        cell_x += glyph_advance;
    }
}

}  // namespace pelko
