// SPDX-License-Identifier: MIT
// Golden sound checks: when a sound's hash is not the recorded one, the samples
// are kept as a mono WAV of 32-bit floats (every bit as made, at the rate they
// were made for) under golden-failures/ and the message names the file.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "support/golden_file.hpp"
#include "world/bit_cast.hpp"

namespace pelko::test {

// A mono IEEE-float WAV file: the fmt chunk with its extension size, the fact
// chunk non-PCM data asks for, then the samples, all little-endian.
inline bool write_float_wav(const std::filesystem::path& file, std::span<const float> samples,
                            uint32_t rate) {
    std::vector<unsigned char> bytes;
    const auto put = [&](uint32_t value, int size) {
        for (int i = 0; i < size; ++i) bytes.push_back(static_cast<unsigned char>(value >> 8 * i));
    };
    const auto tag = [&](std::string_view text) {
        bytes.insert(bytes.end(), text.begin(), text.end());
    };
    const auto data_bytes = static_cast<uint32_t>(4 * samples.size());
    tag("RIFF");
    put(4 + 26 + 12 + 8 + data_bytes, 4);
    tag("WAVE");
    tag("fmt ");
    put(18, 4);
    put(3, 2);  // IEEE float
    put(1, 2);  // mono
    put(rate, 4);
    put(4 * rate, 4);
    put(4, 2);
    put(32, 2);
    put(0, 2);
    tag("fact");
    put(4, 4);
    put(static_cast<uint32_t>(samples.size()), 4);
    tag("data");
    put(data_bytes, 4);
    for (const float sample : samples) put(pelko::bit_cast<uint32_t>(sample), 4);
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out.flush());
}

// Passes when `hash`, taken of `samples` by the test, is `golden`.
inline ::testing::AssertionResult sound_is_golden(uint64_t hash, uint64_t golden,
                                                  std::span<const float> samples, uint32_t rate,
                                                  std::string_view label) {
    return golden_verdict(
        "sound " + std::string(label), hash, golden, golden_failure_path(label, ".wav"),
        [&](const std::filesystem::path& file) { return write_float_wav(file, samples, rate); });
}

}  // namespace pelko::test
