// SPDX-License-Identifier: MIT
// Sections: the group dispatch; the shape routines (arch, house, wheel); trees,
// ripples and block details.
#include "draw/scene_art/scene_art.hpp"

#include <array>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "draw/scene_art/groups.hpp"
#include "draw/scene_art/tree_traces.hpp"
#include "draw/scene_looks.hpp"
#include "raster/palette.hpp"
#include "raster/primitives.hpp"
#include "world/bit_cast.hpp"
#include "world/maths.hpp"

namespace pelko {

namespace {
using namespace palette;
}  // namespace

// ---- The group dispatch ----

int32_t bob(float clock) {
    return round_pixel(sin_of(1.7f * clock));
}

namespace {

// The frame's sides beside the sky band: the margins with the border's side
// lines (columns 0..8 and 375..383) from row 31 to row 110. Two backdrop
// shapes reach past them (the last hill runs to column 390, the first fir
// starts at column 1); the sides are put back as the composer drew them, so
// the scenery stays inside its picture.
constexpr int32_t frame_top = 31, frame_last_row = 110, frame_margin = 9;
constexpr size_t frame_pixel_count = (frame_last_row - frame_top + 1) * frame_margin * 2;

// Calls visit(k, index) for the k-th pixel of the frame's sides at plane index `index`.
template <class Visit>
void for_each_frame_pixel(Visit visit) {
    size_t k = 0;
    for (int32_t y = frame_top; y <= frame_last_row; ++y) {
        for (int32_t x = 0; x < frame_margin; ++x) {
            visit(k++, y * screen_width + x);
            visit(k++, y * screen_width + screen_width - frame_margin + x);
        }
    }
}

}  // namespace

void draw_backdrop(Framebuffer& fb, const RenderSnapshot& snapshot) {
    const SceneLook& look = scene_look(snapshot.room);
    std::array<uint32_t, frame_pixel_count> frame;
    for_each_frame_pixel([&](size_t k, int32_t index) { frame[k] = fb.pixels[index]; });
    art_of(look.group).backdrop(fb, snapshot);
    if (look.landmark != nullptr) look.landmark(fb, snapshot);
    for (const ArtFn prop : look.props)
        if (prop != nullptr) prop(fb, snapshot);
    for_each_frame_pixel([&](size_t k, int32_t index) { fb.pixels[index] = frame[k]; });
}

// ---- Shape routines ----

void draw_arch(Framebuffer& fb, int32_t cx, int32_t base, int32_t w, int32_t h, Ink c) {
    const int32_t half = w / 2;
    const int32_t cap = (w * 171) / 512;
    fill_rect(fb, cx - half, base - h, w, h, c);
    fill_ellipse(fb, cx, base - h, half, cap, c);
    // The opening.
    fill_rect(fb, cx - half + 5, base - h, w - 10, h, black);
    fill_ellipse(fb, cx, base - h, half - 5, cap - 4, black);
    // Mortar notches every seven rows up both piers.
    for (int32_t i = 0; i < h / 7; ++i) {
        const int32_t r = base - 7 * i;
        for (int32_t j = 0; j < 5; ++j) {
            plot(fb, cx - half + j, r, black);
            plot(fb, cx + half - 4 + j, r, black);
        }
    }
}

void draw_house(Framebuffer& fb, int32_t x, int32_t base, int32_t w, int32_t h, Ink c) {
    const int32_t top = base - h;
    fill_rect(fb, x, top, w, h, c);
    const std::array<ScreenPoint, 3> roof{{{x - 4, top}, {x + w / 2, top - 17}, {x + w + 4, top}}};
    fill_polygon(fb, roof, red, Speckle::On);
    for (int32_t column = x + 4; column < x + w; column += 13) {
        fill_rect(fb, column, top + 5, 6, 8, black);
        for (int32_t row = top + 5; row <= top + 12; ++row) plot(fb, column + 3, row, yellow);
    }
    fill_rect(fb, x + w / 2 - 4, base - 14, 8, 14, black);
    for (int32_t column = x; column <= x + w; ++column) {
        plot(fb, column, top, black);
        plot(fb, column, base, black);
    }
}

void draw_wheel(Framebuffer& fb, int32_t cx, int32_t cy, int32_t r, float angle, Ink c) {
    fill_ellipse(fb, cx, cy, r, r, c);
    fill_ellipse(fb, cx, cy, r - 2, r - 2, black);
    for (int k = 0; k < 6; ++k) {
        const float a = angle + static_cast<float>(k) * std::numbers::pi_v<float> / 3.0f;
        draw_line(fb, cx, cy, cx + trunc_pixel(static_cast<float>(r) * cos_of(a)),
                  cy + trunc_pixel(static_cast<float>(r) * sin_of(a)), c);
    }
    fill_rect(fb, cx - 1, cy - 1, 3, 3, white);
}

// ---- Trees, ripples and block details ----

// Tree spots stand at x 1.5 .. 16 and z 0.5 .. 9, so the whole tree sits in
// the play area: trunk 54 rows high, the crown reaching 64 rows above the roots.
void draw_tree_shapes(Framebuffer& fb, float x, float z) {
    const ScreenPoint ground = project_depth(x, 0.0f, z);
    const int32_t sx = ground.x, sy = ground.y;
    DrawModes modes(fb);
    modes.depth(z);

    const std::array<ScreenPoint, 4> trunk{
        {{sx - 4, sy}, {sx + 5, sy}, {sx + 2, sy - 46}, {sx - 3, sy - 54}}};
    fill_polygon(fb, trunk, Ink::Red, Speckle::On);

    // Seven boughs fanning out from one fork, the middle ones reaching highest,
    // each ending in a dome of twelve leaves whose ragged edge depends on x.
    const int32_t wobble = trunc_pixel(x);
    for (int32_t k = 0; k < 7; ++k) {
        const int32_t h = k < 3 ? k : 6 - k;
        const int32_t ex = sx + 7 * k - 21;
        const int32_t e = sy - 49 - 5 * h;
        draw_line(fb, sx, sy - 40, ex, e, Ink::Green);
        for (int32_t j = 0; j < 12; ++j) {
            const int32_t d = j < 6 ? 6 - j : j - 6;
            const int32_t leaf_x = sx - 33 + 7 * k + 2 * j;
            const int32_t leaf_y = e + d / 2 + ((wobble + j) % 3 + 3) % 3;
            plot(fb, leaf_x, leaf_y, Ink::Green);
            plot(fb, leaf_x, leaf_y + 1, Ink::Green);
            plot(fb, leaf_x - 1, leaf_y + 2, Ink::Green);
            plot(fb, leaf_x - 1, leaf_y + 3, Ink::Green);
            plot(fb, leaf_x - 2, leaf_y + 4, Ink::Green);
        }
    }

    for (int32_t column = sx - 9; column <= sx + 9; ++column) plot(fb, column, sy, Ink::Red);
}

namespace {

// A tree drawn once, as the pixels it leaves and their last colours. Every
// shape of a tree is drawn at the one depth z, so at each pixel its first
// write decides for all of them (a nearer pixel refuses every one; once a
// write lands, each later one ties and lands too) and the last colour stays.
// The checkerboard skips the same pixels either way. Applying the pixels
// through the pixel write rule thus leaves exactly what the shapes leave.
const TreeTrace& tree_trace(TreeTraces& kept, float x, float z) {
    std::vector<TreeTrace>& traces = kept.traces;
    const uint32_t x_bits = bit_cast<uint32_t>(x), z_bits = bit_cast<uint32_t>(z);
    for (const TreeTrace& t : traces) {
        if (t.x_bits == x_bits && t.z_bits == z_bits) return t;
    }
    if (traces.size() == tree_trace_limit) traces.erase(traces.begin());
    // Drawn on a cleared scene, a pixel the tree wrote holds depth z.
    auto scratch = std::make_unique<Framebuffer>();
    clear_scene(*scratch);
    draw_tree_shapes(*scratch, x, z);
    TreeTrace t{.x_bits = x_bits, .z_bits = z_bits, .index = {}, .colour = {}};
    for (int32_t i = 0; i < screen_pixels; ++i) {
        if (bit_cast<uint32_t>(scratch->depth[i]) == z_bits) {
            t.index.push_back(i);
            t.colour.push_back(scratch->pixels[i]);
        }
    }
    traces.push_back(std::move(t));
    return traces.back();
}

}  // namespace

void draw_tree(Framebuffer& fb, TreeTraces& traces, float x, float z) {
    // Measuring counts every write, sparing and the row clip skip some, and
    // a depth that a cleared plane could hold would hide which pixels were
    // written: those draw the shapes.
    if (fb.measure || keeps_pixels(fb) || !std::isfinite(z)) {
        draw_tree_shapes(fb, x, z);
        return;
    }
    const TreeTrace& t = tree_trace(traces, x, z);
    const float limit = z + depth_tolerance;
    float* depth = fb.depth.data();
    uint32_t* pixels = fb.pixels.data();
    const size_t count = t.index.size();
    for (size_t k = 0; k < count; ++k) {
        const int32_t i = t.index[k];
        // The checkerboard: an odd x + y (the row's width is even, so the
        // index's own parity would not do).
        if (fb.dither && ((i % screen_width + i / screen_width) & 1)) continue;
        if (depth[i] > limit) continue;
        depth[i] = z;
        pixels[i] = t.colour[k];
    }
}

// Sixteen rows of dashes down the channel, 0.65 units of depth apart from
// z 1.3, leaning right with depth as the channel does. Kept in single
// precision, which lands rows 3, 8 and 13 exactly on 130, 156 and 182.
void draw_ripples(Framebuffer& fb, RoomId room, float clock) {
    if (room != crossing_room && room != cove_room) return;
    const int32_t dashes = room == crossing_room ? 5 : 9;
    // Scene 26's water runs: the dashes creep right a pixel eight times a second.
    const int32_t creep = room == crossing_room ? 0 : trunc_pixel(8.0f * clock) % 4;
    const float start = room == crossing_room ? 144.0f : 104.0f;
    for (int32_t i = 0; i < 16; ++i) {
        const float depth_step = static_cast<float>(i) * 0.65f;
        const int32_t y = 104 + trunc_pixel(depth_step * 8.0f + 10.4f);
        const int32_t x0 = 23 + creep + trunc_pixel(depth_step * 5.0f + start);
        for (int32_t c = 0; c < dashes; ++c) {
            const int32_t x = x0 + 8 * c;
            for (int32_t dx = 0; dx < 4; ++dx) plot(fb, x + dx, y, Ink::Cyan);
            plot(fb, x + 4, y - 1, Ink::Cyan);
        }
    }
}

// Three lit windows high on the bell tower's front face (scene 2's one
// block), in a row above the lamp. Painted behind the tower they would show
// only as slivers over its top, the third one beside it in the open sky.
void draw_tower_windows(Framebuffer& fb, const RenderSnapshot&, const Block& tower) {
    DrawModes modes(fb);
    modes.depth(tower.z + tower.d + 0.025f);
    for (const int32_t x : {236, 254, 272}) fill_rect(fb, x, 69, 12, 9, Ink::Cyan);
}

// The bell tower's door under its lamp, on the tower's front face.
void draw_tower_door(Framebuffer& fb, const RenderSnapshot&, const Block& tower) {
    DrawModes modes(fb);
    modes.depth(tower.z + tower.d + 0.025f);
    fill_rect(fb, 240, 104, 20, 27, Ink::Blue);
    fill_rect(fb, 243, 108, 14, 23, Ink::Black);
    fill_ellipse(fb, 254, 120, 1, 2, Ink::Yellow);
    fill_ellipse(fb, 250, 85, 5, 6, Ink::Yellow);
    for (int32_t column = 244; column <= 256; ++column) plot(fb, column, 90, Ink::Yellow);
}

void draw_tower_front(Framebuffer& fb, const RenderSnapshot& s, const Block& tower) {
    draw_tower_windows(fb, s, tower);
    draw_tower_door(fb, s, tower);
}

// The well's mouth on its top at z 2.6: water until the lid is prised, then
// the dark shaft. The top drops when the lid comes off, and the mouth with it.
void draw_well_mouth(Framebuffer& fb, const RenderSnapshot& s, const Block& well) {
    DrawModes modes(fb);
    modes.depth(2.625f);
    const int32_t row = 104 + trunc_pixel(20.8f - 16.0f * well.top);
    fill_ellipse(fb, 178, row, 12, 4, s.well_opened ? Ink::Black : Ink::Cyan);
}

void draw_block_details(Framebuffer& fb, const RenderSnapshot& snapshot, const Block& block) {
    const BlockDetailFn details = scene_look(snapshot.room).block_details;
    if (details != nullptr) details(fb, snapshot, block);
}

}  // namespace pelko
