// SPDX-License-Identifier: MIT
// The entry: collects the arguments, runs the command-line cascade, opens the
// window when no headless mode ended the run, and turns failures into the
// "Error: " report and exit status 1. An argument that looks like an option
// but is none is named in a warning and otherwise ignored.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "main/cli.hpp"
#include "main/window.hpp"

int main(int argc, char** argv) {
    std::vector<std::string> args;
    for (int i = 0; i < argc && argv != nullptr && argv[i] != nullptr; ++i)
        args.emplace_back(argv[i]);
    if (args.empty()) args.emplace_back("pelko");

    for (const std::string& unknown : pelko::unknown_options(args)) {
        std::cerr << pelko::unknown_option_warning(unknown);
    }
    pelko::CascadeOutcome outcome = pelko::run_cascade(args, std::cout);
    pelko::Status status;
    if (auto* start = std::get_if<pelko::WindowedStart>(&outcome)) {
        status = pelko::run_windowed(*start);
    } else {
        status = std::get<pelko::Status>(outcome);
    }
    std::cout.flush();
    if (status) {
        std::cerr << pelko::error_report(*status);
        return 1;
    }
    return 0;
}
