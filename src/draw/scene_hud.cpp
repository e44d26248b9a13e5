// SPDX-License-Identifier: MIT
// Sections: numbers as text; the top strip, scene name and border; the exit
// labels and puzzle hints; the satchel strip, control line, message bar and
// info bar.
#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <span>
#include <string_view>

#include "draw/actors.hpp"
#include "draw/depth_lifts.hpp"
#include "draw/scene.hpp"
#include "draw/scene_looks.hpp"
#include "draw/scene_parts.hpp"
#include "raster/font.hpp"
#include "raster/palette.hpp"
#include "raster/primitives.hpp"
#include "sim/puzzles.hpp"
#include "world/rooms.hpp"

namespace pelko {

namespace {

using namespace palette;

// A short line of text built on the stack.
struct Line {
    // Text that would run past these 48 characters is dropped, not wrapped; size never exceeds the
    // array's length.
    std::array<char, 48> chars{};
    std::size_t size = 0;

    // Copies only what still fits: with 46 characters used, adding "/30" keeps "/3" and the rest
    // is lost.
    Line& add(std::string_view text) {
        const std::size_t n = std::min(text.size(), chars.size() - size);
        std::copy_n(text.begin(), n, chars.begin() + static_cast<std::ptrdiff_t>(size));
        size += n;
        return *this;
    }
    // padded_number is given only the room left and reports how many characters it wrote, so size
    // stays within the array.
    Line& number(int64_t value, int width) {
        size += padded_number(chars.data() + size, chars.size() - size, value, width);
        return *this;
    }
    std::string_view view() const { return {chars.data(), size}; }
};

// Left column of a centred line; held inside the 32-bit range whatever its length.
int32_t centred(std::string_view text) {
    // The length is capped at 2^30 so the width product cannot overflow 64 bits; a line wider than
    // the screen gets a negative left column.
    const int64_t length = static_cast<int64_t>(std::min<std::size_t>(text.size(), 1u << 30));
    return add_pixel(0, (screen_width - glyph_advance * length) / 2);
}

}  // namespace

// ---- Numbers as text ----

std::size_t padded_number(char* out, std::size_t size, int64_t value, int width) {
    // Large enough for the 20 digits of the largest 64-bit magnitude.
    std::array<char, 24> digits{};
    // Negating in unsigned arithmetic keeps the most negative value defined: 0 - 2^63 wraps to
    // 2^63, its true magnitude.
    const uint64_t magnitude =
        value < 0 ? uint64_t{0} - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), magnitude).ptr;
    const std::size_t count = static_cast<std::size_t>(end - digits.data());
    const std::size_t sign = value < 0 ? 1 : 0;
    // The sign counts towards the width: -7 at width 3 gives one zero, "-07"; a width of 0, or one
    // already reached, adds none.
    const std::size_t zeros =
        static_cast<std::size_t>(std::max<int64_t>(0, width - static_cast<int64_t>(count + sign)));
    std::size_t n = 0;
    // Characters past the buffer's size are dropped, so the sign and zeros survive and the lowest
    // digits are the ones lost.
    const auto put = [&](char c) {
        if (n < size) out[n++] = c;
    };
    if (sign) put('-');
    for (std::size_t i = 0; i < zeros; ++i) put('0');
    for (std::size_t i = 0; i < count; ++i) put(digits[i]);
    return n;
}

// ---- Top strip, scene name and border ----

void draw_top_strips(Framebuffer& fb, const RenderSnapshot& s) {
    draw_text(fb, "SHELLS", 15, 5, green);
    draw_text(fb, Line{}.number(s.shells, 0).view(), 57, 5, yellow);
    draw_text(fb, "PELKO / MARROWIND", 129, 5, magenta);
    // For example, 5 coins reads "COINS 05/30".
    draw_text(fb, Line{}.add("COINS ").number(s.coins_collected, 2).add("/30").view(), 291, 5,
              yellow);

    const std::string_view name = room_name(s.room);
    draw_text(fb, name, centred(name), 19, cyan);

    // A solid outer line with a dashed inner line inside it.
    for (int32_t x = 7; x <= 376; ++x) {
        plot(fb, x, 31, red);
        plot(fb, x, 218, red);
        // Bit 1 of the column picks the dashes: columns 8 and 9 are drawn, 10 and 11 skipped,
        // giving two on and two off.
        if ((x & 2) == 0) {
            plot(fb, x, 32, red);
            plot(fb, x, 217, red);
        }
    }
    for (int32_t y = 31; y <= 218; ++y) {
        plot(fb, 7, y, red);
        plot(fb, 376, y, red);
        if ((y & 2) == 0) {
            plot(fb, 8, y, red);
            plot(fb, 375, y, red);
        }
    }
}

