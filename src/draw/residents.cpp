// SPDX-License-Identifier: MIT
// The scene residents, each drawn around its feet (a, b) at (9.0, 0, 4.8):
// five villagers who share one egg-shaped body and differ by what they wear
// or hold, the boar of the thicket and the dragon of the gorge, picked by the
// scene look table; and the belfry bell at its fixed place on the screen.
#include <array>
#include <cmath>
#include <span>

#include "draw/actor_art.hpp"
#include "draw/actors.hpp"
#include "draw/scene_looks.hpp"
#include "raster/font.hpp"

namespace pelko {

namespace {

using namespace actor_art;

constexpr float resident_z = 4.8f;  // where every resident stands, in depth

// The dark rim round a villager's egg, parting it from a light floor. The
// villagers stand before the blocks of their puzzle sites, laid with black
// mortar under the hint's black plate, where a black rim would run into both:
// the rim takes the first dark ink the scene's floor and blocks are not built in.
uint32_t villager_rim(RoomId room) {
    constexpr std::array<Ink, 2> rims{Ink::Blue, Ink::DimMagenta};
    const SceneLook& look = scene_look(room);
    if (!look.depth_colours) return black;
    const DepthColours& built = *look.depth_colours;
    for (const Ink rim : rims) {
        if (rim != built.floor_top && rim != built.sides && rim != built.block_top) return rgb(rim);
    }
    return black;
}

void villager_body(Framebuffer& fb, RoomId room, int32_t a, int32_t b, uint32_t feet) {
    fill_ellipse(fb, a, b - 13, 9, 12, villager_rim(room));
    fill_ellipse(fb, a, b - 13, 7, 10, white);
    fill_ellipse(fb, a - 10, b - 9, 3, 3, white);  // hands
    fill_ellipse(fb, a + 10, b - 9, 3, 3, white);
    fill_ellipse(fb, a - 5, b - 1, 5, 2, feet);
    fill_ellipse(fb, a + 5, b - 1, 5, 2, feet);
    for (int32_t y = b - 17; y <= b - 14; ++y) {  // eyes
        plot(fb, a - 2, y, black);
        plot(fb, a + 2, y, black);
    }
    for (int32_t x = a - 2; x <= a + 2; ++x) plot(fb, x, b - 10, black);  // mouth
}

}  // namespace

namespace residents {

void baker(Framebuffer& fb, const RenderSnapshot& snapshot, int32_t a, int32_t b) {
    villager_body(fb, snapshot.room, a, b, magenta);
    fill_rect(fb, a - 6, b - 27, 12, 5, white);  // a puffed baker's hat
    fill_ellipse(fb, a - 4, b - 28, 3, 3, white);
    fill_ellipse(fb, a, b - 28, 3, 3, white);
    fill_ellipse(fb, a + 4, b - 28, 3, 3, white);
}

void apothecary(Framebuffer& fb, const RenderSnapshot& snapshot, int32_t a, int32_t b) {
    villager_body(fb, snapshot.room, a, b, magenta);
    const std::array<ScreenPoint, 3> hat{{{a - 9, b - 23}, {a - 2, b - 38}, {a + 8, b - 23}}};
    fill_polygon(fb, hat, magenta, Speckle::On);
}

void fisherman(Framebuffer& fb, const RenderSnapshot& snapshot, int32_t a, int32_t b) {
    villager_body(fb, snapshot.room, a, b, magenta);
    // Hat and rod have his body's rim, so that they show on his yellow jetty;
    // the hat itself is red, not the jetty's yellow showing through a rim.
    const uint32_t rim_ink = villager_rim(snapshot.room);
    const std::array<ScreenPoint, 3> rim{{{a - 11, b - 23}, {a, b - 34}, {a + 11, b - 23}}};
    fill_polygon(fb, rim, rim_ink, Speckle::Off);
    const std::array<ScreenPoint, 3> hat{{{a - 8, b - 25}, {a, b - 31}, {a + 8, b - 25}}};
    fill_polygon(fb, hat, red, Speckle::On);
    // The rod from his hand up to the right.
    std::array<ScreenPoint, 17> rod{{{a + 8, b - 12},
                                     {a + 8, b - 13},
                                     {a + 9, b - 14},
                                     {a + 10, b - 15},
                                     {a + 11, b - 16},
                                     {a + 11, b - 17},
                                     {a + 12, b - 18},
                                     {a + 13, b - 19},
                                     {a + 14, b - 20}}};
    for (int32_t i = 0; i <= 3; ++i) {
        rod[9 + 2 * i] = {a + 14 + i, b - 21 - i};
        rod[10 + 2 * i] = {a + 17 + i, b - 25 - i};
    }
    for (const ScreenPoint p : rod) {
        for (const int32_t side : {-1, 1}) plot(fb, p.x + side, p.y, rim_ink);
    }
    for (const ScreenPoint p : rod) plot(fb, p.x, p.y, yellow);
}

void mermaid(Framebuffer& fb, const RenderSnapshot& snapshot, int32_t a, int32_t b) {
    villager_body(fb, snapshot.room, a, b, green);  // green as her tail, on the cyan sea floor
    const std::array<ScreenPoint, 4> tail{
        {{a, b - 4}, {a + 15, b}, {a + 20, b - 8}, {a + 21, b + 4}}};
    fill_polygon(fb, tail, green, Speckle::Off);
}

void clockmaker(Framebuffer& fb, const RenderSnapshot& snapshot, int32_t a, int32_t b) {
    villager_body(fb, snapshot.room, a, b, magenta);
    fill_ellipse(fb, a + 3, b - 16, 4, 4, yellow);  // eyeglass
    dots(fb, yellow,
         {{a + 6, b - 14},
          {a + 6, b - 13},
          {a + 6, b - 12},
          {a + 7, b - 11},
          {a + 7, b - 10},
          {a + 8, b - 9},
          {a + 8, b - 8},
          {a + 9, b - 7}});  // its chain
}

void boar(Framebuffer& fb, const RenderSnapshot& snapshot, int32_t a, int32_t b) {
    fill_ellipse(fb, a, b - 8, 17, 10, dark_red);
    fill_ellipse(fb, a + 17, b - 8, 8, 6, red);     // head
    fill_ellipse(fb, a + 22, b - 7, 4, 3, yellow);  // snout
    plot(fb, a + 18, b - 12, white);                // eye
    // A pricked ear, a diagonal up and back from the head.
    for (int32_t i = 0; i <= 5; ++i) plot(fb, a + 12 + i, b - 17 - i, red);
    fill_rect(fb, a - 10, b - 2, 4, 6, red);  // legs
    fill_rect(fb, a + 10, b - 2, 4, 6, red);
    if (snapshot_flag(snapshot, StoryFlag::BoarFed))
        fill_ellipse(fb, a + 27, b, 5, 2, yellow);  // its loaf
}

// The dragon's head, facing right, in offsets from its feet: a neck rising
// from the body's shoulder, the skull, the long upper jaw of the snout, and
// the lower jaw, shut while it sleeps and dropped while it is awake. Each
// part gets a black rim a pixel wide, drawn after the body, so the head
// reads apart from the body as well as from the grass and the trees.
constexpr std::array<ScreenPoint, 4> dragon_neck{{{13, -20}, {21, -28}, {28, -23}, {23, -11}}};
constexpr std::array<ScreenPoint, 4> dragon_snout{{{31, -24}, {46, -19}, {46, -15}, {31, -15}}};
constexpr std::array<ScreenPoint, 4> dragon_jaw_shut{{{31, -14}, {44, -14}, {42, -12}, {31, -11}}};
constexpr std::array<ScreenPoint, 4> dragon_jaw_open{{{31, -13}, {44, -11}, {42, -9}, {31, -9}}};
constexpr ScreenPoint dragon_skull{28, -21};  // an ellipse 8 by 6
constexpr std::array<ScreenPoint, 4> rim_steps{{{-1, 0}, {1, 0}, {0, -1}, {0, 1}}};

// A run of one colour along a row of the head: offsets from the feet.
struct DragonRun {
    int32_t dy, from, to;
    uint32_t colour;
};
// Awake: a slit-eyed yellow eye under a frowning brow, two teeth, a nostril,
// and a flame from between the jaws, red round a yellow core, that still
// shows against the red bricks of the block it licks.
constexpr std::array<DragonRun, 17> dragon_awake{{
    {-23, 29, 31, black},  // brow
    {-22, 32, 33, black},
    {-21, 34, 34, black},
    {-21, 30, 33, yellow},  // eye
    {-20, 30, 33, yellow},
    {-21, 31, 31, black},  // its slit
    {-20, 31, 31, black},
    {-18, 43, 44, black},  // nostril
    {-14, 34, 34, white},  // teeth
    {-14, 37, 37, white},
    {-16, 48, 51, red},  // flame
    {-15, 47, 53, red},
    {-14, 40, 54, red},
    {-13, 44, 54, red},
    {-12, 47, 51, red},
    {-14, 42, 51, yellow},
    {-13, 47, 51, yellow},
}};
// Asleep: the eye shut to a black lid, the mouth a closed black line.
constexpr std::array<DragonRun, 3> dragon_asleep{{
    {-21, 29, 33, black},  // lid
    {-18, 43, 44, black},  // nostril
    {-15, 33, 45, black},  // mouth
}};

void dragon_head(Framebuffer& fb, int32_t a, int32_t b, bool awake) {
    const auto placed = [a, b](const std::array<ScreenPoint, 4>& shape, ScreenPoint step) {
        std::array<ScreenPoint, 4> out{};
        for (size_t i = 0; i < shape.size(); ++i)
            out[i] = {a + shape[i].x + step.x, b + shape[i].y + step.y};
        return out;
    };
    const std::array<ScreenPoint, 4>& jaw = awake ? dragon_jaw_open : dragon_jaw_shut;
    for (const ScreenPoint step : rim_steps) {
        for (const auto* part : {&dragon_neck, &dragon_snout, &jaw})
            fill_polygon(fb, placed(*part, step), black, Speckle::Off);
        fill_ellipse(fb, a + dragon_skull.x + step.x, b + dragon_skull.y + step.y, 8, 6, black);
    }
    for (const auto* part : {&dragon_neck, &dragon_snout, &jaw})
        fill_polygon(fb, placed(*part, {0, 0}), green, Speckle::Off);
    fill_ellipse(fb, a + dragon_skull.x, b + dragon_skull.y, 8, 6, green);
    const auto runs = awake ? std::span<const DragonRun>(dragon_awake)
                            : std::span<const DragonRun>(dragon_asleep);
    for (const DragonRun& run : runs) {
        for (int32_t dx = run.from; dx <= run.to; ++dx) plot(fb, a + dx, b + run.dy, run.colour);
    }
}

void dragon(Framebuffer& fb, const RenderSnapshot& snapshot, int32_t a, int32_t b) {
    // A black rim round body and tail parts it from the grass.
    fill_ellipse(fb, a, b - 13, 28, 15, black);
    const auto tail_row = [b](int32_t k) { return b - 10 + (-17 * k) / 22; };
    for (int32_t k = 0; k <= 22; ++k) {
        plot(fb, a - 20 - k, tail_row(k) - 1, black);
        plot(fb, a - 20 - k, tail_row(k) + 1, black);
    }
    fill_ellipse(fb, a, b - 13, 26, 13, green);
    for (int32_t k = 0; k <= 22; ++k) plot(fb, a - 20 - k, tail_row(k), green);  // tail
    const std::array<ScreenPoint, 3> spine{{{a - 16, b - 22}, {a - 5, b - 49}, {a + 12, b - 22}}};
    fill_polygon(fb, spine, red, Speckle::On);
    // Two horns, each a column of pixels leaning right as it rises, rimmed
    // in black; the head drawn over their roots leaves their tips.
    struct HornRun {
        int32_t dx, from, to;  // column a + dx, rows b - from up to b - to
    };
    constexpr std::array<HornRun, 9> horns{{
        {.dx = 20, .from = 20, .to = 24},
        {.dx = 21, .from = 25, .to = 29},
        {.dx = 22, .from = 30, .to = 33},
        {.dx = 23, .from = 34, .to = 34},
        {.dx = 31, .from = 23, .to = 25},
        {.dx = 32, .from = 26, .to = 27},
        {.dx = 33, .from = 28, .to = 29},
        {.dx = 34, .from = 30, .to = 31},
        {.dx = 35, .from = 32, .to = 32},
    }};
    for (const HornRun& run : horns) {
        for (int32_t up = run.from - 1; up <= run.to + 1; ++up) {
            plot(fb, a + run.dx - 1, b - up, black);
            plot(fb, a + run.dx + 1, b - up, black);
        }
    }
    for (const HornRun& run : horns) {
        for (int32_t up = run.from; up <= run.to; ++up) plot(fb, a + run.dx, b - up, green);
    }
    // Awake until the potion puts it to sleep.
    const bool awake = !snapshot_flag(snapshot, StoryFlag::DragonAsleep);
    dragon_head(fb, a, b, awake);
    if (!awake) draw_text(fb, "ZZZ", a + 35, b - 32, white);
}

}  // namespace residents

void draw_resident(Framebuffer& fb, const RenderSnapshot& snapshot, int32_t a, int32_t b) {
    const ResidentFn draw = scene_look(snapshot.room).resident;
    if (draw == nullptr || !in_reach(a, b)) return;
    // Drawn in depth at the resident's own z, so the composer can tell whether
    // it hides the hero and draw it see-through.
    DrawModes modes(fb);
    modes.depth(resident_z);
    // Feet, legs, tail and loaf reaching below the anchor's row lie on the
    // floor in front; the feet stand what projecting the spot rounded off below it.
    const float exact = feet_row(0.0f, resident_z);
    const float feet = static_cast<float>(b) + (exact - std::trunc(exact));
    draw_standing(fb, feet, [&] { draw(fb, snapshot, a, b); });
}

void draw_bell(Framebuffer& fb, const RenderSnapshot& snapshot) {
    const bool open = snapshot.boss.phase == BossPhase::Open;  // the wards are down: ring it
    fill_ellipse(fb, 194, 116, 7, 8, yellow);
    fill_rect(fb, 185, 121, 19, 3, yellow);  // lip
    for (int32_t x = 188; x <= 200; ++x) plot(fb, x, 123, black);
    fill_rect(fb, 193, 123, 3, 3, white);  // clapper
    const uint32_t label = open ? yellow : cyan;
    // On its own plate, as the scene's marks are: yellow would sink into the
    // olive floor, and the duel's wave would run through its letters.
    fill_rect(fb, 205, 119, 25, 9, black);
    draw_text(fb, "BELL", 206, 120, label);
    for (int32_t y = 126; y <= 145; ++y) plot(fb, 194, y, open ? white : cyan);  // rope
    fill_ellipse(fb, 194, 145, 3, 3, label);
    // The prompt stands on a plate over the label, between Vorn's staff and
    // the pillar: over the bell's crown it would cross his robe.
    if (open) {
        fill_rect(fb, 211, 110, 24, 9, black);
        draw_text(fb, "USE!", 212, 111, yellow);
    }
}

}  // namespace pelko
