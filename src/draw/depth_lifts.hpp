// SPDX-License-Identifier: MIT
// Depth lifts: how far in front of its own z each kind of thing in a depth
// scene is drawn, and how far past its z the draw list keys a standing thing.
// One table, so that the order of things at the same z reads in one place.
// Larger is nearer; the pixel write rule lets a later draw win up to 0.0001
// behind, so lifts that must separate two things differ by far more.
#pragma once

namespace pelko::lift {

// The floor's faces have no lift: z is the depth of the floor itself.

// The thread a spider hangs by: in front of the floor and the back wall at
// the spider's z, behind its own shadow and body.
inline constexpr float thread = 0.015f;
// What lies flat on the floor: the shadows of blocks and of figures. In front
// of the floor under them, behind whatever stands at the same z.
inline constexpr float floor_mark = 0.02f;
// An object or a coin lying on the ground: over a shadow at its z, behind a
// figure standing at the same z (so the hero standing on it shows in front).
inline constexpr float lying = 0.025f;
// A figure's body (the hero, a creature): in front of its own shadow and of
// an object or coin at its z.
inline constexpr float figure = 0.03f;

// The draw list's key of a standing thing, over its z: a block is keyed by
// its front face (z + depth) with no lift, so a thing standing right at that
// face is drawn after the block.
inline constexpr float standing_key = 0.05f;
// A thing standing on a block's top is keyed by the block's front face plus
// this: after the block, and after anything keyed at that face's own z.
inline constexpr float on_block_key = 0.1f;

}  // namespace pelko::lift
