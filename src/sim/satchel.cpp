// SPDX-License-Identifier: MIT
// The satchel: rotation and the take/use/drop action.
#include "sim/satchel.hpp"

#include <cmath>
#include <string>

#include "sim/boss.hpp"
#include "sim/puzzles.hpp"
#include "sim/steps.hpp"
#include "world/rooms.hpp"

namespace pelko {

namespace {

// An object lying within 0.95 across (x, z) and 1.35 in height can be taken.
bool object_in_reach(const Game& game, const FloorObject& object) {
    const float dx = object.pos.x - game.hero.pos.x;
    const float dz = object.pos.z - game.hero.pos.z;
    return std::sqrt(dx * dx + dz * dz) < 0.95f &&
           std::fabs(object.pos.y - game.hero.pos.y) < 1.35f;
}

// The snorkel under water and the lantern in the coal cellar must not be let go there.
bool is_equipment_here(const Game& game, Item item) {
    return (item == Item::Snorkel && is_underwater(game.room)) ||
           (item == Item::Lantern && game.room == cellar_room);
}

bool prerequisites_met(const Game& game, const Puzzle& puzzle) {
    return (game.story_flags & puzzle.prerequisites) == puzzle.prerequisites;
}

// What a puzzle says when the hero stands at it without the right thing:
// the beacon and the altar name what they are still waiting for.
void advise(Game& game, const Puzzle& puzzle) {
    if (!prerequisites_met(game, puzzle)) {
        if (puzzle.flag == StoryFlag::BeaconLit) {
            game.set_message("THE BEACON DRIVE NEEDS THE CLOCKMAKER'S REPAIR.");
            return;
        }
        if (puzzle.flag == StoryFlag::SocketLit) {
            game.set_message("THE CRYSTAL NEEDS LIGHT FROM THE COAST BEACON.");
            return;
        }
    }
    game.set_message(puzzle.hint);
}

void put_down(Game& game, Item item) {
    game.floor_objects.push_back({.room = game.room, .pos = game.hero.pos, .item = item});
}

void show_with_item(Game& game, std::string_view prefix, Item item) {
    std::string text(prefix);
    text += item_name(item);
    game.set_message(text);
}

// Apply: the selected object fits the puzzle in reach. Returns false when it does not.
bool apply(Game& game, const Puzzle* puzzle) {
    const auto index = selected(game);
    if (puzzle == nullptr || !index || game.satchel[*index] != puzzle->needs) return false;
    if (!prerequisites_met(game, *puzzle)) {
        advise(game, *puzzle);
        return true;
    }
    if (!puzzle->keeps) game.satchel.erase_at(*index);
    if (puzzle->flag == StoryFlag::LirraFree && game.boss.phase != BossPhase::Done) {
        start_duel(game);
    } else {
        solve(game, puzzle->flag);
    }
    return true;
}

// Take: the first object in list order lying in reach in this scene. Returns false when none.
bool take(Game& game) {
    auto lying = game.floor_objects.begin();
    for (; lying != game.floor_objects.end(); ++lying) {
        if (lying->room == game.room && object_in_reach(game, *lying)) break;
    }
    if (lying == game.floor_objects.end()) return false;

    const auto index = selected(game);
    if (game.satchel.full() && is_equipment_here(game, game.satchel[*index])) {
        game.set_message("KEEP YOUR EQUIPMENT. ROTATE ANOTHER ITEM FIRST.");
        return true;
    }
    const Item item = lying->item;
    game.floor_objects.erase(lying);
    if (game.satchel.full()) {
        // A full satchel swaps: the selected object lands at the hero's feet.
        put_down(game, game.satchel[*index]);
        game.satchel.erase_at(*index);
    }
    game.satchel.push_back(item);
    show_with_item(game, "TAKEN: ", item);
    game.push_cue(SoundCue::Take);
    return true;
}

void drop(Game& game, std::size_t index) {
    const Item item = game.satchel[index];
    if (is_equipment_here(game, item)) {
        game.set_message("KEEP YOUR EQUIPMENT WHILE YOU ARE HERE.");
        return;
    }
    game.satchel.erase_at(index);
    put_down(game, item);
    show_with_item(game, "PUT DOWN: ", item);
    game.push_cue(SoundCue::Drop);
}

}  // namespace

std::optional<std::size_t> selected(const Game& game) {
    if (game.satchel.empty()) return std::nullopt;
    return game.lifo ? game.satchel.size() - 1 : 0;
}

void rotate(Game& game) {
    if (game.satchel.empty()) return;
    const Item front = game.satchel[0];
    game.satchel.erase_at(0);
    game.satchel.push_back(front);
    game.push_cue(SoundCue::Take);
}

void use_action(Game& game) {
    if (game.life != LifeState::Alive || !game.hero.on_ground || game.hero.rolling || game.finished)
        return;
    if (game.room == 29 && duel_running(game.boss.phase)) {
        duel_use(game);
        return;
    }

    const std::optional<StoryFlag> current = current_puzzle(game);
    const Puzzle* puzzle = current ? &puzzle_for(*current) : nullptr;
    const Puzzle* at_site = puzzle != nullptr && site_in_reach(game, *puzzle) ? puzzle : nullptr;

    if (apply(game, at_site)) return;
    if (take(game)) return;
    if (at_site != nullptr) {
        advise(game, *at_site);
        return;
    }
    if (const auto index = selected(game)) {
        drop(game, *index);
        return;
    }
    if (puzzle != nullptr) {
        advise(game, *puzzle);
    } else {
        game.set_message(guidance_line(game.room));
    }
}

void step_rotate(Game& game, const TickContext& context) {
    if (context.actions.rotate_pressed && !game.satchel.empty()) rotate(game);
}

void step_use(Game& game, const TickContext& context) {
    if (context.actions.use_pressed) use_action(game);
}

}  // namespace pelko
