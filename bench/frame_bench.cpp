// The cost of whole frames as multiples of one copy of the colour plane.
#include <benchmark/benchmark.h>

#include "memcpy_ratio.hpp"

namespace pelko {
namespace {

BENCHMARK(BM_MemcpyColourPlane);

}  // namespace
}  // namespace pelko
