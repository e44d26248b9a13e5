// SPDX-License-Identifier: MIT
// Sections: the order of drawing (compose_scene); the floor, gravel, grass
// and block shadows; the draw list (build, keys, order); the see-through
// occlusion and drawing one item.
#include "draw/scene.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "draw/actors.hpp"
#include "draw/boss_draw.hpp"
#include "draw/depth_lifts.hpp"
#include "draw/enter_cue.hpp"
#include "draw/figures.hpp"
#include "draw/frame_memory.hpp"
#include "draw/scene_art/scene_art.hpp"
#include "draw/scene_looks.hpp"
#include "draw/scene_parts.hpp"
#include "draw/side_on.hpp"
#include "raster/palette.hpp"
#include "raster/primitives.hpp"
#include "sprites/hero.hpp"
#include "world/bit_cast.hpp"

namespace pelko {

namespace {

using namespace palette;
constexpr Ink water_slab_top = Ink::White, water_slab_sides = Ink::DimWhite;
constexpr uint32_t hero_outline_ink = black;  // his sprite's outline cells

void draw_floor(Framebuffer& fb, FaceMemo& faces, const RenderSnapshot& s);
void draw_gravel_and_grass(Framebuffer& fb);
void draw_block_shadows(Framebuffer& fb, FaceMemo& faces, const RenderSnapshot& s);
void draw_items(Framebuffer& fb, FrameMemory& memory, const RenderSnapshot& s);

}  // namespace

// ---- The order of drawing ----

void compose_scene(Framebuffer& fb, FrameMemory& memory, const RenderSnapshot& s) {
    clear_scene(fb);
    draw_top_strips(fb, s);

    if (is_side_on(s.room)) {
        draw_side_on_scene(fb, memory, s);
    } else {
        draw_backdrop(fb, s);
        draw_floor(fb, memory.faces, s);
        draw_gravel_and_grass(fb);
        draw_block_shadows(fb, memory.faces, s);
        draw_boss_floor(fb, s);
        draw_items(fb, memory, s);
    }

    const Watched scenery(s.watch, 0);  // the weather, marks and strips over the figures
    draw_weather(fb, s);
    // The use cue's brackets under the marks, so that a plate they reach is
    // still drawn whole.
    draw_enter_marker(fb, s);
    // Exit labels and puzzle hints over the rain, so that they always read.
    if (is_side_on(s.room)) {
        draw_side_on_marks(fb, s);
    } else {
        draw_markers(fb, s);
    }
    draw_boss_bar(fb, s);
    draw_bottom_strips(fb, s, memory.pixel_sync);
}

namespace {

// ---- Floor, gravel, grass and block shadows ----

void draw_floor(Framebuffer& fb, FaceMemo& faces, const RenderSnapshot& s) {
    const DepthColours colours = *scene_look(s.room).depth_colours;
    const auto tile = [&](Block block, Ink top, Ink sides) {
        draw_box(fb, faces, block, top, sides);
    };
    const auto slab = [&](const Stone& stone, Ink top, Ink sides) {
        tile({stone.x, stone.z, stone.w, stone.d, 0.0f}, top, sides);
    };
    const std::optional<FloorHole> hole = floor_hole(s.room);
    if (!hole) {
        tile({0.0f, 0.0f, scene_width, scene_depth, 0.0f}, colours.floor_top, colours.sides);
        return;
    }
    // The water seen through the open strip: the strip's surface at the
    // water's height, front to back of the scene, leaning with depth.
    const std::array<ScreenPoint, 4> channel{{
        project_depth(hole->x_min, water_height, 0.0f),
        project_depth(hole->x_max, water_height, 0.0f),
        project_depth(hole->x_max, water_height, scene_depth),
        project_depth(hole->x_min, water_height, scene_depth),
    }};
    fill_polygon(fb, channel, blue, Speckle::Off);
    draw_ripples(fb, s.room, s.clock);
    // The banks either side of the strip, then what lies across it.
    tile({0.0f, 0.0f, hole->x_min, scene_depth, 0.0f}, colours.floor_top, colours.sides);
    tile({hole->x_max, 0.0f, scene_width - hole->x_max, scene_depth, 0.0f}, colours.floor_top,
         colours.sides);
    if (s.room == crossing_room && s.bridge_mended) {
        slab(crossing_plank, colours.floor_top, colours.sides);  // the cart's plank
    }
    for (const Stone& stone : stepping_stones(s.room))
        slab(stone, water_slab_top, water_slab_sides);
}

void draw_gravel_and_grass(Framebuffer& fb) {
    for (int32_t k = 0; k < 50; ++k) plot(fb, 25 + 6 * k, 186 + (7 * k) % 13, red);
    // Blades rise from the back edge of the floor (row 104), leaning left by
    // up to two columns, in three heights.
    for (int32_t b = 0; b < 72; ++b) {
        const int32_t top = 4 + b % 3;  // the blade's last pixel index
        for (int32_t j = 0; j <= top; ++j) plot(fb, 23 + 4 * b - (2 * j) / top, 104 - j, green);
    }
}

void draw_block_shadows(Framebuffer& fb, FaceMemo& faces, const RenderSnapshot& s) {
    constexpr float height = 0.01f, bias = lift::floor_mark;
    for (const Block& b : solids(s.room, s.story_flags)) {
        const float x0 = b.x + 0.3f, x1 = b.x + b.w + 0.3f;
        const float z0 = b.z + 0.35f, z1 = b.z + b.d + 0.35f;
        fill_face(fb, faces, {Pos{x0, height, z0}, Pos{x1, height, z0}, Pos{x1, height, z1}}, black,
                  FacePattern::Shadow, bias);
        fill_face(fb, faces, {Pos{x0, height, z0}, Pos{x1, height, z1}, Pos{x0, height, z1}}, black,
                  FacePattern::Shadow, bias);
    }
}

// ---- Drawing one item ----

// The rim of an object or a coin lying at `at`: chosen against the block top,
// stepping stone or floor it lies on.
uint32_t rim_under(const RenderSnapshot& s, Pos at) {
    constexpr float margin = 0.02f;  // on a block or stone within this
    const auto over = [&](float x, float z, float w, float d) {
        return at.x >= x - margin && at.x <= x + w + margin && at.z >= z - margin &&
               at.z <= z + d + margin;
    };
    const DepthColours colours = *scene_look(s.room).depth_colours;
    Ink ground = colours.floor_top;
    float top = 0.0f;
    for (const Stone& stone : stepping_stones(s.room))
        if (over(stone.x, stone.z, stone.w, stone.d)) ground = water_slab_top;
    for (const Block& b : solids(s.room, s.story_flags)) {
        if (over(b.x, b.z, b.w, b.d) && at.y >= b.top - margin && b.top >= top) {
            ground = colours.block_top;
            top = b.top;
        }
    }
    return rgb(rim_on(ground));
}

void draw_item(Framebuffer& fb, FrameMemory& memory, const RenderSnapshot& s,
               const DrawItem& item) {
    const uint8_t kind = item.kind;
    if (kind < creature_kinds) {
        draw_actor(fb, creature_of(item), s.room, s);
        return;
    }
    switch (static_cast<DrawKind>(kind)) {
        case DrawKind::Tree: {
            const TreeSpot tree = tree_of(item);
            draw_tree(fb, memory.trees, tree.x, tree.z);
            break;
        }
        case DrawKind::Block: {
            const DepthColours colours = *scene_look(s.room).depth_colours;
            const Block block = block_of(item);
            draw_box(fb, memory.faces, block, colours.block_top, colours.sides);
            draw_block_details(fb, s, block);
            break;
        }
        case DrawKind::Object: {
            const Pos at = position_of(item);
            draw_object(fb, object_of(item), at.x, at.y, at.z, s.room, rim_under(s, at));
            break;
        }
        case DrawKind::Coin: {
            const Pos at = position_of(item);
            draw_coin(fb, at.x, at.y, at.z, s.room, s.clock, rim_under(s, at));
            break;
        }
        case DrawKind::Hero:
            draw_scene_hero(fb, s);
            break;
        case DrawKind::Resident: {
            // Drawn at its own depth so that the hero shows through it when it hides him.
            const ScreenPoint anchor = project(resident_spot, s.room);
            DrawModes modes(fb);
            modes.depth(resident_spot.z);
            draw_resident(fb, s, anchor.x, anchor.y);
            break;
        }
        case DrawKind::Boss: {
            DrawModes modes(fb);
            modes.depth(boss_key);
            draw_wizard(fb, s);
            break;
        }
        case DrawKind::Bell:
            draw_bell(fb, s);
            break;
        case DrawKind::End:
            break;
    }
}

// What a watch is told an item is.
uint32_t figure_of(const DrawItem& item, uint16_t place) {
    if (item.kind < creature_kinds) return figure_number(FigureKind::Creature, item.kind, place);
    switch (static_cast<DrawKind>(item.kind)) {
        case DrawKind::Object:
            return figure_number(FigureKind::Object, static_cast<uint8_t>(object_of(item)), place);
        case DrawKind::Coin:
            return figure_number(FigureKind::Coin, 0, place);
        case DrawKind::Resident:
            return figure_number(FigureKind::Resident, 0, place);
        case DrawKind::Hero:
            return figure_number(FigureKind::Hero, 0, place);
        default:
            return figure_number(FigureKind::Scenery, 0, 0);
    }
}

// Every item in list order; one that would hide three or more body pixels of
// the hero is drawn as a checkerboard, so he shows through it.
void draw_items(Framebuffer& fb, FrameMemory& memory, const RenderSnapshot& s) {
    // Room for every ordinary scene on the stack; a scene strewn with more
    // objects than that spills into the heap for the frame.
    constexpr std::size_t inline_capacity = 64;
    std::array<DrawItem, inline_capacity> local;
    std::vector<DrawItem> spilled;
    std::span<DrawItem> storage(local);
    if (const std::size_t bound = draw_list_bound(s); bound > inline_capacity) {
        spilled.resize(bound);
        storage = spilled;
    }
    const std::span<DrawItem> items = storage.first(build_draw_list(memory, s, storage));
    sort_draw_list(items);

    // How much of the hero each item would hide is counted over his figure.
    const FigureMask hero = hero_figure(s);
    const ScreenPoint hero_point = project(s.hero.pos, s.room);
    const HeroShown shown = hero_visible(s) ? HeroShown::Yes : HeroShown::No;
    uint16_t place = 0;
    for (const DrawItem& item : items) {
        const Watched watched(s.watch, figure_of(item, place++));
        draw_in_passes(
            fb, hero, can_hide_hero(item, hero_point, s.hero.pos.z),
            [&] { draw_item(fb, memory, s, item); }, shown);
    }
}

}  // namespace

// ---- The draw list ----

std::size_t draw_list_bound(const RenderSnapshot& s) {
    // Boss and bell, five trees, the blocks, five creatures, resident and hero.
    constexpr std::size_t fixed = 2 + tree_spots.size() + 3 + 5 + 1 + 1;
    return fixed + s.floor_objects.size() + s.coins.size();
}

float standing_key(const RenderSnapshot& s, float x, float y, float z) {
    constexpr float margin = 0.02f;  // of x, z and height: on the block within this
    float key = z + lift::standing_key;
    for (const Block& b : solids(s.room, s.story_flags)) {
        const bool over = x >= b.x - margin && x <= b.x + b.w + margin && z >= b.z - margin &&
                          z <= b.z + b.d + margin;
        if (over && y >= b.top - margin) key = std::max(key, b.z + b.d + lift::on_block_key);
    }
    return key;
}

std::size_t build_draw_list(FrameMemory& memory, const RenderSnapshot& s, std::span<DrawItem> out) {
    std::size_t n = 0;
    const auto add = [&](const DrawItem& item) {
        if (n < out.size()) out[n++] = item;
    };

    if (s.room == belfry_room) {
        add(plain_item(DrawKind::Boss, boss_key));
        add(plain_item(DrawKind::Bell, bell_key));
    }
    const SceneLook& look = scene_look(s.room);
    if (look.trees) {
        for (const TreeSpot spot : tree_spots) add(tree_item(spot));
    }
    for (const Block& b : solids(s.room, s.story_flags)) add(block_item(b));
    for (const FloorObject& o : s.floor_objects) {
        if (o.room != s.room) continue;
        add(object_item(standing_key(s, o.pos.x, o.pos.y, o.pos.z), o.pos, o.item));
    }
    for (const Coin& c : s.coins) {
        if (c.room != s.room) continue;
        add(coin_item(standing_key(s, c.pos.x, c.pos.y, c.pos.z), c.pos));
    }
    for (const ActorSnapshot& a : snapshot_actors(memory, s.room, s.clock))
        add(creature_item(standing_key(s, a.x, a.y, a.z), a));
    if (look.resident != nullptr) add(plain_item(DrawKind::Resident, resident_spot.z));
    add(plain_item(DrawKind::Hero, standing_key(s, s.hero.pos.x, s.hero.pos.y, s.hero.pos.z)));
    return n;
}

namespace {
// Floats as integers in their total order: negatives reversed below the positives.
int32_t total_order(float f) {
    const int32_t bits = bit_cast<int32_t>(f);
    return bits ^ static_cast<int32_t>(static_cast<uint32_t>(bits >> 31) >> 1);
}
}  // namespace

void sort_draw_list(std::span<DrawItem> items) {
    // Insertion sort: stable, in place, and the list is a few dozen entries at most.
    for (std::size_t i = 1; i < items.size(); ++i) {
        const DrawItem item = items[i];
        const int32_t key = total_order(item.key);
        std::size_t j = i;
        for (; j > 0 && total_order(items[j - 1].key) > key; --j) items[j] = items[j - 1];
        items[j] = item;
    }
}

// ---- The see-through occlusion ----

static_assert(sprite_size == mask_size, "a figure mask holds one sprite");

FigureMask hero_figure(const RenderSnapshot& s) {
    const HeroSprite sprite = select_hero_sprite(s);
    const ScreenPoint feet = project(s.hero.pos, s.room);
    FigureMask figure{.x = add_pixel(feet.x, -12),
                      .y = add_pixel(feet.y, -int64_t{sprite.height}),
                      .rows = sprite.height,
                      .depth = s.hero.pos.z};
    std::copy(sprite.cells.begin(), sprite.cells.end(), figure.cells.begin());
    return figure;
}

void draw_covered_outline(Framebuffer& fb, const FigureMask& hero, const CoverCount& count) {
    // In front of everything drawn so far, and leaving the depth plane to the
    // item: what comes after it is tested against the item as before.
    DrawModes modes(fb);
    modes.no_depth();
    modes.no_standing();
    modes.dither(false);
    modes.no_measure();
    for (int32_t row = 0; row < hero.used_rows(); ++row) {
        for (int32_t column = 0; column < mask_size; ++column) {
            if (!count.outline_hidden(column, row)) continue;
            plot(fb, add_pixel(hero.x, column), add_pixel(hero.y, row), hero_outline_ink);
        }
    }
}

bool can_hide_hero(const DrawItem& item, ScreenPoint hero, float hero_z) {
    const int64_t hx = hero.x, hy = hero.y;
    // The hero window: columns hx - 12 .. hx + 12, rows hy - 27 .. hy - 2.
    const auto overlaps = [&](int64_t left, int64_t right, int64_t top, int64_t bottom) {
        return left < hx + 12 && right > hx - 12 && top < hy - 2 && bottom > hy - 27;
    };
    switch (static_cast<DrawKind>(item.kind)) {
        case DrawKind::Tree: {
            const TreeSpot tree = tree_of(item);
            if (!(tree.z > hero_z)) return false;
            const ScreenPoint p = project_depth(tree.x, 0.0f, tree.z);
            return overlaps(int64_t{p.x} - 35, int64_t{p.x} + 35, int64_t{p.y} - 72,
                            int64_t{p.y} + 2);
        }
        case DrawKind::Block: {
            if (!(item.key > hero_z)) return false;
            const Block b = block_of(item);
            const ScreenPoint back_left = project_depth(b.x, b.top, b.z);
            const ScreenPoint front_right = project_depth(b.x + b.w, 0.0f, b.z + b.d);
            return overlaps(back_left.x, front_right.x, back_left.y, front_right.y);
        }
        case DrawKind::Resident: {
            if (!(resident_spot.z > hero_z)) return false;
            const ScreenPoint p = project_depth(resident_spot.x, resident_spot.y, resident_spot.z);
            return overlaps(int64_t{p.x} - 45, int64_t{p.x} + 60, int64_t{p.y} - 50,
                            int64_t{p.y} + 5);
        }
        case DrawKind::Boss:
            return hero_z < boss_key && hx >= 142 && hx <= 228 && hy >= 63 && hy < 151;
        default:
            return false;
    }
}

}  // namespace pelko
