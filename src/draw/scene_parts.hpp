// SPDX-License-Identifier: MIT
// The scene composer's inner pieces, shared by its two files and by its tests:
// the draw list with its kinds, keys, standing rule and order, the hero's
// figure with the see-through occlusion measured over it and the guard that
// spares it, the status strips and bars. Knows nothing of the play frame
// drawn around the scene.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "draw/render_snapshot.hpp"
#include "draw/sync_hold.hpp"
#include "raster/framebuffer.hpp"
#include "raster/projection.hpp"
#include "world/geometry.hpp"

namespace pelko {

struct FrameMemory;  // frame_memory.hpp

// What an entry of the draw list is. Kinds 0 .. 6 are the creature kinds.
enum class DrawKind : uint8_t {
    Tree = 7,
    Block = 8,
    Object = 9,
    Coin = 10,
    Hero = 11,
    Resident = 13,
    Boss = 14,
    Bell = 15,
    End = 255,
};
inline constexpr uint8_t creature_kinds = creature_kind_count;  // kinds 0 .. 6
constexpr uint8_t kind_byte(DrawKind kind) {
    return static_cast<uint8_t>(kind);
}

// One entry of the per-frame draw list: its sort key, its kind, and what the
// kind is drawn from, packed into five numbers and three bytes. Only the
// makers and readers below, one pair per kind, put them in and take them out.
struct DrawItem {
    float key = 0.0f;  // front depth: items are drawn in ascending key
    std::array<float, 5> numbers{};
    uint8_t kind = kind_byte(DrawKind::End);
    std::array<uint8_t, 3> bytes{};
};
static_assert(sizeof(DrawItem) == 28, "seven words: the sort moves whole entries");

// A tree of the draw list, standing at (x, 0, z).
struct TreeSpot {
    float x = 0.0f, z = 0.0f;
};

// A tree, keyed by its z.
constexpr DrawItem tree_item(TreeSpot spot) {
    return {.key = spot.z, .numbers = {spot.x, spot.z}, .kind = kind_byte(DrawKind::Tree)};
}
constexpr TreeSpot tree_of(const DrawItem& item) {
    return {.x = item.numbers[0], .z = item.numbers[1]};
}

// One of the scene's blocks, keyed by its front face (z + depth).
constexpr DrawItem block_item(const Block& b) {
    return {.key = b.z + b.d,
            .numbers = {b.x, b.z, b.w, b.d, b.top},
            .kind = kind_byte(DrawKind::Block)};
}
constexpr Block block_of(const DrawItem& item) {
    const auto& n = item.numbers;
    return {.x = n[0], .z = n[1], .w = n[2], .d = n[3], .top = n[4]};
}

// An object lying at `at`, or a coin, under the key the standing rule gives it.
constexpr DrawItem object_item(float key, Pos at, Item item) {
    return {.key = key,
            .numbers = {at.x, at.y, at.z},
            .kind = kind_byte(DrawKind::Object),
            .bytes = {static_cast<uint8_t>(item), 0, 0}};
}
constexpr DrawItem coin_item(float key, Pos at) {
    return {.key = key, .numbers = {at.x, at.y, at.z}, .kind = kind_byte(DrawKind::Coin)};
}
// Where an object or a coin lies.
constexpr Pos position_of(const DrawItem& item) {
    return {item.numbers[0], item.numbers[1], item.numbers[2]};
}
constexpr Item object_of(const DrawItem& item) {
    return static_cast<Item>(item.bytes[0]);
}

// A creature as this frame's snapshot has it; the item's kind is the creature's.
constexpr DrawItem creature_item(float key, const ActorSnapshot& a) {
    return {.key = key,
            .numbers = {a.clock, a.x, a.y, a.z, a.heading},
            .kind = static_cast<uint8_t>(a.kind),
            .bytes = a.spare};
}
constexpr ActorSnapshot creature_of(const DrawItem& item) {
    const auto& n = item.numbers;
    return {.clock = n[0],
            .x = n[1],
            .y = n[2],
            .z = n[3],
            .heading = n[4],
            .kind = static_cast<CreatureKind>(item.kind),
            .spare = item.bytes};
}

// The hero, the resident, the boss or the bell: the kind says it all.
constexpr DrawItem plain_item(DrawKind kind, float key) {
    return {.key = key, .kind = kind_byte(kind)};
}

// Where the resident of kinds 13 stands, and the boss's and bell's keys.
inline constexpr Pos resident_spot{9.0f, 0.0f, 4.8f};
inline constexpr float boss_key = 3.05f;
inline constexpr float bell_key = 5.5f;

// The five tree spots of the tree scenes.
inline constexpr std::array<TreeSpot, 5> tree_spots{{
    {.x = 1.5f, .z = 1.1f},
    {.x = 6.5f, .z = 0.5f},
    {.x = 16.0f, .z = 1.0f},
    {.x = 3.5f, .z = 8.7f},
    {.x = 15.5f, .z = 9.0f},
}};

// An upper bound on the draw list's length for this snapshot.
std::size_t draw_list_bound(const RenderSnapshot& snapshot);
// Builds the draw list into `out` (at least draw_list_bound entries) in build
// order and returns its length. Takes this frame's creature snapshots, which
// updates the sync hold.
std::size_t build_draw_list(FrameMemory& memory, const RenderSnapshot& snapshot,
                            std::span<DrawItem> out);
// A thing's key: z + 0.05, raised to a block's front + 0.1 when it stands on it.
float standing_key(const RenderSnapshot& snapshot, float x, float y, float z);
// Ascending key in the total order of floats (-0 before +0); stable.
void sort_draw_list(std::span<DrawItem> items);
// Whether an item may hide the hero standing at `hero_point` (his projected
// feet) at depth hero_z, and so gets a measuring pass before it is drawn.
bool can_hide_hero(const DrawItem& item, ScreenPoint hero_point, float hero_z);

// The hero's figure as the scene draws him: his sprite's cells with his feet
// at his projected position, at his depth. What the measuring pass counts
// over and what the marks spare.
FigureMask hero_figure(const RenderSnapshot& s);

// Whether the hero is shown this frame, and so gets his outline drawn again
// over what comes over him see-through (not while he blinks out).
enum class HeroShown : uint8_t { Yes, No };

// The hero's outline where a see-through item came over it (the outline
// cells `count` marked), drawn whole in his outline's ink in front of the
// item: its checkerboard would break his outline up into the item's colours,
// and him into one blob with it.
void draw_covered_outline(Framebuffer& fb, const FigureMask& hero, const CoverCount& count);

// Draws one item with `draw`: first, when it may hide the hero, a measuring
// pass that counts the body pixels of `hero` it would cover in front of him;
// then for real, as a checkerboard when that count is three or more, with his
// outline over it when he is shown. Each pass leaves the modes as it found
// them (plain drawing, between items).
template <class Draw>
void draw_in_passes(Framebuffer& fb, const FigureMask& hero, bool may_hide_hero, Draw&& draw,
                    HeroShown shown = HeroShown::Yes) {
    CoverCount count{.figure = &hero};
    if (may_hide_hero) {
        DrawModes measuring(fb);
        measuring.measure(count);
        measuring.dither(false);
        draw();
    }
    const bool see_through = count.covered >= 3;
    {
        DrawModes drawing(fb);
        drawing.no_measure();
        drawing.dither(see_through);
        draw();
    }
    if (see_through && shown == HeroShown::Yes) draw_covered_outline(fb, hero, count);
}

// Which of the hero's cells are spared: those nothing nearer than he came
// over after he was drawn, or every cell of his sprite.
enum class HeroCells : uint8_t { Seen, Whole };

// While it lives, what is drawn passes behind the hero (the marks' plates, a
// bolt that misses him): the spare mode of the pixel write rule keeps the
// pixels of his figure (hero_figure) as they are. Side-on scenes have no
// depth and draw him over all but the marks: there every cell of his sprite
// is his. Spares nothing while he is not drawn. Sets the mode through its own DrawModes, so it is
// undone when the guard goes out of scope and needs nothing remembered after.
class SparingHero {
  public:
    SparingHero(Framebuffer& fb, const RenderSnapshot& s, HeroCells cells = HeroCells::Seen);
    // The hero's spared pixels.
    const SpareMask& mask() const { return mask_; }

