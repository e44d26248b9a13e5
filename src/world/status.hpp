// SPDX-License-Identifier: MIT
// Status: the result of an operation that can fail: nothing on success, or the
// error text the entry reports.
#pragma once

#include <optional>
#include <string>

namespace pelko {

using Status = std::optional<std::string>;
inline Status success() {
    return std::nullopt;
}

}  // namespace pelko
