// SPDX-License-Identifier: MIT
// The use key's cue: what pressing it would do, shown before the press. The
// thing it would act on (the object at the hero's feet, the puzzle at hand,
// the bell) is bracketed in the scene, and the message bar names the action,
// "ENTER: TAKE OIL CAN", while the game has no message of its own to show.
// Reads the snapshot's enter action, which the simulation's own use key
// follows, so the cue changes nothing and cannot disagree with the press.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "draw/render_snapshot.hpp"
#include "raster/framebuffer.hpp"

namespace pelko {

// The key the cue names: the keyboard's Enter or the pad's B button.
enum class UseKey : uint8_t { Enter = 0, PadB = 1 };

// A line of the cue, held on the stack.
struct CueLine {
    std::array<char, 64> chars{};
    std::size_t size = 0;
    std::string_view view() const { return {chars.data(), size}; }
};

// "ENTER: TAKE OIL CAN", "PAD B: USE OLD PLANK", "ENTER: DROP SAILCLOTH",
// "ENTER: TAKE LENS, LEAVE SPADE" (a full satchel swaps), "ENTER: RING THE
// BELL", "ENTER: HINT"; empty when the key would do nothing or only say the
// scene's words.
CueLine enter_cue_text(const RenderSnapshot& snapshot, UseKey key);

// The screen box, inclusive, that the marker's corners stand around: the
// object's backing disc, the hint mark of the puzzle at hand, or the bell.
struct CueBox {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    friend bool operator==(const CueBox&, const CueBox&) = default;
};
// None when the action has nothing in the scene to point at.
std::optional<CueBox> enter_cue_box(const RenderSnapshot& snapshot);

// The four corner brackets around the target, over the scene's marks; they
// blink yellow and white four times a second and spare the hero's pixels
// (and, around an object of a depth scene, stand at the object's depth).
void draw_enter_marker(Framebuffer& fb, const RenderSnapshot& snapshot);
// The cue's line in the message bar's place, in green, while no message shows.
void draw_enter_line(Framebuffer& fb, const RenderSnapshot& snapshot, UseKey key);

}  // namespace pelko
