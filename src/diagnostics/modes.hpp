// SPDX-License-Identifier: MIT
// The headless modes the command line can run: the self-test and the preview
// exports. Each prints its one summary line and returns its status.
#pragma once

#include <ostream>

#include "raster/framebuffer.hpp"
#include "sim/game.hpp"
#include "world/status.hpp"

namespace pelko {

Status run_boss_preview(std::ostream& out);
Status run_snorkel_preview(const Game& game, std::ostream& out);
Status run_ending_preview(std::ostream& out);
Status run_campaign_preview(bool pixel_sync, std::ostream& out);
Status run_motion_preview(bool pixel_sync, std::ostream& out);
Status run_death_preview(bool pixel_sync, std::ostream& out);
Status run_hoist_preview(std::ostream& out);
Status run_weather_preview(std::ostream& out);
Status run_self_test(std::ostream& out);
Status run_title_preview(Framebuffer& fb, std::ostream& out);

}  // namespace pelko
