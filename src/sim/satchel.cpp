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

// Use: the selected object goes to a puzzle whose earlier puzzles are solved.
void apply(Game& game, const Puzzle& puzzle) {
    if (!puzzle.keeps) game.satchel.erase_at(*selected(game));
    if (puzzle.flag == StoryFlag::LirraFree && game.boss.phase != BossPhase::Done) {
        start_duel(game);
    } else {
        solve(game, puzzle.flag);
    }
}

// The first object in list order lying in reach in this scene, by its place in the list.
std::optional<std::size_t> object_at_feet(const Game& game) {
    for (std::size_t i = 0; i < game.floor_objects.size(); ++i) {
        const FloorObject& lying = game.floor_objects[i];
        if (lying.room == game.room && object_in_reach(game, lying)) return i;
    }
    return std::nullopt;
}

// Take: the object at `place` in floor_objects goes into the satchel; a full
// satchel puts its selected object down at the hero's feet in exchange.
void take(Game& game, std::size_t place) {
    const auto lying = game.floor_objects.begin() + static_cast<std::ptrdiff_t>(place);
    const Item item = lying->item;
    game.floor_objects.erase(lying);
    if (game.satchel.full()) {
        const std::size_t index = *selected(game);
        put_down(game, game.satchel[index]);
        game.satchel.erase_at(index);
    }
    game.satchel.push_back(item);
    show_with_item(game, "TAKEN: ", item);
    game.push_cue(SoundCue::Take);
}

void drop(Game& game, std::size_t index) {
    const Item item = game.satchel[index];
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

namespace {

bool in_duel(const Game& game) {
    return game.room == belfry_room && duel_running(game.boss.phase);
}

EnterAction puzzle_action(EnterKind kind, const Puzzle& puzzle, Item item = Item::Crowbar) {
    return {.kind = kind, .item = item, .target = EnterTarget::Puzzle, .puzzle = puzzle.flag};
}

}  // namespace

EnterAction enter_action(const Game& game) {
    if (game.life != LifeState::Alive || !game.hero.on_ground || game.hero.rolling || game.finished)
        return {};
    if (in_duel(game)) {
        if (bell_rings(game)) return {.kind = EnterKind::Ring, .target = EnterTarget::Bell};
        return {.kind = EnterKind::Tell};
    }

    const std::optional<StoryFlag> current = current_puzzle(game);
    const Puzzle* puzzle = current ? &puzzle_for(*current) : nullptr;
    const Puzzle* at_site = puzzle != nullptr && site_in_reach(game, *puzzle) ? puzzle : nullptr;
    const std::optional<std::size_t> index = selected(game);

    // The selected object fits the puzzle at hand: used, or while the puzzles
    // before it wait, the puzzle says what it waits for.
    if (at_site != nullptr && index && game.satchel[*index] == at_site->needs) {
        return prerequisites_met(game, *at_site)
                   ? puzzle_action(EnterKind::Use, *at_site, at_site->needs)
                   : puzzle_action(EnterKind::Hint, *at_site);
    }
    if (const auto lying = object_at_feet(game)) {
        const bool keeps = game.satchel.full() && is_equipment_here(game, game.satchel[*index]);
        return {.kind = keeps ? EnterKind::Keep : EnterKind::Take,
                .item = keeps ? game.satchel[*index] : game.floor_objects[*lying].item,
                .target = EnterTarget::Object,
                .object = static_cast<uint32_t>(*lying)};
    }
    if (at_site != nullptr) return puzzle_action(EnterKind::Hint, *at_site);
    if (index) {
        const Item item = game.satchel[*index];
        return {.kind = is_equipment_here(game, item) ? EnterKind::Keep : EnterKind::Drop,
                .item = item};
    }
    if (puzzle != nullptr) return puzzle_action(EnterKind::Tell, *puzzle);
    return {.kind = EnterKind::Tell};
}

void use_action(Game& game) {
    const EnterAction action = enter_action(game);
    const Puzzle* puzzle = action.puzzle ? &puzzle_for(*action.puzzle) : nullptr;
    switch (action.kind) {
        case EnterKind::None:
            return;
        case EnterKind::Ring:
            duel_use(game);
            return;
        case EnterKind::Use:
            apply(game, *puzzle);
            return;
        case EnterKind::Take:
            take(game, action.object);
            return;
        case EnterKind::Hint:
            advise(game, *puzzle);
            return;
        case EnterKind::Drop:
            drop(game, *selected(game));
            return;
        case EnterKind::Keep:
            game.set_message(action.target == EnterTarget::Object
                                 ? "KEEP YOUR EQUIPMENT. ROTATE ANOTHER ITEM FIRST."
                                 : "KEEP YOUR EQUIPMENT WHILE YOU ARE HERE.");
            return;
        case EnterKind::Tell:
            if (in_duel(game)) {
                duel_use(game);
            } else if (puzzle != nullptr) {
                advise(game, *puzzle);
            } else {
                game.set_message(guidance_line(game.room));
            }
            return;
    }
}

void step_rotate(Game& game, const TickContext& context) {
    if (context.actions.rotate_pressed && !game.satchel.empty()) rotate(game);
}

void step_use(Game& game, const TickContext& context) {
    if (context.actions.use_pressed) use_action(game);
}

}  // namespace pelko
