// SPDX-License-Identifier: MIT
// xorshift32 numbers for tests that draw many cases: the same sequence on
// every platform and in every build, so a failing case can be found again.
#pragma once

#include <cstdint>

namespace pelko::test {

class XorShift32 {
  public:
    explicit XorShift32(uint32_t seed) : state_(seed) {}
    uint32_t next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }

  private:
    uint32_t state_;
};

}  // namespace pelko::test
