// SPDX-License-Identifier: MIT
// Story flags: the bits of `story_flags`, one per puzzle, each named by what
// solving that puzzle changed in the valley. Knows nothing of the puzzles
// themselves.
#pragma once

#include <cstdint>
#include <initializer_list>

namespace pelko {

// Flag n is set exactly when puzzle n is solved; bits 26..31 are never used.
enum class StoryFlag : uint8_t {
    WellOpened = 0,      // the well's jammed lid is prised open
    CartMoved = 1,       // the mine cart is oiled and rolled aside
    BridgeMended = 2,    // the plank lies across the crossing
    TowerUnlocked = 3,   // the brass key opened the tower door
    NetMended = 4,       // Finn has his net and lends the snorkel
    MillTurning = 5,     // the mill has new sails
    BreadBaked = 6,      // Mabb has flour and bakes the loaf
    BoarFed = 7,         // the boar eats and gives up the shears
    MoonflowerCut = 8,   // the moonflower is cut free of the thorns
    PotionBrewed = 9,    // Hester brews the sleeping draught
    DragonAsleep = 10,   // the dragon sleeps and gives up the lantern
    ForgeLit = 11,       // the forge burns coal and makes the copper key
    PearlDug = 12,       // the pearl is dug from the coral sand
    ChestOpened = 13,    // the wreck's chest gives up the cog
    LensTraded = 14,     // the mermaid trades the lens for the pearl
    VentCleared = 15,    // the bubble vent is dug clear
    ClapperFound = 16,   // the copper lock opens the vault of the clapper
    CrystalGiven = 17,   // Quimby has the moonflower and gives the crystal
    DriveRepaired = 18,  // Tock fits the cog: the beacon drive turns again
    SocketLit = 19,      // the crystal fills the stone socket with light
    BeaconLit = 20,      // the lighthouse lens is back and the beam shines
    StairGateOpen = 21,  // the clockwork turns the stair gate
    ClapperFitted = 22,  // the great bell has its clapper again
    LirraFree = 23,      // the bell rang three times: the spell is broken
    WaterDrawn = 24,     // the bucket is filled at the well
    FireQuenched = 25,   // the mine fire is out and the shutter open
};
inline constexpr int story_flag_count = 26;
// Every flag set: the whole story solved.
inline constexpr uint32_t all_story_flags = (uint32_t{1} << story_flag_count) - 1;

inline constexpr uint32_t flag_bit(StoryFlag flag) {
    return uint32_t{1} << static_cast<unsigned>(flag);
}
// Several flags as one set of bits, e.g. a puzzle's prerequisites.
inline constexpr uint32_t flag_bits(std::initializer_list<StoryFlag> flags) {
    uint32_t set = 0;
    for (const StoryFlag flag : flags) set |= flag_bit(flag);
    return set;
}
inline constexpr bool flag_set(uint32_t story_flags, StoryFlag flag) {
    return (story_flags & flag_bit(flag)) != 0;
}

}  // namespace pelko
