// SPDX-License-Identifier: MIT
// The walkthrough: the whole adventure as a route of player moves, from a new
// game to the broken spell.
#pragma once

#include <span>

#include "route.hpp"

namespace pelko::campaign {

std::span<const Step> walkthrough_route();

}  // namespace pelko::campaign
