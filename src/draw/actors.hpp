// SPDX-License-Identifier: MIT
// What moves, speaks or can be picked up: the hero with his ground shadow and
// blink, the seven creature kinds with their threads and shadows, the scene
// residents, the belfry bell, the 26 object icons and the coins, and the
// pixel-sync hold of the creatures. Anchors are screen points from `project`.
#pragma once

#include <vector>

#include "draw/render_snapshot.hpp"
#include "draw/sync_hold.hpp"
#include "raster/framebuffer.hpp"
#include "world/geometry.hpp"
#include "world/types.hpp"

namespace pelko {

struct FrameMemory;  // frame_memory.hpp

// The hero's ground shadow and sprite in a depth scene; nothing while he is down.
void draw_scene_hero(Framebuffer& fb, const RenderSnapshot& snapshot);
// Whether the hero shows this frame: always while rising, blinking six times
// a second while the grace timer runs, never while down.
bool hero_visible(const RenderSnapshot& snapshot);

// An object lying in a scene: the backing disc (depth scenes) and its icon.
// In a depth scene the disc's edge, and a coin's, is drawn in `rim`, chosen
// against the ground the figure lies on (scene_looks.hpp: rim_on).
void draw_object(Framebuffer& fb, Item item, float x, float y, float z, RoomId room, uint32_t rim);
void draw_item_icon(Framebuffer& fb, Item item, int32_t a, int32_t b);
void draw_coin(Framebuffer& fb, float x, float y, float z, RoomId room, float clock, uint32_t rim);
// How far a coin has turned towards the viewer at this clock: 0 (edge-on) .. 2.
int32_t coin_turn(float clock);

// The creatures of the scene at this clock, holding the last frame's snapshot
// of any that did not move by a whole pixel while pixel sync is on. Replaces
// the list in the sync hold, in place (no allocation once it has held as many
// creatures), and returns it: valid until the next call.
const std::vector<ActorSnapshot>& snapshot_actors(FrameMemory& memory, RoomId room, float clock);
// The scene a ground shadow is cast in: what `ground_height` needs.
struct GroundState {
    RoomId room = 0;
    uint32_t story_flags = 0;
    bool bridge_mended = false;
    float clock = 0.0f;  // seconds
};
// Whether a creature of this kind leaves the ground and so casts a shadow on
// it: the hovering flyer, the swimmer, the thread spider and the bird.
inline bool casts_ground_shadow(CreatureKind kind) {
    using enum CreatureKind;
    return kind == HoveringFlyer || kind == Swimmer || kind == ThreadSpider || kind == Bird;
}
// The dithered blob on the ground under a creature that casts one (other kinds
// cast none), at the creature's z plus lift::floor_mark in depth scenes and
// without depth in side-on ones. Sets its own dither and depth and leaves
// them as it found them.
void draw_ground_shadow(Framebuffer& fb, const Actor& actor, const GroundState& scene);
// Thread, ground shadow and body of one creature.
void draw_actor(Framebuffer& fb, const ActorSnapshot& actor, RoomId room,
                const RenderSnapshot& snapshot);
// The two-step animation of every creature, 8 steps a second: +1 while
// trunc(8 x clock) is even, -1 while it is odd.
int32_t creature_phase(float clock);
// How many rows a creature's legs or feet reach below its feet's point; -1
// for those that touch no ground (flyers, swimmers, the hanging spider).
int32_t rows_below_feet(CreatureKind kind);
// The colour a creature wears in a scene: its own, or another where the
// scene's floor, walls or ledges are built in its own or its backdrop's art
// puts its own across the creature's path (the scene look's `behind`).
uint32_t creature_coat(CreatureKind kind, RoomId room);
// The same for the colour of its trim (the bird's second wing).
uint32_t creature_trim(CreatureKind kind, RoomId room);
// The body alone, around the creature's feet (a, b), with the caller's depth
// state; heading +1 faces right, -1 left; coat and trim 0 are the kind's own.
void draw_creature_body(Framebuffer& fb, CreatureKind kind, int32_t heading, int32_t phase,
                        int32_t a, int32_t b, uint32_t coat = 0, uint32_t trim = 0);
// The spider's thread alone, from height 5.8 down to 0.4 above the spider.
void draw_spider_thread(Framebuffer& fb, const ActorSnapshot& actor, RoomId room);

// The scene's villager, the boar or the dragon, anchored at the projection of
// (9.0, 0, 4.8); the scene's look says who lives there.
void draw_resident(Framebuffer& fb, const RenderSnapshot& snapshot, int32_t a, int32_t b);
// The seven residents, each around its feet (a, b) at the caller's draw depth.
namespace residents {
void baker(Framebuffer& fb, const RenderSnapshot& snapshot, int32_t a, int32_t b);
void apothecary(Framebuffer& fb, const RenderSnapshot& snapshot, int32_t a, int32_t b);
void fisherman(Framebuffer& fb, const RenderSnapshot& snapshot, int32_t a, int32_t b);
void mermaid(Framebuffer& fb, const RenderSnapshot& snapshot, int32_t a, int32_t b);
void clockmaker(Framebuffer& fb, const RenderSnapshot& snapshot, int32_t a, int32_t b);
void boar(Framebuffer& fb, const RenderSnapshot& snapshot, int32_t a, int32_t b);
void dragon(Framebuffer& fb, const RenderSnapshot& snapshot, int32_t a, int32_t b);
}  // namespace residents
// The belfry bell of scene 29, at its fixed screen place.
void draw_bell(Framebuffer& fb, const RenderSnapshot& snapshot);

}  // namespace pelko