// ---- Exit labels and puzzle hints ----

SparingHero::SparingHero(Framebuffer& fb, const RenderSnapshot& s, HeroCells cells) : modes_(fb) {
    // An unseen hero leaves the mask empty and nothing is handed to modes_.
    if (!hero_visible(s)) return;
    // Side-on scenes and HeroCells::Whole keep every cell of the figure; otherwise each cell must
    // pass the depth test below.
    const bool whole = cells == HeroCells::Whole || is_side_on(s.room);
    const float drawn_at = s.hero.pos.z + lift::figure;
    const FigureMask hero = hero_figure(s);
    mask_.x = hero.x;
    mask_.y = hero.y;
    for (int32_t row = 0; row < hero.used_rows(); ++row) {
        for (int32_t column = 0; column < mask_size; ++column) {
            if (hero.cells[static_cast<std::size_t>(row * mask_size + column)] == 0) continue;
            // Sums are taken in 64 bits so a figure far off screen cannot overflow before the
            // bounds check.
            const int64_t x = int64_t{hero.x} + column, y = int64_t{hero.y} + row;
            if (x < 0 || y < 0 || x >= screen_width || y >= screen_height) continue;
            // Seen: nothing nearer than he has been drawn there since.
            if (!whole && fb.depth[static_cast<std::size_t>(y * screen_width + x)] > drawn_at)
                continue;
            mask_.set(column, row);
        }
    }
    // The mask is handed over only once every visible cell is set.
    modes_.spare(mask_);
}

// The plate is the text's box plus a one-pixel border on each side; at most 64 glyphs count
// towards its width.
MarkPlate mark_plate(std::string_view text, int32_t x, int32_t y) {
    const int64_t length = static_cast<int64_t>(std::min<std::size_t>(text.size(), 64));
    return {.x = add_pixel(x, -1),
            .y = add_pixel(y, -1),
            .w = static_cast<int32_t>(glyph_advance * length + 2),
            .h = glyph_height + 2};
}

// The hero's mask is built once, here, and every plate placed through this board is tested against
// it.
MarkBoard::MarkBoard(Framebuffer& fb, const RenderSnapshot& s, HeroCells cells)
    : fb_(fb), hero_(fb, s, cells), top_(top_row(s)) {}

int32_t MarkBoard::top_row(const RenderSnapshot& s) {
    constexpr int32_t below_info_bar = 45, below_duel_bar = 60;
    // The belfry shows a duel bar, so plates may climb only to row 60 there instead of row 45.
    return s.room == belfry_room ? below_duel_bar : below_info_bar;
}

// A plate touches what lies on it or on the ring of pixels round it.
bool MarkBoard::blocked(const MarkPlate& p) const {
    // In 64 bits: a plate may stand anywhere a position can project to.
    const auto overlaps = [&](const MarkPlate& q) {
        const auto [px, py, pw, ph] = std::array<int64_t, 4>{p.x, p.y, p.w, p.h};
        const auto [qx, qy, qw, qh] = std::array<int64_t, 4>{q.x, q.y, q.w, q.h};
        // Each plate is widened by one pixel on every side: a plate at x 10, width 5, meets
        // anything touching columns 9 to 15.
        return px - 1 < qx + qw && qx < px + pw + 1 && py - 1 < qy + qh && qy < py + ph + 1;
    };
    // Plates already placed are checked before the hero's cells.
    for (std::size_t i = 0; i < count_; ++i)
        if (overlaps(placed_[i])) return true;
    const SpareMask& hero = hero_.mask();
    const MarkPlate window{hero.x, hero.y, mask_size, mask_size};
    // Cells are scanned only when the hero's mask window reaches the widened plate.
    if (!overlaps(window)) return false;
    // The hero's cells on the plate or the ring round it.
    const int64_t left = int64_t{p.x} - 1, right = int64_t{p.x} + p.w;
    const int64_t top = int64_t{p.y} - 1, bottom = int64_t{p.y} + p.h;
    for (int32_t row = 0; row < mask_size; ++row) {
        const int64_t y = int64_t{hero.y} + row;
        if (y < top || y > bottom) continue;
        for (int32_t column = 0; column < mask_size; ++column) {
            const int64_t x = int64_t{hero.x} + column;
            if (x >= left && x <= right && hero.holds_cell(column, row)) return true;
        }
    }
    return false;
}

