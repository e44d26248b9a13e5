// SPDX-License-Identifier: MIT
// The game's command line without a window: the self-test, the snapshot, the
// music export and the preview exports, through the very code the desktop
// game runs (cli.hpp). It links no SDL, so it runs where there is no display
// and, built as WebAssembly, under node. Asked to play, it says it cannot.
#include <iostream>
#include <string>
#include <vector>

#include "main/cli.hpp"

namespace {

constexpr const char* no_window =
    "pelko_headless has no window: it runs the self-test, --snapshot, --music-preview and the "
    "--*-preview exports; play with pelko";

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args;
    for (int i = 0; i < argc && argv != nullptr && argv[i] != nullptr; ++i)
        args.emplace_back(argv[i]);
    if (args.empty()) args.emplace_back("pelko_headless");
    return pelko::run_program(args, std::cout, std::cerr,
                              [](pelko::WindowedStart&) -> pelko::Status { return no_window; });
}
