// SPDX-License-Identifier: MIT
#include "invariants.hpp"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>

#include "sim/puzzles.hpp"

namespace pelko::campaign {

namespace {

// These are the keep-inside bounds of the walkable area in x and z. check_state widens them by
// down_slack only when the hero is not alive.
constexpr float x_min = 0.25f, x_max = 17.75f;
constexpr float z_min = 0.25f, z_max = 9.75f;
// A hero lost to a fall keeps the spot where he sank, which the walking step of
// that tick may have carried up to one walk length past the keep-inside line.
constexpr float down_slack = 0.026f;

// Reads one bit of a 32-bit flags word, so bit must stay below 32 for the shift to be defined. For
// example, flags 0b101 with bit 2 gives true.
bool flag(uint32_t flags, unsigned bit) {
    return (flags >> bit) & 1u;
}

// The bell rope leaves the satchel when the duel starts, before its puzzle is solved.
bool bell_rope_used(const Game& game) {
    // The rope counts as gone once the boss leaves Dormant or LirraFree is set, so expected_count
    // subtracts it only once, in its own BellRope case.
    return game.boss.phase != BossPhase::Dormant ||
           flag_set(game.story_flags, StoryFlag::LirraFree);
}

// Formats the scene and the hero's position to four decimals for the complaint messages.
std::string where(const Game& game) {
    return fmt::format("scene {} at ({:.4f}, {:.4f}, {:.4f})", game.room, game.hero.pos.x,
                       game.hero.pos.y, game.hero.pos.z);
}

// Coins never appear or move: the list stays an ordered subset of the start coins.
bool subset_of_start(const std::vector<Coin>& coins) {
    // A single pass over both lists: for each coin, next advances to the matching start coin and
    // then past it. If start runs out, the coin is new, repeated or out of order. With start A B
    // C, the list A C passes, while C A fails because A is not found after C.
    const auto start = start_coins();
    std::size_t next = 0;
    for (const Coin& coin : coins) {
        while (next < start.size() && !(start[next] == coin)) ++next;
        if (next == start.size()) return false;
        ++next;
    }
    return true;
}

}  // namespace

// Starts from the number of start objects holding item, adds one for each solved puzzle that
// rewards it, and removes one for each solved puzzle that needs it without keeping it. A solved
// LirraFree puzzle never subtracts here, because the BellRope case below handles that loss through
// bell_rope_used.
int expected_count(const Game& game, Item item) {
    int count = 0;
    for (const FloorObject& object : start_objects()) count += object.item == item ? 1 : 0;
    for (const Puzzle& puzzle : puzzles()) {
        if (!flag_set(game.story_flags, puzzle.flag)) continue;
        if (puzzle.reward == item) ++count;
        if (puzzle.needs == item && !puzzle.keeps && puzzle.flag != StoryFlag::LirraFree) --count;
    }
    if (item == Item::BellRope && bell_rope_used(game)) --count;
    return count;
}

// Counts copies on the floor of any scene plus copies in the satchel, and each duplicate counts
// separately.
int actual_count(const Game& game, Item item) {
    const auto lying =
        std::count_if(game.floor_objects.begin(), game.floor_objects.end(),
                      [&](const FloorObject& object) { return object.item == item; });
    const auto carried = std::count(game.satchel.begin(), game.satchel.end(), item);
    return static_cast<int>(lying + carried);
}

// Collects every broken rule instead of stopping at the first, so one bad state reports all of its
// faults; an empty result means all rules hold.
std::vector<std::string> check_state(const Game& game) {
    std::vector<std::string> broken;
    auto fail = [&](std::string text) { broken.push_back(std::move(text)); };

    if (game.room >= room_count) fail(fmt::format("room {} out of range", game.room));
    if (game.satchel.size() > satchel_capacity)
        fail(fmt::format("satchel holds {}", game.satchel.size()));
    if (!game.hero.on_ground && game.hero.step_dir != Facing::None)
        fail(fmt::format("a walking step ({}) while airborne", facing_name(game.hero.step_dir)));
    if (game.hero.rolling && !game.hero.on_ground) fail("rolling while airborne");
    if (game.hero.walk_frame >= 8) fail(fmt::format("walk_frame {}", game.hero.walk_frame));
    // The room < room_count guard keeps the shift in range when the room is already reported out
    // of range.
    if (game.room < room_count && !flag(game.visited, static_cast<unsigned>(game.room)))
        fail("the current scene is not marked visited");
    if (is_underwater(game.checkpoint_room))
        fail(fmt::format("checkpoint in underwater scene {}", game.checkpoint_room));
    if (game.shells > 3) fail(fmt::format("{} shells", game.shells));
    if ((game.story_flags >> puzzle_count) != 0)
        fail(fmt::format("story flags {:#x} beyond the puzzles", game.story_flags));
    if (game.well_opened != flag_set(game.story_flags, StoryFlag::WellOpened) ||
        game.cart_moved != flag_set(game.story_flags, StoryFlag::CartMoved) ||
        game.bridge_mended != flag_set(game.story_flags, StoryFlag::BridgeMended))
        fail("well/cart/bridge mirrors differ from their story flags");
    // Written as a negated range so that NaN also fails, because every comparison with NaN is
    // false. The timer test below works the same way.
    if (!(game.air >= 0.0f && game.air <= 10.0f)) fail(fmt::format("air {}", game.air));
    for (float timer : {game.grace_timer, game.notice_cooldown, game.message_timer})
        if (!(timer >= 0.0f)) fail(fmt::format("a timer at {}", timer));

    // Position: finite, inside the scene.
    const Pos& p = game.hero.pos;
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
        fail("position not finite: " + where(game));
    } else {
        // A hero who is down gets down_slack, so for example x may reach 17.75 + 0.026 = 17.776
        // without a complaint.
        const float slack = game.life == LifeState::Alive ? 0.0f : down_slack;
        if (p.x < x_min - slack || p.x > x_max + slack || p.z < z_min - slack ||
            p.z > z_max + slack)
            fail("outside the scene: " + where(game));
    }
    if (!std::isfinite(game.hero.vy) || !std::isfinite(game.hero.tumble))
        fail(fmt::format("vy {} tumble {}", game.hero.vy, game.hero.tumble));

