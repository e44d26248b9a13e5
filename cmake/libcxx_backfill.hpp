// SPDX-License-Identifier: MIT
// Included before every source of the WebAssembly build: what emscripten
// 3.1.6's libc++ 13 lacks of the C++20 the game is written in. The game's own
// code uses pelko::bit_cast (world/bit_cast.hpp); this keeps code that says
// std::bit_cast building too. The compiler's builtin is what libc++ 14 and
// libstdc++ use for it.
#pragma once

#include <version>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000 && !defined(__cpp_lib_bit_cast)
#include <type_traits>

namespace std {

template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
    static_assert(sizeof(To) == sizeof(From), "bit_cast needs types of the same size");
    static_assert(is_trivially_copyable_v<To> && is_trivially_copyable_v<From>,
                  "bit_cast needs trivially copyable types");
    return __builtin_bit_cast(To, from);
}

}  // namespace std
#endif
