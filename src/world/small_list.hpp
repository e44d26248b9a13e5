// SPDX-License-Identifier: MIT
// SmallList: a list of at most N values stored inline, so that per-tick world
// queries and the satchel allocate nothing.
#pragma once

#include <array>
#include <cassert>
#include <cstddef>

namespace pelko {

template <class T, std::size_t N>
struct SmallList {
    std::array<T, N> items{};
    std::size_t count = 0;

    void push_back(const T& value) {
        assert(count < N);
        items[count++] = value;
    }
    void erase_at(std::size_t index) {
        assert(index < count);
        for (std::size_t i = index + 1; i < count; ++i) items[i - 1] = items[i];
        --count;
        items[count] = T{};
    }
    void clear() {
        items = {};
        count = 0;
    }
    std::size_t size() const { return count; }
    bool empty() const { return count == 0; }
    bool full() const { return count == N; }
    T& operator[](std::size_t i) { return items[i]; }
    const T& operator[](std::size_t i) const { return items[i]; }
    T* begin() { return items.data(); }
    T* end() { return items.data() + count; }
    const T* begin() const { return items.data(); }
    const T* end() const { return items.data() + count; }
    // Unused slots are always value-initialised, so whole-array comparison is exact.
    friend bool operator==(const SmallList&, const SmallList&) = default;
};

}  // namespace pelko
