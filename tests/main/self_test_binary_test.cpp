// SPDX-License-Identifier: MIT
// The headless self-test, run through the real binary.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "process.hpp"

namespace pelko {
namespace {

const std::string passed =
    "Opening chapter passed: walked all required routes, jumped in depth for oil, solved all four "
    "puzzles, no falls.\n";

TEST(SelfTestBinary, PassesWhateverTheStartOptions) {
    // The self-test builds its own game: the satchel order and demo starts do not reach it.
    for (const auto& args : std::vector<std::vector<std::string>>{{"--self-test"},
                                                                  {"--lifo", "--self-test"},
                                                                  {"--self-test", "--boss-demo"},
                                                                  {"--room", "4", "--self-test"}}) {
        SCOPED_TRACE(args.front());
        const auto result = testing::run_process(PELKO_BINARY, args);
        EXPECT_EQ(result.exit_code, 0) << result.err;
        EXPECT_EQ(result.out, passed);
        EXPECT_EQ(result.err, "");
    }
}

TEST(SelfTestBinary, ABadRoomValueFailsFirst) {
    const auto result = testing::run_process(PELKO_BINARY, {"--room", "99", "--self-test"});
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "Error: \"--room must be 0..29\"\n");
}

}  // namespace
}  // namespace pelko
