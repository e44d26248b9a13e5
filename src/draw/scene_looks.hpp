// SPDX-License-Identifier: MIT
// The look of every scene, one row per scene: its backdrop group and sky, its
// floor and block colours (depth scenes) or its ground and ledge colours
// (side-on scenes), whether the five trees stand in it, its resident, the
// details drawn with its blocks, and its landmark and props. Knows what is
// drawn where, not how: the drawing functions live with their backdrop group
// (scene_art/) and with the residents.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "draw/render_snapshot.hpp"
#include "raster/framebuffer.hpp"
#include "raster/palette.hpp"
#include "raster/projection.hpp"
#include "world/geometry.hpp"

namespace pelko {

// The sky band behind a scene: G1 hills, G2 mine, G3 village, G4 sea, G5 sea
// bed, G6 night, each painted by its own file in scene_art/.
enum class BackdropGroup : uint8_t { Hills, Mine, Village, Sea, SeaBed, Night };
inline constexpr std::size_t backdrop_group_count = 6;

// What is overhead: daylight, the night, or rock or sea with no sky at all.
enum class Sky : uint8_t { Day, Night, Covered };

// The colours a depth scene's floor and blocks are drawn in.
struct DepthColours {
    Ink floor_top = Ink::Black;
    Ink sides = Ink::Black;  // floor and block sides
    Ink block_top = Ink::Black;
};

// A side-on scene's own colours: the ground strip and ledge bodies, the line
// along row 196, and the lit top edge of each ledge.
struct SideOnColours {
    Ink ground = Ink::Black;
    Ink line = Ink::Black;
    Ink ledge_top = Ink::Black;
};

// A landmark or a prop of the backdrop, drawn without depth.
using ArtFn = void (*)(Framebuffer&, const RenderSnapshot&);
// A resident, drawn around its feet (a, b) at the caller's draw depth.
using ResidentFn = void (*)(Framebuffer&, const RenderSnapshot&, int32_t a, int32_t b);
// The details drawn right after one of the scene's blocks, in the same occlusion pass.
using BlockDetailFn = void (*)(Framebuffer&, const RenderSnapshot&, const Block&);

// A side-on scene's marks: the text corners of its side exits' arrows, and
// the up door's label column from the door's centre (its doors stand where
// the world's door spots project).
struct SideOnMarks {
    ScreenPoint left, right;
    int32_t up_label_dx = -8;
};

struct SceneLook {
    RoomId room = 0;
    BackdropGroup group = BackdropGroup::Night;
    Sky sky = Sky::Night;
    std::optional<DepthColours> depth_colours{};     // depth scenes only
    std::optional<SideOnColours> side_on_colours{};  // side-on scenes only
    bool trees = false;                              // the five trees of the draw list
    ResidentFn resident = nullptr;                   // standing at (9.0, 0, 4.8)
    BlockDetailFn block_details = nullptr;
    ArtFn landmark = nullptr;      // layer 2, with its label
    std::array<ArtFn, 3> props{};  // layer 3, in order; unused slots last
    // Inks the landmark and props put across the creatures' flight paths,
    // besides the floor and blocks: a creature wears its other coat over
    // them, as over walls of its own colour. Black (always about) for none.
    std::array<Ink, 2> behind{Ink::Black, Ink::Black};
    // Marks moved aside where the scene's own art or figure holds their usual
    // place: the top-left of the first character cell of the back exit's
    // label and of the puzzle hint. A hint over a resident standing at the
    // puzzle site goes two rows above its head, clear of the back exit's label.
    std::optional<ScreenPoint> back_label{};
    std::optional<ScreenPoint> hint{};
    std::optional<SideOnMarks> side_on_marks{};  // side-on scenes only
};

// The scene's row. A number past the last scene gets the night sky band alone
// on the belfry's colours.
const SceneLook& scene_look(RoomId room);

// The rim drawn round an object's backing disc and round a coin lying on
// ground of this ink: never black, never the ground's own ink. Every floor and
// block top of the table has one; any other ground gets white.
Ink rim_on(Ink ground);

}  // namespace pelko