std::optional<int32_t> MarkBoard::lift(MarkPlate plate) const {
    int32_t lifted = 0;
    // Climbs a row at a time until the plate is clear; a plate still blocked at or above top_ is
    // refused rather than drawn over something.
    while (blocked(plate)) {
        if (plate.y <= top_) return std::nullopt;
        --plate.y;
        ++lifted;
    }
    return lifted;
}

void MarkBoard::put(const MarkPlate& plate) {
    fill_rect(fb_, plate.x, plate.y, plate.w, plate.h, black);
    // Past the board's capacity a plate is still blacked out but not recorded, so later plates are
    // not kept off it.
    if (count_ < placed_.size()) placed_[count_++] = plate;
}

std::optional<ScreenPoint> MarkBoard::draw(std::string_view text, int32_t x, int32_t y,
                                           uint32_t colour) {
    MarkPlate plate = mark_plate(text, x, y);
    // On refusal nothing is drawn, neither plate nor text.
    const std::optional<int32_t> lifted = lift(plate);
    if (!lifted) return std::nullopt;
    plate.y -= *lifted;
    put(plate);
    // The text moves up by the same rows as its plate and the point it ends at is returned.
    const ScreenPoint at{x, add_pixel(y, -int64_t{*lifted})};
    draw_text(fb_, text, at.x, at.y, colour);
    return at;
}

std::optional<int32_t> MarkBoard::draw(Line upper, Line lower, uint32_t colour) {
    const MarkPlate a = mark_plate(upper.text, upper.x, upper.y);
    const MarkPlate b = mark_plate(lower.text, lower.x, lower.y);
    // Both lines share one plate covering the two, and are lifted together so their spacing is
    // kept.
    const int32_t left = std::min(a.x, b.x), top = std::min(a.y, b.y);
    MarkPlate plate{.x = left,
                    .y = top,
                    .w = std::max(a.x + a.w, b.x + b.w) - left,
                    .h = std::max(a.y + a.h, b.y + b.h) - top};
    const std::optional<int32_t> lifted = lift(plate);
    if (!lifted) return std::nullopt;
    plate.y -= *lifted;
    put(plate);
    draw_text(fb_, upper.text, upper.x, add_pixel(upper.y, -int64_t{*lifted}), colour);
    draw_text(fb_, lower.text, lower.x, add_pixel(lower.y, -int64_t{*lifted}), colour);
    return lifted;
}

ScreenPoint exit_label_place(RoomId room, Facing dir) {
    switch (dir) {
        case Facing::Left:
            return {13, 145};
        case Facing::Right:
            return {354, 166};
        case Facing::Back:
            // A back exit uses the scene look's label spot when it has one, else row 104 near the
            // middle.
            return scene_look(room).back_label.value_or(ScreenPoint{169, 104});
        case Facing::Front:
            return {217, 190};
        case Facing::None:
            break;
    }
    // Facing::None has no label spot; the caller skips such exits.
    return {0, 0};
}

