// SPDX-License-Identifier: MIT
// Counting allocations: a test executable that links allocation_counter.cpp
// has every form of the global operator new replaced by one that counts.
#pragma once

#include <cstdint>

namespace pelko::test {

// Allocations made so far by the whole executable.
uint64_t allocations();

}  // namespace pelko::test