  private:
    SpareMask mask_;  // declared first: outlives the modes that point at it
    DrawModes modes_;
};

// The black plate a mark stands on: one pixel beyond its text all round and
// two on the right, where the last glyph's gap column lies.
struct MarkPlate {
    int32_t x = 0, y = 0, w = 0, h = 0;
};
MarkPlate mark_plate(std::string_view text, int32_t x, int32_t y);

// The marks of one frame (exit labels, puzzle hints, the side-on scenes'
// words), each drawn whole on its plate or not at all: a mark whose plate
// would touch the hero, or a mark placed before it, is lifted a row at a time
// to the first place above where it touches neither, and left out when that
// place would rise past `top` (the highest row a plate may take). Spares the
// hero as SparingHero does for whatever else is drawn while it lives (the
// hint rings, the flame warnings), which the marks themselves never need.
class MarkBoard {
  public:
    MarkBoard(Framebuffer& fb, const RenderSnapshot& s, HeroCells cells = HeroCells::Seen);
    // Draws `text` on its plate with its top-left at (x, y) or lifted clear;
    // returns where it went, or nothing when it was left out.
    std::optional<ScreenPoint> draw(std::string_view text, int32_t x, int32_t y, uint32_t colour);
    // Two lines on one plate, the smallest rectangle over both lines' own
    // plates, lifted together (a side exit's arrow with the "JUMP" over it).
    // Returns how far they were lifted, or nothing when they were left out.
    struct Line {
        std::string_view text;
        int32_t x = 0, y = 0;
    };
    std::optional<int32_t> draw(Line upper, Line lower, uint32_t colour);
    // The highest row a lifted plate may take: below the info bar, and in the
    // belfry below the duel's bar.
    static int32_t top_row(const RenderSnapshot& s);
    Framebuffer& frame() { return fb_; }

  private:
    // How far a plate must be lifted to stand clear, or nothing.
    std::optional<int32_t> lift(MarkPlate plate) const;
    void put(const MarkPlate& plate);
    bool blocked(const MarkPlate& plate) const;
    Framebuffer& fb_;
    SparingHero hero_;
    int32_t top_;
    std::array<MarkPlate, 12> placed_{};
    std::size_t count_ = 0;
};

// Where a depth scene's exit label stands when nothing is in its way: the
// top-left of its first character cell, by the exit's side of the floor (the
// scene's look may move the back exit's aside).
ScreenPoint exit_label_place(RoomId room, Facing dir);

// The strips and bars around the scene.
void draw_top_strips(Framebuffer& fb,
                     const RenderSnapshot& snapshot);                // steps: strip, name, border
void draw_markers(Framebuffer& fb, const RenderSnapshot& snapshot);  // exit labels, puzzle hints
// Satchel .. info bar; the info bar names the pixel sync mode.
void draw_bottom_strips(Framebuffer& fb, const RenderSnapshot& snapshot, bool pixel_sync);

// Integer to text as "{:0w}" writes it: zero-padded to `width` characters,
// the sign counted in the width. Returns the characters written into `out`.
std::size_t padded_number(char* out, std::size_t size, int64_t value, int width);

}  // namespace pelko
