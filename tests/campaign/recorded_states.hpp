// SPDX-License-Identifier: MIT
// States the game reaches, recorded as hash_game gives them: the walkthrough's
// final state, and the state of every soak run after its first
// soak_recorded_ticks ticks.
//
// They must be the same on every architecture and compiler that builds the
// game: the simulation uses no fused multiply-add, no fast-math and no
// host-specific instructions, and hash_game reads every value in one byte
// order. A build that plays even one tick differently fails here, instead of
// only agreeing with itself from one run to the next.
//
// When the game's rules change on purpose (a new puzzle step, other physics,
// another scene layout), look first at why the states moved, then re-record:
//   build/tests/campaign/campaign_tests --gtest_filter='Campaign.WalkthroughFinishes*:Soak.RandomPlay*'
// prints the walkthrough's "final state hash" and, when a soak run differs,
// the whole table below as now played, ready to paste here.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace pelko::campaign {

inline constexpr uint64_t walkthrough_final_state = 0x3b19de8e7fb7746aull;

struct RecordedRun {
    std::string_view start;  // as the soak names the run
    uint64_t seed;
    uint64_t state;
};

inline constexpr uint64_t soak_recorded_ticks = 6'000;

inline constexpr std::array<RecordedRun, 55> soak_recorded_states{{
    {"scene 0 fresh", 1, 0xe07429f24e88ebc0ull},
    {"scene 0 fresh", 2, 0xe5fb17285d1bc4d1ull},
    {"scene 1 fresh", 3, 0xf48cb3fd215fa556ull},
    {"scene 3 fresh", 4, 0x176b503e5ce491baull},
    {"scene 4 fresh", 5, 0xfb41e3549eb6a98aull},
    {"scene 5 fresh", 6, 0x0e3ef4801980083bull},
    {"scene 12 fresh", 7, 0x49effc7987986e0full},
    {"scene 14 fresh", 8, 0xca9b3b375d53670full},
    {"scene 21 fresh", 9, 0x0a972c291c891799ull},
    {"scene 26 fresh", 10, 0xc7cb0a2634257cd0ull},
    {"scene 27 fresh", 11, 0x15e10214df2253aeull},
    {"scene 29 fresh", 12, 0xc79d66df64a663c8ull},
    {"walkthrough, entering scene 3", 103, 0x589639c8d0c88d20ull},
    {"walkthrough, solving puzzle 0", 300, 0x435f6f1d4bf6ce0eull},
    {"walkthrough, solving puzzle 24", 324, 0xc49c709811b81987ull},
    {"walkthrough, entering scene 4", 104, 0xfd892ac7a345ed97ull},
    {"walkthrough, solving puzzle 1", 301, 0xe0f02cc797ec10dcull},
    {"walkthrough, solving puzzle 2", 302, 0x23e0ee5698ef77c5ull},
    {"walkthrough, solving puzzle 3", 303, 0xdf40b4ef54fa9684ull},
    {"walkthrough, entering scene 12", 112, 0x5bea2d7c003ec176ull},
    {"walkthrough, solving puzzle 5", 305, 0x1d5784a6381b26deull},
    {"walkthrough, solving puzzle 6", 306, 0x661faa739198cf7cull},
    {"walkthrough, solving puzzle 7", 307, 0x58179f8f8b984158ull},
    {"walkthrough, solving puzzle 25", 325, 0x471761ac87733bfaull},
    {"walkthrough, entering scene 5", 105, 0x93e986efcdf5dc23ull},
    {"walkthrough, solving puzzle 8", 308, 0x81ada0feb6acce7cull},
    {"walkthrough, solving puzzle 9", 309, 0x7f61dcd3fda3be91ull},
    {"walkthrough, solving puzzle 10", 310, 0x50ebc460d045f831ull},
    {"walkthrough, entering scene 23", 123, 0x9437e866ce990947ull},
    {"walkthrough, solving puzzle 17", 317, 0xbd38b8f1bb73f389ull},
    {"walkthrough, entering scene 25", 125, 0x0d2d69059459af77ull},
    {"walkthrough, entering scene 21", 121, 0xbeeaac1cb889de79ull},
    {"walkthrough, solving puzzle 11", 311, 0x7cf0354f701af8ffull},
    {"walkthrough, solving puzzle 4", 304, 0x2ddba8291ea08f0full},
    {"walkthrough, entering scene 13", 113, 0xf74f9cd29d6213abull},
    {"walkthrough, solving puzzle 12", 312, 0xe0289b9d8cfd3feaull},
    {"walkthrough, entering scene 15", 115, 0xeff17baa731fd952ull},
    {"walkthrough, solving puzzle 13", 313, 0x80de9c7be20a6102ull},
    {"walkthrough, entering scene 18", 118, 0x0e7517bb4c0abdb4ull},
    {"walkthrough, solving puzzle 15", 315, 0x705301a9a2e1c0b1ull},
    {"walkthrough, solving puzzle 14", 314, 0x86b09162dac41c11ull},
    {"walkthrough, solving puzzle 16", 316, 0x315ad56434acefebull},
    {"walkthrough, solving puzzle 18", 318, 0xf394d51a0672f176ull},
    {"walkthrough, entering scene 27", 127, 0x9ac2c0c1f1825378ull},
    {"walkthrough, solving puzzle 20", 320, 0xf3b6b52a1e37ea3eull},
    {"walkthrough, solving puzzle 19", 319, 0xec8a5e0ea0239536ull},
    {"walkthrough, entering scene 28", 128, 0x9f510e3bcdef9490ull},
    {"walkthrough, solving puzzle 21", 321, 0xd68fbaaccdaca287ull},
    {"walkthrough, entering scene 29", 129, 0x4517c495a1594c98ull},
    {"walkthrough, solving puzzle 22", 322, 0x6dc34a024b1ab6aaull},
    {"walkthrough, tying the bell rope", 200, 0xa128f4a917e03951ull},
    {"walkthrough, ringing the bell (1)", 211, 0x1f45732c06c71a61ull},
    {"walkthrough, ringing the bell (2)", 212, 0x4f804fe19d230f76ull},
    {"walkthrough, ringing the bell (3)", 213, 0xbbf593baf42359ecull},
    {"walkthrough, solving puzzle 23", 323, 0x52faab01d87b2644ull},
}};

}  // namespace pelko::campaign
