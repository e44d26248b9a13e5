// SPDX-License-Identifier: MIT
// The entry: collects the arguments and runs the program (cli.hpp), opening
// the window when no headless mode ended the run.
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
    return pelko::run_program(args, std::cout, std::cerr, pelko::run_windowed);
}
