// SPDX-License-Identifier: MIT
// A line of screen text assembled in place, for the pages drawn every frame
// (the map and the journal) that must not allocate. Knows nothing of drawing.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace pelko {

// At most N characters; whatever goes beyond is cut off.
template <std::size_t N>
struct TextBuffer {
    std::array<char, N> chars{};
    std::size_t length = 0;

    void append(std::string_view text) {
        for (const char c : text)
            if (length < N) chars[length++] = c;
    }
    // 0 to 99 with two digits, a leading zero below 10.
    void append_two_digits(unsigned n) {
        const std::array<char, 2> digits{static_cast<char>('0' + n / 10 % 10),
                                         static_cast<char>('0' + n % 10)};
        append({digits.data(), digits.size()});
    }
    void append_number(unsigned n) {
        std::array<char, 10> digits{};
        std::size_t count = 0;
        do {
            digits[count++] = static_cast<char>('0' + n % 10);
            n /= 10;
        } while (n != 0);
        while (count > 0) append({&digits[--count], 1});
    }
    std::string_view view() const { return {chars.data(), length}; }
};

}  // namespace pelko
