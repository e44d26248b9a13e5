// SPDX-License-Identifier: MIT
// The pad context: what is on screen, as the gamepad sees it. The shell
// computes it each pass; the pad's button table and the hint line read it.
// Knows nothing of controllers or screens beyond these names.
#pragma once

#include <cstddef>
#include <cstdint>

namespace pelko {

enum class PadContext : uint8_t {
    Title = 0,
    TitleControls = 1,  // the title screen's controls page
    Play = 2,
    Help = 3,  // help over play (wins over pause)
    Paused = 4,
    Map = 5,
    Story = 6,
    Ending = 7,      // the rescue and the credits still to come
    EndingDone = 8,  // the results page after the credits
};
inline constexpr std::size_t pad_context_count = 9;

}  // namespace pelko
