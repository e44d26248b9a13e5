// SPDX-License-Identifier: MIT
// The seven creature kinds: their bodies (one function each, drawn around the
// creature's projected feet (a, b)), the spider's thread, and the pixel-sync
// hold that draws a creature that has not moved a whole pixel exactly as it
// was drawn in the last frame.
#include <algorithm>
#include <array>

#include "draw/actor_art.hpp"
#include "draw/actors.hpp"
#include "draw/depth_lifts.hpp"
#include "draw/figures.hpp"
#include "draw/frame_memory.hpp"
#include "draw/scene_looks.hpp"
#include "world/geometry.hpp"

namespace pelko {

namespace {

using namespace actor_art;

// t is the heading (+1 facing right, -1 left), p the animation phase (+1 or -1).

void ground_patroller_body(Framebuffer& fb, int32_t a, int32_t b, int32_t t, int32_t p,
                           uint32_t coat, uint32_t) {
    fill_ellipse(fb, a, b - 4, 7, 4, coat);
    fill_ellipse(fb, a + 7 * t, b - 6, 3, 3, coat);    // head
    fill_ellipse(fb, a + 4 * t, b - 9, 2, 2, yellow);  // ear
    plot(fb, a + 8 * t, b - 7, white);                 // eye
    // The tail, rising one row every two pixels behind it.
    for (int32_t i = 0; i <= 8; ++i) plot(fb, a - 6 * t - i * t, b - 3 - i / 2, coat);
    for (const int32_t x : {a - 4, a + 4}) {  // two legs, the lower half swinging with p
        dots(fb, coat, {{x, b - 1}, {x, b}, {x + p, b + 1}, {x + 2 * p, b + 2}});
    }
}

void hovering_flyer_body(Framebuffer& fb, int32_t a, int32_t b, int32_t, int32_t p, uint32_t coat,
                         uint32_t) {
    fill_ellipse(fb, a, b - 5, 3, 5, coat);
    // The wing tips beat between row b (p = +1) and row b - 14 (p = -1).
    const std::array<ScreenPoint, 3> left{{{a - 2, b - 6}, {a - 15, b - 7 + 7 * p}, {a - 8, b}}};
    const std::array<ScreenPoint, 3> right{{{a + 2, b - 6}, {a + 15, b - 7 + 7 * p}, {a + 8, b}}};
    fill_polygon(fb, left, coat, Speckle::Off);
    fill_polygon(fb, right, coat, Speckle::Off);
    dots(fb, yellow, {{a - 1, b - 7}, {a + 1, b - 7}});
}

void shore_patroller_body(Framebuffer& fb, int32_t a, int32_t b, int32_t, int32_t p, uint32_t coat,
                          uint32_t) {
    fill_ellipse(fb, a, b - 4, 7, 4, coat);
    const int32_t q = p < 0 ? 1 : 0;  // the claws drop on odd phases
    for (const int32_t s : {-1, 1}) {
        dots(fb, coat,
             {{a + 5 * s, b - 6},
              {a + 6 * s, b - 7 + q},
              {a + 7 * s, b - 8 + q},
              {a + 8 * s, b - 9 + 2 * q},
              {a + 9 * s, b - 10 + 2 * q},
              {a + 10 * s, b - 11 + 2 * q}});                      // arm
        fill_ellipse(fb, a + 10 * s, b - 12 + 2 * q, 3, 2, coat);  // claw
        dots(fb, coat,
             {{a + 5 * s, b - 3},
              {a + 6 * s, b - 3},
              {a + 7 * s, b - 2},
              {a + 8 * s, b - 1},
              {a + 9 * s, b},
              {a + 10 * s, b + 1},
              {a + 11 * s, b + 2}});  // leg
    }
    dots(fb, white, {{a - 2, b - 6}, {a + 2, b - 6}});
}

void swimmer_body(Framebuffer& fb, int32_t a, int32_t b, int32_t t, int32_t, uint32_t, uint32_t) {
    fill_ellipse(fb, a, b - 4, 9, 5, magenta);
    const std::array<ScreenPoint, 3> tail{
        {{a - 7 * t, b - 4}, {a - 14 * t, b - 10}, {a - 14 * t, b + 2}}};
    fill_polygon(fb, tail, cyan, Speckle::Off);
    fill_ellipse(fb, a + 5 * t, b - 5, 2, 2, white);
    plot(fb, a + 6 * t, b - 5, black);
    dots(fb, cyan, {{a, b - 7}, {a, b - 8}, {a - 1, b - 9}, {a - 2, b - 10}, {a - 3, b - 11}});
}

// The thicket prowler and the spider share one round body on six legs.
void six_legged_body(Framebuffer& fb, int32_t a, int32_t b, int32_t, int32_t p, uint32_t coat,
                     uint32_t) {
    fill_ellipse(fb, a, b - 4, 5, 5, coat);
    for (const int32_t s : {-1, 1}) {
        for (int32_t k = 0; k <= 2; ++k) {
            const int32_t knee = b - 9 + p + 4 * k;  // two rows higher on odd phases
            draw_line(fb, a + 3 * s, b - 5, a + 10 * s, knee, coat);
            draw_line(fb, a + 10 * s, knee, a + 13 * s, b - 5 + 4 * k, coat);
        }
    }
    dots(fb, black, {{a - 2, b - 5}, {a + 2, b - 5}});
}

void bird_body(Framebuffer& fb, int32_t a, int32_t b, int32_t t, int32_t p, uint32_t coat,
               uint32_t trim) {
    fill_ellipse(fb, a - 3, b - 10 + 2 * p, 4, 3, white);  // wings, beating in turn
    fill_ellipse(fb, a + 3, b - 10 - 2 * p, 4, 3, trim);
    fill_ellipse(fb, a, b - 4, 7, 4, coat);
    fill_rect(fb, a - 2, b - 7, 2, 7, blue);  // a dark band round the body, within its outline
    plot(fb, a + 5 * t, b - 6, white);
}

using BodyFn = void (*)(Framebuffer&, int32_t, int32_t, int32_t, int32_t, uint32_t, uint32_t);

constexpr std::array<BodyFn, creature_kind_count> bodies{
    ground_patroller_body,  // 0
    hovering_flyer_body,    // 1
    shore_patroller_body,   // 2
    swimmer_body,           // 3
    six_legged_body,        // 4 thicket prowler
    six_legged_body,        // 5 spider
    bird_body,              // 6
};

// A creature's own coat, and the one it wears in a scene built in that
// colour, where its own would melt into the walls and floor; and the same
// for its trim (the bird's second wing; unused by the others).
struct Coat {
    uint32_t own, other;
    uint32_t trim = cyan, other_trim = cyan;
};
constexpr std::array<Coat, creature_kind_count> coats{{
    {red, magenta},                  // ground patroller
    {magenta, cyan},                 // hovering flyer
    {red, magenta},                  // shore patroller
    {magenta, magenta},              // swimmer (its own colours throughout)
    {yellow, yellow},                // thicket prowler
    {yellow, white},                 // spider
    {yellow, magenta, cyan, white},  // bird
}};

// Whether `colour` is one the scene's floor, walls or ledges are built in, or
// one its landmark and props put across the creatures' paths.
bool melts_into(uint32_t colour, RoomId room) {
    const SceneLook& look = scene_look(room);
    std::array<uint32_t, 5> round{rgb(look.behind[0]), rgb(look.behind[1])};
    if (look.depth_colours) {
        round[2] = rgb(look.depth_colours->floor_top);
        round[3] = rgb(look.depth_colours->sides);
        round[4] = rgb(look.depth_colours->block_top);
    } else if (look.side_on_colours) {
        round[2] = rgb(look.side_on_colours->ground);
        round[3] = rgb(look.side_on_colours->line);
        round[4] = rgb(look.side_on_colours->ledge_top);
    }
    return std::find(round.begin(), round.end(), colour) != round.end();
}

// Whether a creature drawn last frame as `held` may be drawn the same way now.
bool still_in_place(const ActorSnapshot& held, const ActorSnapshot& fresh, RoomId room) {
    return held.kind == fresh.kind && held.heading == fresh.heading &&
           project({held.x, held.y, held.z}, room) == project({fresh.x, fresh.y, fresh.z}, room);
}

}  // namespace

int32_t rows_below_feet(CreatureKind kind) {
    switch (kind) {
        case CreatureKind::GroundPatroller:  // legs swinging two rows down
        case CreatureKind::ShorePatroller:   // walking legs
            return 2;
        case CreatureKind::ThicketProwler:  // the lowest feet of six legs
            return 3;
        default:  // flyers, swimmers and the hanging spider touch no ground
            return -1;
    }
}

int32_t creature_phase(float clock) {
    return (trunc_pixel(8.0f * clock) & 1) == 0 ? 1 : -1;
}

uint32_t creature_coat(CreatureKind kind, RoomId room) {
    const auto k = static_cast<std::size_t>(kind);
    if (k >= coats.size()) return red;
    return melts_into(coats[k].own, room) ? coats[k].other : coats[k].own;
}

uint32_t creature_trim(CreatureKind kind, RoomId room) {
    const auto k = static_cast<std::size_t>(kind);
    if (k >= coats.size()) return cyan;
    return melts_into(coats[k].trim, room) ? coats[k].other_trim : coats[k].trim;
}

void draw_creature_body(Framebuffer& fb, CreatureKind kind, int32_t heading, int32_t phase,
                        int32_t a, int32_t b, uint32_t coat, uint32_t trim) {
    const auto body = static_cast<std::size_t>(kind);
    if (body >= bodies.size() || !in_reach(a, b)) return;
    bodies[body](fb, a, b, heading < 0 ? -1 : 1, phase < 0 ? -1 : 1,
                 coat != 0 ? coat : coats[body].own, trim != 0 ? trim : coats[body].trim);
}

void draw_spider_thread(Framebuffer& fb, const ActorSnapshot& actor, RoomId room) {
    // The thread hangs from where the scene ties it to 0.4 above the spider;
    // a spider climbed above the tie shows none.
    int32_t column = 0, top = 0, bottom = 0;
    const float tied = spider_thread_top(room);
    DrawModes modes(fb);
    if (is_side_on(room)) {
        column = project_side_on(actor.x, 0.0f).x;
        top = project_side_on(actor.x, tied).y;
        bottom = project_side_on(actor.x, actor.y + 0.4f).y;
        modes.no_depth();
    } else {
        column = project_depth(actor.x, 0.0f, actor.z).x;
        top = project_depth(actor.x, tied, actor.z).y;
        bottom = project_depth(actor.x, actor.y + 0.4f, actor.z).y;
        modes.depth(actor.z + lift::thread);
    }
    // Rows off the screen are skipped here rather than one by one, so a wild
    // height cannot make the loop long.
    const int32_t first = std::max(top, 0), last = std::min(bottom, screen_height - 1);
    for (int32_t row = first; row <= last; ++row) plot(fb, column, row, white);
}

void draw_ground_shadow(Framebuffer& fb, const Actor& actor, const GroundState& scene) {
    if (!casts_ground_shadow(actor.kind)) return;
    const float g = ground_height(scene.room, actor.x, actor.z, actor.y, scene.story_flags,
                                  scene.bridge_mended, scene.clock);
    const bool side_on = is_side_on(scene.room);
    const ScreenPoint centre =
        side_on ? project_side_on(actor.x, g) : project_depth(actor.x, g, actor.z);
    // The blob shrinks as the creature rises: 7 pixels wide on the ground, 3 at the least.
    const int32_t rx = std::clamp(round_pixel(7.0f - std::max(actor.y - g, 0.0f)), 3, 7);
    DrawModes modes(fb);
    modes.dither(true);
    if (side_on) {
        modes.no_depth();
    } else {
        modes.depth(actor.z + lift::floor_mark);
    }
    fill_ellipse(fb, centre.x, centre.y, rx, 2, 0u);
}

void draw_actor(Framebuffer& fb, const ActorSnapshot& actor, RoomId room,
                const RenderSnapshot& snapshot) {
    // The thread and the shadow put back the caller's modes (the composer's
    // see-through pass, if any), which the body is drawn in.
    if (actor.kind == CreatureKind::ThreadSpider) draw_spider_thread(fb, actor, room);
    const Actor creature{actor.x, actor.y, actor.z, actor.heading, actor.kind};
    const GroundState scene{.room = room,
                            .story_flags = snapshot.story_flags,
                            .bridge_mended = snapshot.bridge_mended,
                            .clock = snapshot.clock};
    {
        const Watched ground(snapshot.watch, 0);  // the shadow is the ground's, not the creature's
        if (is_side_on(room)) {
            draw_ground_shadow(fb, creature, scene);
        } else if (casts_ground_shadow(actor.kind)) {
            // The shadow's lower rows, too, lie on the floor in front of the point under it.
            const float ground =
                ground_height(room, actor.x, actor.z, actor.y, snapshot.story_flags,
                              snapshot.bridge_mended, snapshot.clock);
            DrawModes shadow(fb);
            shadow.depth(actor.z + lift::floor_mark);  // the depth the shadow is drawn at
            draw_standing(fb, feet_row(ground, actor.z),
                          [&] { draw_ground_shadow(fb, creature, scene); });
        }
    }
    DrawModes modes(fb);
    const ScreenPoint feet = project({actor.x, actor.y, actor.z}, room);
    const uint32_t coat = creature_coat(actor.kind, room);
    const uint32_t trim = creature_trim(actor.kind, room);
    const auto body = [&] {
        draw_creature_body(fb, actor.kind, actor.heading < 0.0f ? -1 : 1,
                           creature_phase(actor.clock), feet.x, feet.y, coat, trim);
    };
    if (is_side_on(room)) {
        // Seen side-on there is no floor in front for the feet to stand on:
        // a walker is drawn with the lowest row of its feet on the row just
        // above the ledge or floor top it walks on, not sunk into it.
        modes.no_depth();
        draw_creature_body(fb, actor.kind, actor.heading < 0.0f ? -1 : 1,
                           creature_phase(actor.clock), feet.x,
                           feet.y - 1 - rows_below_feet(actor.kind), coat, trim);
        return;
    }
    // Legs and feet reaching below the feet's row stand on the floor in front.
    modes.depth(actor.z + lift::figure);
    draw_standing(fb, feet_row(actor.y, actor.z), body);
}

const std::vector<ActorSnapshot>& snapshot_actors(FrameMemory& memory, RoomId room, float clock) {
    const auto live = actors(room, clock);
    std::vector<ActorSnapshot>& held = memory.sync_hold.creatures;
    const std::size_t had = held.size();  // last frame's, each replaced by its own index only
    held.resize(live.size());
    for (std::size_t i = 0; i < live.size(); ++i) {
        const Actor& creature = live[i];
        const ActorSnapshot fresh{.clock = clock,
                                  .x = creature.x,
                                  .y = creature.y,
                                  .z = creature.z,
                                  .heading = creature.heading,
                                  .kind = creature.kind};
        const bool hold = memory.pixel_sync && i < had && still_in_place(held[i], fresh, room);
        if (!hold) held[i] = fresh;
    }
    return held;
}

}  // namespace pelko
