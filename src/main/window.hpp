// SPDX-License-Identifier: MIT
// The windowed run: SDL start-up, the main loop and the release at the end.
#pragma once

#include "main/cli.hpp"

namespace pelko {

Status run_windowed(WindowedStart& start);

}  // namespace pelko
