// The six backdrop groups. Each group's file draws its sky band (layer 1) and,
// for each of its scenes, the landmark with its label (layer 2) and the props
// (layer 3), dispatched from a table of that group's scenes.
#pragma once

#include <cstdint>

#include "raster/framebuffer.hpp"
#include "draw/render_snapshot.hpp"

namespace pelko {

enum class BackdropGroup : uint8_t { Hills, Mine, Village, Sea, SeaBed, Night };

// G1 hills 0, 1, 2, 3, 5, 10, 11, 22, 23; G2 mine 4, 19, 20, 21; G3 village
// 6, 7, 8, 9, 24; G4 sea 12, 26, 27; G5 sea bed 13 .. 18; G6 night the rest.
BackdropGroup backdrop_group(RoomId room);

void draw_hills_backdrop(Framebuffer& fb, const RenderSnapshot& snapshot);
void draw_mine_backdrop(Framebuffer& fb, const RenderSnapshot& snapshot);
void draw_village_backdrop(Framebuffer& fb, const RenderSnapshot& snapshot);
void draw_sea_backdrop(Framebuffer& fb, const RenderSnapshot& snapshot);
void draw_sea_bed_backdrop(Framebuffer& fb, const RenderSnapshot& snapshot);
void draw_night_backdrop(Framebuffer& fb, const RenderSnapshot& snapshot);

// s3(k) = (scene + k) mod 3, the per-scene variation of several backdrops.
inline int32_t s3(RoomId room, int32_t k) {
    return static_cast<int32_t>((room + static_cast<RoomId>(k)) % 3);
}
// The one-pixel bob of several props: round(sin(1.7 clock)), one of -1, 0, 1.
int32_t bob(float clock);

}  // namespace pelko
