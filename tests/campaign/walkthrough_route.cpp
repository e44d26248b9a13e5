// SPDX-License-Identifier: MIT
// The route, scene by scene. Places are (x, z) on the half-unit grid; side-on
// scenes ignore z (the hero stays at 6.0). Every puzzle, coin and scene is met
// on the way; the satchel's three places are planned so that nothing needed
// later is left behind for good. The jetty (scene 12) serves as a store.
// The order: the orchard, crossing, well and mine (puzzles 0, 24, 1, 2, 3);
// the cove and the village (5, 6, 7); the fire and over the gap to the
// treetops (25, the rope); the grove, apothecary, dragon, gardens, chapel,
// clockmaker, coal cellar and forge (8, 9, 10, 17, 11); the quarry; Finn (4);
// two dives (12, 13, 15, 14, then 16); the castle (18, 20, 19, 21, 22) and the
// duel (23).
#include "walkthrough_route.hpp"

#include <cmath>
#include <vector>

namespace pelko::campaign {

namespace {

using enum Facing;
using enum Item;
using enum StoryFlag;

// Scene 21's hoist waits a second at the bottom, rises three, waits a second at the top.
bool hoist_low(const Game& game) {
    return std::fmod(game.clock, 8.0f) < 0.3f;
}
bool hoist_high(const Game& game) {
    const float p = std::fmod(game.clock, 8.0f);
    return p > 4.05f && p < 4.2f;
}

// The duel.
bool bolt_locked(const Game& game) {
    return game.boss.phase == BossPhase::Aim;
}
bool wards_down(const Game& game) {
    return game.boss.phase == BossPhase::Open;
}
bool seeking(const Game& game) {
    return game.boss.phase == BossPhase::Seek;
}
// The wave front crosses the belfry from the back wall (z 0) to the front (z 10)
// in 360 ticks; a jump started now is high when it passes under the hero.
bool wave_close(const Game& game) {
    const float front = 10.0f * static_cast<float>(game.boss.ticks) / 360.0f;
    return game.boss.phase == BossPhase::Wave && front > game.hero.pos.z - 0.9f;
}

const std::vector<Step> route{
    // ---- Scene 0, the orchard: the crowbar, and the coin on the high block.
    walk(6.0f, 6.0f),
    take(Crowbar, "lies in the grass"),
    walk_z_first(8.0f, 3.0f),
    walk(12.0f, 3.0f, "up the 0.3 and 0.6 blocks"),
    jump(Right, "onto the 1.2 block, through the coin"),
    coin(),
    walk(16.0f, 6.0f, "down off the block"),
    go(Right, 1),

    // ---- Scene 1, the broken crossing: the oil can on the high block.
    walk(4.5f, 4.0f),
    jump(Back, "onto the block"),
    take(Oil),
    walk(4.5f, 5.0f, "off the block again"),
    walk(0.5f, 6.0f),
    go(Left, 0),

    // ---- Scene 0 to 3.
    walk(7.5f, 0.5f, "past the blocks to the north exit"),
    go(Back, 3),

    // ---- Scene 3: the bucket; the lid gives the key, the open well gives water.
    walk(4.0f, 6.0f),
    take(Bucket),
    walk_z_first(15.5f, 8.0f),
    coin(),
    walk(9.0f, 4.5f, "before the well"),
    apply(Crowbar, WellOpened, "prise the lid"),
    apply(Bucket, WaterDrawn, "lower the bucket: the water stays by the well for now"),
    take(Key, "lies with the water; the key was given first"),
    walk(17.5f, 6.0f),
    go(Right, 4),

    // ---- Scene 4, the mine: oil the cart between the patroller's passes.
    covering(walk(8.5f, 6.0f, "to the cart"), 3),
    apply(Oil, CartMoved),
    take(Plank),
    walk(2.0f, 6.0f, "back out of the patrol"),
    walk(0.5f, 6.0f),
    go(Left, 3),

    // ---- Scene 3 to 0 to 1: mend the crossing.
    walk(9.0f, 9.5f),
    go(Front, 0),
    walk_z_first(17.5f, 6.0f),
    go(Right, 1),
    walk(7.5f, 6.0f),
    apply(Plank, BridgeMended, "lay the plank"),
    walk(15.5f, 6.0f, "across on the plank"),
    walk(15.5f, 8.0f),
    coin(),
    go(Right, 2),

    // ---- Scene 2, the bell tower: unlock it.
    walk(13.0f, 5.0f),
    apply(Key, TowerUnlocked, "unlock the tower door"),
    walk(15.5f, 8.0f),
    coin(),

    // ---- East to the jetty and the cove for the sailcloth.
    walk(17.5f, 6.0f),
    go(Right, 12),
    walk(15.5f, 6.0f),
    walk(15.5f, 8.0f),
    coin(),
    walk_z_first(17.5f, 6.0f),
    go(Right, 26),

    // ---- Scene 26, the smugglers' cove: hop the two pale stones.
    walk(5.5f, 6.0f),
    jump(Right, "onto the first stone"),
    jump(Right, "onto the second stone"),
    jump(Right, "onto the far bank"),
    walk(14.0f, 6.0f),
    take(Sail),
    walk(15.5f, 6.0f),
    walk(15.5f, 8.0f),
    coin(),
    walk(13.0f, 8.0f),
    walk(13.0f, 6.0f),
    jump(Left, "back onto the second stone"),
    jump(Left, "back onto the first stone"),
    jump(Left, "back onto the near bank"),
    walk(0.5f, 6.0f),
    go(Left, 12),

    // ---- The crowbar waits at the jetty for the wreck.
    walk(1.0f, 9.0f, "the jetty's store, out of the patrols"),
    drop(Crowbar),
    walk(0.5f, 6.0f),
    go(Left, 2),
    walk(0.5f, 6.0f),
    go(Left, 1),
    walk(0.5f, 6.0f),
    go(Left, 0),
    walk(0.5f, 6.0f),
    go(Left, 6),

    // ---- Scene 6, the village green, and the mill to the south.
    walk(15.5f, 8.0f),
    coin(),
    walk(9.0f, 9.5f),
    go(Front, 8),
    walk(11.0f, 0.5f, "round the mill house"),
    walk(11.0f, 6.0f),
    walk(9.0f, 6.0f),
    apply(Sail, MillTurning, "mend the mill's sails"),
    take(Flour),
    walk(15.5f, 6.0f),
    walk(15.5f, 8.0f),
    coin(),
    walk(10.5f, 8.0f),
    walk(10.5f, 0.5f),
    go(Back, 6),

    // ---- Scene 7, the baker's oven.
    walk(0.5f, 9.5f),
    go(Left, 7),
    walk(15.5f, 9.5f),
    walk(15.5f, 8.0f),
    coin(),
    walk_z_first(9.0f, 6.0f),
    apply(Flour, BreadBaked, "flour for Mabb"),
    take(Bread),
    walk(7.0f, 6.0f, "west of the oven"),
    go(Back, 10),

    // ---- Scene 10, Bramble Hollow: bread for the boar.
    walk(9.0f, 9.5f),
    walk(9.0f, 6.0f),
    apply(Bread, BoarFed, "feed the boar"),
    take(Shears),
    walk(15.5f, 6.0f),
    walk(15.5f, 8.0f),
    coin(),

    // ---- Back west to the well for the water.
    walk_z_first(15.5f, 9.5f),
    walk(9.0f, 9.5f),
    go(Front, 7),
    walk(17.5f, 0.5f, "behind the oven"),
    go(Right, 6),
    walk(17.5f, 0.5f),
    go(Right, 0),
    walk(7.5f, 0.5f),
    go(Back, 3),
    walk(9.0f, 9.5f),
    walk(9.0f, 4.5f),
    take(Water),
    walk(17.5f, 4.5f),
    go(Right, 4),

    // ---- Scene 4: three ledges up to the fire, then over the screen gap.
    walk(2.0f, 6.0f),
    jump(Right, "onto the low ledge"),
    walk(7.0f, 6.0f, "the low ledge's right end"),
    covering(jump(Right, "onto the middle ledge while its patroller is at the far end"), 3),
    walk(10.5f, 6.0f),
    jump(Right, "onto the top ledge"),
    walk(14.5f, 6.0f),
    apply(Water, FireQuenched, "quench the fire: the shutter opens"),
    walk(15.5f, 6.0f),
    coin(),
    walk(16.5f, 6.0f),
    gap_jump(Right, 5, "across the screen gap"),

    // ---- Scene 5, above the treetops: down the ledges to the rope, on to the
    // coin, and up through the door to the grove (open since the boar was fed).
    walk(3.0f, 6.0f, "the high ledge's right end"),
    covering(jump(Right, "over the prowler's ledge, rolling on down to the stone ledge"), 4),
    walk(8.5f, 6.0f),
    jump(Right, "to the rope's ledge"),
    take(Rope),
    walk(11.5f, 6.0f),
    jump(Right, "to the ledge of the coin and the door"),
    walk(14.5f, 6.0f),
    coin(),
    go(Back, 11, "up the door"),

    // ---- Scene 11, the moonlit grove: the moonflower and the mushroom.
    walk_z_first(9.0f, 6.0f),
    apply(Shears, MoonflowerCut, "cut the thorns"),
    take(Moonflower),
    walk(5.0f, 6.0f),
    swap(Shears, Mushroom, "the shears stay in the grove"),
    walk(15.5f, 6.0f),
    walk(15.5f, 8.0f),
    coin(),
    walk_z_first(15.5f, 9.5f),
    walk(9.0f, 9.5f),
    go(Front, 10),
    walk(17.5f, 0.5f),
    go(Right, 9),

    // ---- Scene 9, the apothecary: Hester's draught.
    walk_z_first(9.0f, 6.0f),
    apply(Mushroom, PotionBrewed),
    take(Potion),
    walk(15.5f, 6.0f),
    walk(15.5f, 8.0f),
    coin(),
    walk(6.5f, 0.5f, "round the west side of the house"),
    walk(7.0f, 0.5f),
    go(Back, 22),

    // ---- Scene 22: the dragon sleeps.
    walk(9.0f, 9.5f),
    walk(9.0f, 6.0f),
    apply(Potion, DragonAsleep),
    take(Lantern),
    walk(15.5f, 6.0f),
    walk(15.5f, 8.0f),
    coin(),
    walk_z_first(17.5f, 6.0f),
    go(Right, 23),

    // ---- Scene 23, the hanging gardens: four branches up to Quimby.
    walk(2.0f, 6.0f),
    jump(Right, "onto the first branch"),
    walk(4.5f, 6.0f),
    jump(Right, "onto the second branch"),
    covering(walk(8.0f, 6.0f, "past the flame jet"), 1),
    covering(jump(Right, "onto the third branch, under the spider"), 2),
    walk(11.0f, 6.0f),
    jump(Right, "onto the top branch"),
    covering(walk(14.0f, 6.0f), 3),
    apply(Moonflower, CrystalGiven),
    take(Crystal),
    walk(15.5f, 6.0f),
    coin(),
    go(Back, 25, "up the door"),

    // ---- Scene 25, the ruined chapel: the crystal waits here for the beacon.
    walk(12.0f, 8.5f, "away from the altar, or it would take the crystal"),
    drop(Crystal),
    walk(15.5f, 8.5f),
    walk(15.5f, 8.0f),
    coin(),
    go(Right, 24),

    // ---- Scene 24, the clockmaker: the coin, then down to the coal cellar.
    walk(15.5f, 8.0f),
    coin(),
    walk_z_first(15.5f, 9.5f),
    walk(9.0f, 9.5f),
    go(Front, 21),

    // ---- Scene 21, the coal cellar: down to the floor, up on the hoist, over to the coal.
    coin("lies at the upper door"),
    // The floor's patroller and the coal ledge's patroller: the whole way from
    // the upper door to the lower one is timed as one.
    patient(covering(walk(11.5f, 6.0f, "off the top ledge down to the floor"), 9), 12000),
    walk(9.0f, 6.0f),
    wait_until(hoist_low, "the hoist at the bottom", 1200),
    jump(Left, "onto the hoist"),
    walk(8.0f, 6.0f, "to the hoist's right end"),
    wait_until(hoist_high, "the hoist at the top", 1200),
    jump(Right, "to the coal"),
    take(Coal),
    walk(1.5f, 6.0f, "down and along the floor to the lower door"),
    go(Front, 20),

    // ---- Scene 20, the old forge: coal for the copper key.
    walk(7.0f, 0.5f),
    walk(7.0f, 6.0f),
    walk(9.0f, 6.0f),
    apply(Coal, ForgeLit),
    take(CopperKey),
    walk(15.5f, 6.0f),
    walk(15.5f, 8.0f),
    coin(),
    walk_z_first(15.5f, 9.5f),
    walk(0.5f, 9.5f),
    go(Left, 19),

    // ---- Scene 19, the quarry path: the spade for the lantern.
    walk(15.5f, 9.5f),
    walk(15.5f, 8.0f),
    coin(),
    walk_z_first(15.5f, 6.0f),
    walk(5.0f, 6.0f),
    swap(Lantern, Spade, "the lantern is done with"),
    walk(9.0f, 6.0f),
    go(Front, 3),

    // ---- Round the well and east again to the jetty.
    walk(10.5f, 0.5f),
    walk(10.5f, 9.5f),
    go(Front, 0),
    walk_z_first(17.5f, 6.0f),
    go(Right, 1),
    walk(17.5f, 6.0f),
    go(Right, 2),
    walk(17.5f, 6.0f),
    go(Right, 12),

    // ---- Scene 12: Finn's net; the copper key waits while the crowbar comes along.
    walk(9.0f, 6.0f),
    apply(Rope, NetMended, "mend the net"),
    take(Snorkel),
    walk(3.0f, 9.0f),
    drop(CopperKey),
    walk(1.0f, 9.0f),
    take(Crowbar),

    // ---- Under the sea, first dive: the pearl, the cog, the vent and the lens.
    walk(9.0f, 9.5f),
    go(Front, 13),
    walk(15.5f, 0.5f, "behind the kelp steps"),
    walk(15.5f, 8.0f),
    coin(),
    go(Right, 14),
    walk(9.0f, 8.0f),
    walk(9.0f, 6.0f),
    apply(Spade, PearlDug, "dig for the pearl; it stays here for now"),
    walk(15.5f, 6.0f),
    walk(15.5f, 8.0f),
    coin(),
    go(Right, 15),
    walk(9.0f, 8.0f),
    walk(9.0f, 6.0f),
    apply(Crowbar, ChestOpened, "open the chest"),
    swap(Crowbar, Cog, "the crowbar stays in the wreck"),
    walk(15.5f, 6.0f),
    walk(15.5f, 8.0f),
    coin(),
    covering(walk_z_first(9.0f, 5.0f, "before the hull, across the swimmer's lane"), 2),
    jump(Back, "onto the hull"),
    go(Back, 18, "over the hull and out at the back"),
    walk(15.5f, 9.5f),
    walk(15.5f, 8.0f),
    coin(),
    go(Right, 17),
    walk(9.0f, 8.0f),
    walk(9.0f, 6.0f),
    apply(Spade, VentCleared, "clear the vent"),
    drop(Spade, "done with"),
    walk(15.5f, 6.0f),
    walk(15.5f, 8.0f),
    coin(),
    walk(0.5f, 8.0f),
    go(Left, 16),
    walk(15.5f, 8.0f),
    coin(),
    walk(7.0f, 8.0f, "west of the grotto's rock"),
    go(Back, 14),
    walk(9.0f, 9.5f),
    walk(9.0f, 6.5f),
    take(Pearl),
    walk(9.0f, 9.5f),
    go(Front, 16),
    walk(11.0f, 0.5f),
    walk(11.0f, 6.0f),
    walk(9.0f, 6.0f),
    apply(Pearl, LensTraded, "the mermaid's trade"),
    take(Lens),
    walk(17.5f, 6.0f),
    go(Right, 17),
    walk(9.0f, 9.5f),
    go(Front, 12, "up the bubble vent"),

    // ---- Scene 12: the cog and the lens wait; the copper key comes along.
    walk_z_first(5.0f, 9.0f),
    drop(Cog),
    walk(7.0f, 9.0f),
    drop(Lens),
    walk(3.0f, 9.0f),
    take(CopperKey),

    // ---- Second dive: the sunken vault.
    walk(9.0f, 9.5f),
    go(Front, 13),
    walk(15.5f, 0.5f),
    walk(15.5f, 8.0f),
    go(Right, 14),
    walk(17.5f, 8.0f),
    go(Right, 15),
    covering(walk_z_first(9.0f, 5.0f, "before the hull, across the swimmer's lane"), 2),
    jump(Back, "onto the hull"),
    go(Back, 18, "over the hull and out at the back"),
    walk(9.0f, 6.0f),
    apply(CopperKey, ClapperFound, "open the vault"),
    take(Clapper),
    walk(17.5f, 6.0f),
    go(Right, 17),
    walk(9.0f, 9.5f),
    go(Front, 12, "up the bubble vent"),

    // ---- Scene 12: the snorkel stays; the clapper, the lens and the cog go to the castle.
    walk_z_first(11.0f, 9.0f),
    drop(Snorkel),
    walk(7.0f, 9.0f),
    take(Lens),
    walk(5.0f, 9.0f),
    take(Cog),
    walk(0.5f, 9.0f),
    go(Left, 2),
    walk_z_first(0.5f, 6.0f),
    go(Left, 1),
    walk(0.5f, 6.0f),
    go(Left, 0),
    walk(0.5f, 6.0f),
    go(Left, 6),
    walk(9.0f, 0.5f),
    go(Back, 9),
    walk(6.5f, 9.5f),
    walk(6.5f, 0.5f),
    walk(7.0f, 0.5f),
    go(Back, 22),
    walk(17.5f, 9.5f),
    go(Right, 23),

    // ---- Scene 23 once more, up to the chapel.
    walk(2.0f, 6.0f),
    jump(Right, "onto the first branch"),
    walk(4.5f, 6.0f),
    jump(Right, "onto the second branch"),
    covering(walk(8.0f, 6.0f, "past the flame jet"), 1),
    covering(jump(Right, "onto the third branch, under the spider"), 2),
    walk(11.0f, 6.0f),
    jump(Right, "onto the top branch"),
    walk(15.5f, 6.0f),
    go(Back, 25, "up the door"),
    walk(17.5f, 9.5f),
    go(Right, 24),

    // ---- Scene 24: Tock's clock.
    walk_z_first(0.5f, 6.0f),
    walk(9.0f, 6.0f),
    apply(Cog, DriveRepaired, "the missing cog"),
    take(Clockwork),
    walk(17.5f, 6.0f),
    go(Right, 27),

    // ---- Scene 27, the dark lighthouse, from its upper door: the lens.
    apply(Lens, BeaconLit, "the beam reaches the chapel"),
    covering(walk(15.5f, 6.0f, "past the ledge's patroller"), 2),
    coin(),
    walk(14.5f, 6.0f),
    go(Back, 24),
    walk_z_first(17.5f, 6.0f),
    walk(0.5f, 6.0f),
    go(Left, 25),

    // ---- Scene 25: the crystal on the altar gives the bell rope.
    walk(12.0f, 8.5f),
    take(Crystal),
    walk(9.0f, 8.5f),
    walk(9.0f, 6.0f),
    apply(Crystal, SocketLit, "moonlight in the socket"),
    take(BellRope),
    walk(17.5f, 6.0f),
    go(Right, 24),
    walk(17.5f, 6.0f),
    go(Right, 27),
    covering(walk(15.5f, 6.0f, "just behind the ledge's patroller"), 1),
    gap_jump(Right, 28, "over the patroller, across the screen gap to the tower stairs"),

    // ---- Scene 28, the tower stairs: the stair gate, the high coin, the belfry door.
    walk(9.0f, 6.0f, "down the ledges to the floor"),
    apply(Clockwork, StairGateOpen, "wind the stair gate"),
    walk(2.0f, 6.0f),
    jump(Right, "onto the low ledge"),
    walk(5.5f, 6.0f),
    jump(Right, "onto the middle ledge"),
    walk(7.5f, 6.0f),
    jump(None, "straight up through the coin"),
    coin(),
    covering(walk(10.0f, 6.0f, "past the flame jet"), 2),
    jump(Right, "onto the top ledge"),
    walk(14.5f, 6.0f),
    go(Back, 29, "up the door"),

    // ---- Scene 29, the silent belfry.
    walk(15.5f, 9.5f),
    walk(15.5f, 8.0f),
    coin(),
    walk(9.0f, 8.0f),
    walk(9.0f, 6.0f),
    apply(Clapper, ClapperFitted, "fit the clapper"),
    start_duel("tie the bell rope"),

    // First rune.
    walk(4.5f, 5.5f, "onto the glowing rune"),
    wait_until(bolt_locked, "the bolt locks on"),
    walk(4.5f, 8.0f, "off the mark"),
    wait_until(wave_close, "the floor wave comes"),
    jump(None, "over the wave"),
    wait_until(wards_down, "the wards fall"),
    walk(9.0f, 6.0f, "to the bell"),
    ring(1),
    wait_until(seeking, "Vorn recovers"),
    // Second rune.
    walk(13.5f, 7.5f, "onto the glowing rune"),
    wait_until(bolt_locked, "the bolt locks on"),
    walk(13.5f, 9.0f, "off the mark"),
    wait_until(wave_close, "the floor wave comes"),
    jump(None, "over the wave"),
    wait_until(wards_down, "the wards fall"),
    walk(9.0f, 6.0f, "to the bell"),
    ring(2),
    wait_until(seeking, "Vorn recovers"),
    // Third rune.
    walk(7.0f, 2.5f, "onto the glowing rune"),
    wait_until(bolt_locked, "the bolt locks on"),
    walk(7.0f, 5.0f, "off the mark"),
    wait_until(wave_close, "the floor wave comes"),
    jump(None, "over the wave"),
    wait_until(wards_down, "the wards fall"),
    walk(9.0f, 6.0f, "to the bell"),
    ring(3, "the third chime"),
    wait_until([](const Game& g) { return g.finished; }, "the spell breaks"),
    finished(),
};

}  // namespace

std::span<const Step> walkthrough_route() {
    return route;
}

}  // namespace pelko::campaign