void draw_markers(Framebuffer& fb, const RenderSnapshot& s) {
    // One board serves every label here, so exit labels are placed first and the hints then avoid
    // them.
    MarkBoard board(fb, s);
    const bool boss_beaten = s.boss.phase == BossPhase::Done;
    const bool lantern = snapshot_has(s, Item::Lantern);
    for (const Exit& exit : exits()) {
        if (exit.from != s.room) continue;
        if (exit.dir == Facing::None) continue;
        const ScreenPoint place = exit_label_place(s.room, exit.dir);
        const std::string_view sign = exit.dir == Facing::Left    ? "<"
                                      : exit.dir == Facing::Right ? ">"
                                      : exit.dir == Facing::Back  ? "^"
                                                                  : "V";
        // Until the boss is beaten every belfry exit reads as closed; elsewhere exit_locked
        // decides, and closed exits show magenta.
        const bool closed =
            (s.room == belfry_room && !boss_beaten) || exit_locked(exit, s.story_flags, lantern);
        // The destination counted from 1, as the player reads scene numbers.
        board.draw(Line{}.add(sign).number(static_cast<int64_t>(exit.to) + 1, 2).view(), place.x,
                   place.y, closed ? magenta : cyan);
    }

    // No hints are shown in the belfry while the fight lasts.
    if (!(s.room == belfry_room && !boss_beaten)) {
        const std::optional<ScreenPoint> moved = scene_look(s.room).hint;
        for (const Puzzle& puzzle : puzzles()) {
            // Puzzles whose flag is already set are solved and get no mark.
            if (puzzle.scene != s.room || snapshot_flag(s, puzzle.flag)) continue;
            const ScreenPoint p = project(puzzle.site, s.room);
            const int32_t x = moved ? moved->x : add_pixel(p.x, -2);
            // Without the scene look's hint spot the mark sits 2 columns left and 31 rows above
            // the site's projection; with it, each unsolved puzzle in the scene uses that one
            // spot.
            const int32_t y = moved ? moved->y : add_pixel(p.y, -31);
            // On its own plate, like the exit labels, so it reads on any ground.
            board.draw("?", x, y, white);
        }
    }
}

// ---- Satchel strip, control line, message bar and info bar ----

void draw_bottom_strips(Framebuffer& fb, const RenderSnapshot& s, bool pixel_sync) {
    const std::size_t filled = std::min<std::size_t>(s.satchel.size(), 3);
    // In last-in-first-out mode the newest filled slot is active (two items: slot 1); otherwise
    // slot 0 is, even when empty.
    const std::size_t active = s.lifo && filled > 0 ? filled - 1 : 0;
    for (std::size_t slot = 0; slot < 3; ++slot) {
        // Slots start at columns 14, 135 and 256.
        const int32_t x = 14 + 121 * static_cast<int32_t>(slot);
        fill_rect(fb, x, 224, 114, 13, satchel_slate);
        if (slot < filled) {
            draw_text(fb, item_name(s.satchel[slot]), x + 12, 227, slot == active ? yellow : white);
        } else {
            draw_text(fb, "NOTHING", x + 12, 227, white);
        }
    }
    draw_text(fb, ">", 16 + 121 * static_cast<int32_t>(active), 227, yellow);

    draw_text(fb, "ARROWS MOVE  SPACE JUMP  ENTER USE  TAB ROTATE", 54, 244, cyan);

    // The message bar shows only while its timer is positive.
    if (s.message_timer > 0.0f) {
        fill_rect(fb, message_band.x, message_band.y, message_band.w, message_band.h, black);
        draw_text(fb, s.message, centred(s.message), message_band.y + 2, white);
    }

    // Blacks out the info bar, rows 34 to 43, before its text goes on.
    fill_rect(fb, 12, 34, 360, 10, black);
    draw_text(fb, pixel_sync ? "F2: PIXEL" : "F2: SMOOTH", 166, 36, magenta);
    // The room is clamped before adding 1, so scene 12 reads "13/30  F1 MAP".
    draw_text(fb,
              Line{}
                  .number(static_cast<int64_t>(std::min<RoomId>(s.room, INT32_MAX)) + 1, 2)
                  .add("/30  F1 MAP")
                  .view(),
              280, 36, cyan);

    if (is_underwater(s.room)) {
        draw_text(fb, snapshot_has(s, Item::Snorkel) ? "SNORKEL" : "AIR", 15, 36, yellow);
        // A full ten seconds of air fills the gauge's 60 pixels; under three it turns red.
        fill_rect(fb, 64, 36, 61, 6, blue);
        // Six pixels a second of air: 4.5 s gives 27 cyan pixels, 2.9 s gives 17 red ones.
        fill_rect(fb, 65, 37, trunc_pixel(6.0f * s.air), 4, s.air < 3.0f ? red : cyan);
    } else if (s.hero.rolling) {
        // The rolling notice shows only out of the water, where the air gauge would take its
        // place.
        draw_text(fb, "ROLLING!", 15, 36, yellow);
    }
}

}  // namespace pelko
