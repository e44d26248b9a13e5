// SPDX-License-Identifier: MIT
// The parts of a side-on scene that draw_side_on_scene paints in order, each
// in the flat side-on projection without depth. Shared by the two files of the
// side-on drawing and by their tests; nothing else draws with them.
#pragma once

#include <cstdint>

#include "draw/render_snapshot.hpp"
#include "draw/scene_looks.hpp"
#include "draw/scene_parts.hpp"
#include "raster/framebuffer.hpp"
#include "raster/projection.hpp"
#include "world/geometry.hpp"

namespace pelko {

// The scene's ground and ledge colours, from its look.
SideOnColours side_on_colours(RoomId room);

// The masonry floor strip, rows 196 to 214.
void draw_side_on_ground(Framebuffer& fb, const SideOnColours& colours);
// Scene 5: the stream across the floor (world x 6.5 to 11.5) with its creeping
// wave dashes and the two stepping stones.
void draw_stream(Framebuffer& fb, RoomId room, float clock);
// Scene 21: the hoist platform with its top at `height` world units, its two
// cables and their pulleys.
void draw_hoist(Framebuffer& fb, float height);
void draw_ledge(Framebuffer& fb, const Ledge& ledge, const SideOnColours& colours);
void draw_flame_jet(Framebuffer& fb, const FlameJet& jet);
void draw_flame_warning(Framebuffer& fb, const FlameJet& jet);

// Exits, door frames and their labels; objects and coins; the hint rings; the caption.
void draw_side_on_exits(Framebuffer& fb, const RenderSnapshot& snapshot);  // the doors
// The labels and the hints' question marks go on `board`, each whole or not
// at all; without one they get a board of their own.
void put_side_on_exit_labels(MarkBoard& board, const RenderSnapshot& snapshot);
void draw_side_on_exit_labels(Framebuffer& fb, const RenderSnapshot& snapshot);
void draw_side_on_pickups(Framebuffer& fb, const RenderSnapshot& snapshot);
void put_side_on_hints(MarkBoard& board, const RenderSnapshot& snapshot);
void draw_side_on_hints(Framebuffer& fb, const RenderSnapshot& snapshot);
// How many rows the hint ring of a puzzle site projected to `at` stands above
// it: 0, or enough to clear the label of a door whose threshold it is.
int32_t hint_lift(RoomId room, ScreenPoint at);
void draw_side_on_caption(Framebuffer& fb);

}  // namespace pelko
