// SPDX-License-Identifier: MIT
// Runs a program with arguments and collects its exit status, standard output
// and standard error; used by the tests that run the real binary.
#pragma once

#include <string>
#include <vector>

namespace pelko::testing {

struct ProcessResult {
    int exit_code = -1;  // -1 when the process did not exit normally
    std::string out;
    std::string err;
};

// Runs `program` with `args` in `working_dir` (the current folder when empty).
ProcessResult run_process(const std::string& program, const std::vector<std::string>& args,
                          const std::string& working_dir = "");

}  // namespace pelko::testing
