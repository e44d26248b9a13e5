// SPDX-License-Identifier: MIT
// Where a golden check leaves what it got when the hash is not the recorded one:
// golden-failures/ in the test's working folder (CTest runs each suite in its
// build folder), one file per check, named after the test and the check's label,
// so a changed frame or sound can be looked at or listened to before its golden
// value is re-recorded.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <iomanip>
#include <sstream>
#include <string>
#include <string_view>

namespace pelko::test {

// The file for the running test's check `label`, with `extension` (".bmp", ".wav").
inline std::filesystem::path golden_failure_path(std::string_view label,
                                                 std::string_view extension) {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name(label);
    if (info) name = std::string(info->test_suite_name()) + "." + info->name() + "-" + name;
    for (char& c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '_';
        if (!plain) c = '_';
    }
    return std::filesystem::absolute("golden-failures") / (name + std::string(extension));
}

// The verdict on one hash. A match removes what an earlier failing run left at
// `file`; a mismatch has `write` put what was got there and names it.
template <class Write>
::testing::AssertionResult golden_verdict(std::string_view what, uint64_t got, uint64_t golden,
                                          const std::filesystem::path& file, Write write) {
    std::error_code ignored;
    if (got == golden) {
        std::filesystem::remove(file, ignored);
        return ::testing::AssertionSuccess();
    }
    std::filesystem::create_directories(file.parent_path(), ignored);
    const bool written = write(file);
    const auto both = [](uint64_t hash) {
        std::ostringstream text;
        text << hash << "u (0x" << std::hex << std::setw(16) << std::setfill('0') << hash << ")";
        return text.str();
    };
    return ::testing::AssertionFailure()
           << what << ": hash " << both(got) << ", golden " << both(golden) << "; what was got "
           << (written ? "is in " : "could not be written to ") << file.string();
}

}  // namespace pelko::test