    // Objects: each exactly once, unless used up or not yet given.
    for (int i = 0; i < item_count; ++i) {
        const Item item = static_cast<Item>(i);
        // Item indices run from 0 to item_count - 1, and every item is checked, including items
        // that should be absent.
        const int expected = expected_count(game, item);
        const int actual = actual_count(game, item);
        if (expected != actual)
            fail(fmt::format("{} present {} times, expected {} (story flags {:#x})",
                             item_variant(item), actual, expected, game.story_flags));
    }
    // Floor objects are not held to the scene bounds, only to a valid room and finite coordinates.
    for (const FloorObject& object : game.floor_objects) {
        if (object.room >= room_count ||
            !(std::isfinite(object.pos.x) && std::isfinite(object.pos.y) &&
              std::isfinite(object.pos.z)))
            fail(fmt::format("{} lies in scene {} at ({}, {}, {})", item_variant(object.item),
                             object.room, object.pos.x, object.pos.y, object.pos.z));
    }

    // Coins.
    if (game.coins_collected + static_cast<int32_t>(game.coins.size()) !=
        static_cast<int32_t>(start_coins().size()))
        fail(
            fmt::format("{} coins collected and {} left", game.coins_collected, game.coins.size()));
    // Coins may only disappear, so the list must keep the start coins' order with none added or
    // repeated.
    if (!subset_of_start(game.coins)) fail("the coin list is not a subset of the start coins");
    return broken;
}

// Applies check_state to the new state, then adds rules that compare two consecutive states.
std::vector<std::string> check_tick(const Game& before, const Game& after) {
    std::vector<std::string> broken = check_state(after);
    auto fail = [&](std::string text) { broken.push_back(std::move(text)); };

    // A finished game must stay equal in every field. The early return skips the other tick rules.
    if (before.finished) {
        if (!(before == after)) fail("a finished game changed");
        return broken;
    }
    const bool live_tick = before.life == LifeState::Alive;
    // Side-on scenes pin z at exactly 6.0, and this is checked only when the hero is alive both
    // before and after the tick.
    if (live_tick && after.life == LifeState::Alive && is_side_on(after.room) &&
        after.hero.pos.z != 6.0f)
        fail(fmt::format("side-on scene with z {}", after.hero.pos.z));
    if (!live_tick && after.clock != before.clock) fail("the clock ran while the hero was down");
    // Every bit set before must still be set. For example, before 0b011 and after 0b001 gives
    // 0b011 & 0b001 = 0b001, which differs from 0b011 and fails.
    if ((after.story_flags & before.story_flags) != before.story_flags)
        fail("a story flag was cleared");
    if ((after.visited & before.visited) != before.visited) fail("a visited scene was forgotten");
    // Falls may grow by at most one per tick and never shrink.
    if (after.falls < before.falls || after.falls > before.falls + 1)
        fail(fmt::format("falls went from {} to {}", before.falls, after.falls));
    if (after.coins_collected < before.coins_collected) fail("coins_collected fell");

    // Every coin that left did so by collection: in the hero's scene, in his reach.
    int removed = 0;
    // A coin missing from after counts as removed. Reach is measured from the hero's new position:
    // same room, horizontal distance at most 0.6 and height difference at most 0.9.
    for (const Coin& coin : before.coins) {
        if (std::find(after.coins.begin(), after.coins.end(), coin) != after.coins.end()) continue;
        ++removed;
        const float dx = coin.pos.x - after.hero.pos.x;
        const float dz = coin.pos.z - after.hero.pos.z;
        const bool in_reach = coin.room == after.room && std::sqrt(dx * dx + dz * dz) <= 0.6f &&
                              std::fabs(coin.pos.y - after.hero.pos.y) <= 0.9f;
        if (!in_reach)
            fail(fmt::format("coin of scene {} at ({}, {}, {}) vanished out of reach of {}",
                             coin.room, coin.pos.x, coin.pos.y, coin.pos.z, where(after)));
    }
    // The count must grow by exactly the number of coins removed, so coins that are counted but
    // not taken fail here.
    if (after.coins_collected - before.coins_collected != removed)
        fail(fmt::format("{} coins removed but coins_collected grew by {}", removed,
                         after.coins_collected - before.coins_collected));
    return broken;
}

}  // namespace pelko::campaign
