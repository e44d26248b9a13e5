// SPDX-License-Identifier: MIT
// A small route language for driving the game the way a player does: walk to
// a spot along the grid, go through an exit or door, jump, use, rotate to an
// object, wait. A driver turns each step into one Actions record per tick and
// calls tick with it; it never writes a field of the Game. Like a player
// watching a patrol's rhythm, before a walk, an exit or a jump it plays the
// coming steps on a copy of the game and holds back while going now would cost
// a shell; every step has a tick budget, so a stuck route fails with the step,
// the scene and the place.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "sim/game.hpp"

namespace pelko::campaign {

enum class Op : uint8_t {
    Walk,       // to (x, z) on the half-unit grid, one axis after the other
    Exit,       // hold `dir` until the hero is in scene `room` (a side exit, or a door)
    Jump,       // press jump holding `dir` (None: straight up), then wait to stand
    Use,        // press use once, then check `expect`
    Select,     // press rotate until `item` is the selected object
    Wait,       // stand still for `ticks`
    WaitUntil,  // stand still until `until` holds
    Check,      // nothing pressed: `expect` must already hold
};

enum class Order : uint8_t { XFirst, ZFirst };

// What must hold after a Use or at a Check.
enum class Expect : uint8_t {
    Nothing,
    Carries,    // `item` is in the satchel
    Lacks,      // `item` is not
    Swapped,    // `other` came in, `item` went out
    Solved,     // story flag `puzzle` is set
    InScene,    // the hero is in scene `room`
    CoinTaken,  // no coin is left in the current scene
    DuelRunning,
    Rings,  // the bell has rung `rings` times
    Finished,
};

using Condition = bool (*)(const Game&);

struct Step {
    Op op = Op::Wait;
    float x = 0.0f, z = 0.0f;  // Walk target
    Order order = Order::XFirst;
    Facing dir = Facing::None;                 // Exit, Jump
    RoomId room = 0;                           // Exit: the scene arrived in
    Item item = Item::Crowbar;                 // Select; Carries/Lacks; Use with select_first
    bool select_first = false;                 // Use: rotate `item` to the front first
    Item other = Item::Crowbar;                // Swapped: the object taken in exchange
    StoryFlag puzzle = StoryFlag::WellOpened;  // Solved
    uint8_t rings = 0;                         // Rings
    Expect expect = Expect::Nothing;
    int ticks = 0;              // Wait
    Condition until = nullptr;  // WaitUntil
    const char* what = "";      // shown in failures: what the step is for
    int budget = 0;             // ticks before the step counts as stuck; 0 = the default
    bool look_ahead = true;     // hold back while going now would cost a shell
    int cover = 0;              // the look-ahead also plays this many following steps
};

// The step, with its look-ahead also playing the next `following` steps: for a
// visit to a patrolled spot that must be timed as a whole (walk in, use, walk out).
Step covering(Step step, int following);
// The step, allowed `ticks` before it counts as stuck (a long wait for a window).
Step patient(Step step, int ticks);

// The steps, as the route table writes them.
Step walk(float x, float z, const char* what = "");
Step walk_z_first(float x, float z, const char* what = "");
Step go(Facing dir, RoomId room, const char* what = "");
Step jump(Facing dir, const char* what = "");
Step take(Item item, const char* what = "");
Step drop(Item item, const char* what = "");
Step apply(Item item, StoryFlag puzzle, const char* what = "");  // select, then use
// Take `in` lying in reach with the satchel full: `out` is put down in exchange.
Step swap(Item out, Item in, const char* what = "");
// A jump through a high side exit across the screen gap.
Step gap_jump(Facing dir, RoomId room, const char* what = "");
// Tie the bell rope: the duel begins.
Step start_duel(const char* what = "");
// Ring the bell during the duel: `rings` rings so far afterwards.
Step ring(uint8_t rings, const char* what = "");
Step use(Expect expect = Expect::Nothing, const char* what = "");
Step select(Item item);
Step wait(int ticks, const char* what = "");
Step wait_until(Condition until, const char* what, int budget = 0);
Step coin(const char* what = "");  // the scene's coin has been collected
Step finished(const char* what = "");

// Called after every tick the driver runs on the real game.
using TickObserver = std::function<void(const Game& before, const Actions&, const Game& after)>;

struct RouteResult {
    bool completed = false;
    std::size_t steps_done = 0;
    uint64_t ticks = 0;
    uint64_t looked_ahead = 0;       // ticks played on copies by the look-ahead
    std::string failure;             // which step got stuck or went wrong, where and why
    std::vector<std::string> falls;  // every shell lost: step, scene, place, cause
};

// Runs the route on `game`. Stops at the first step that fails.
RouteResult run_route(Game& game, std::span<const Step> route, const TickObserver& observer);

// A one-line account of the hero, for messages.
std::string describe_hero(const Game& game);

}  // namespace pelko::campaign
