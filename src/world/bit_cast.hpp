// SPDX-License-Identifier: MIT
// The bits of one value read as another type of the same size: floats as
// integers for depth masks, memo keys and hashes. The compiler's own builtin,
// so every standard library we build with has it.
#pragma once

#include <type_traits>

namespace pelko {

template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
    static_assert(sizeof(To) == sizeof(From), "bit_cast needs types of the same size");
    static_assert(std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>,
                  "bit_cast needs trivially copyable types");
    return __builtin_bit_cast(To, from);
}

}  // namespace pelko
