// SPDX-License-Identifier: MIT
// The route language's steps and the driver that plays them.
// Sections: the steps (constructors for the route table); the driver: per-step
// actions and progress, expectations, the look-ahead, run_route.
#include "route.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include <fmt/format.h>

#include "sim/satchel.hpp"
#include "world/rooms.hpp"

namespace pelko::campaign {

// ---- The steps ---------------------------------------------------------------

Step walk(float x, float z, const char* what) {
    // Walks along x first, since the order field defaults to XFirst.
    return {.op = Op::Walk, .x = x, .z = z, .what = what};
}
Step walk_z_first(float x, float z, const char* what) {
    return {.op = Op::Walk, .x = x, .z = z, .order = Order::ZFirst, .what = what};
}
// The direction is held until the scene changes to `room`, whether through a side exit or a door.
Step go(Facing dir, RoomId room, const char* what) {
    return {.op = Op::Exit, .dir = dir, .room = room, .what = what};
}
// Carries no expectation, so the step ends once the hero stands again, wherever he lands.
Step jump(Facing dir, const char* what) {
    return {.op = Op::Jump, .dir = dir, .what = what};
}
// The object is not rotated to first; use is pressed with whatever is selected, and the step
// passes only if `item` is in the satchel afterwards.
Step take(Item item, const char* what) {
    return {.op = Op::Use, .item = item, .expect = Expect::Carries, .what = what};
}
// Rotates `item` to the selected slot before pressing use, then requires it to be gone from the
// satchel.
Step drop(Item item, const char* what) {
    return {
        .op = Op::Use, .item = item, .select_first = true, .expect = Expect::Lacks, .what = what};
}
Step apply(Item item, StoryFlag puzzle, const char* what) {
    return {.op = Op::Use,
            .item = item,
            .select_first = true,
            .puzzle = puzzle,
            .expect = Expect::Solved,
            .what = what};
}
// `out` is rotated to the selected slot, because it is what leaves the satchel. The step passes
// only when `in` is carried and `out` is not.
Step swap(Item out, Item in, const char* what) {
    return {.op = Op::Use,
            .item = out,
            .select_first = true,
            .other = in,
            .expect = Expect::Swapped,
            .what = what};
}
// Like jump, but after the hero stands the scene must be `room`; the Jump progress check never
// looks at the scene.
Step gap_jump(Facing dir, RoomId room, const char* what) {
    return {.op = Op::Jump, .dir = dir, .room = room, .expect = Expect::InScene, .what = what};
}
// Rotates to the bell rope before use, so the satchel must hold it.
Step start_duel(const char* what) {
    return {.op = Op::Use,
            .item = Item::BellRope,
            .select_first = true,
            .expect = Expect::DuelRunning,
            .what = what};
}
// `item` keeps its default, but select_first is false, so nothing is rotated. The bell count must
// equal `rings` exactly, not merely reach it.
Step ring(uint8_t rings, const char* what) {
    return {.op = Op::Use, .rings = rings, .expect = Expect::Rings, .what = what};
}
Step use(Expect expect, const char* what) {
    return {.op = Op::Use, .expect = expect, .what = what};
}
Step select(Item item) {
    return {.op = Op::Select, .item = item, .what = "rotate the satchel"};
}
Step wait(int ticks, const char* what) {
    return {.op = Op::Wait, .ticks = ticks, .what = what};
}
// A budget of 0 falls back to default_budget in run_route.
Step wait_until(Condition until, const char* what, int budget) {
    return {.op = Op::WaitUntil, .until = until, .what = what, .budget = budget};
}
// run_route clamps the covered span to the route's last step, so a large `following` is harmless
// at the end.
Step covering(Step step, int following) {
    step.cover = following;
    return step;
}
// Any value of 0 or below leaves the default budget in force.
Step patient(Step step, int ticks) {
    step.budget = ticks;
    return step;
}
// Never ticks; it fails if any coin still lies in the scene the hero is in at that moment.
Step coin(const char* what) {
    return {.op = Op::Check, .expect = Expect::CoinTaken, .what = what};
}
Step finished(const char* what) {
    return {.op = Op::Check, .expect = Expect::Finished, .what = what};
}

// ---- The driver --------------------------------------------------------------

namespace {

// Used whenever a step's own budget is not positive. Held-back and down ticks count against it
// too.
constexpr int default_budget = 2400;  // 20 s of play for one step
// After the look-ahead's last step ends, the copy plays this many more ticks with nothing pressed,
// so a fall just after arriving still holds the hero back.
constexpr int settle_ticks = 60;      // after a step, how long its look-ahead keeps watching
// A look-ahead that reaches this cap without a fall counts as safe.
constexpr int look_ahead_cap = 4800;  // the longest a look-ahead plays, 40 s
constexpr int recheck_ticks = 4;      // while held back, how often the look-ahead tries again

// The trailing "?" covers a value outside the enum.
const char* op_name(Op op) {
    switch (op) {
        case Op::Walk:
            return "walk";
        case Op::Exit:
            return "go";
        case Op::Jump:
            return "jump";
        case Op::Use:
            return "use";
        case Op::Select:
            return "select";
        case Op::Wait:
            return "wait";
        case Op::WaitUntil:
            return "wait until";
        case Op::Check:
            return "check";
    }
    return "?";
}

// Builds the failure label: the op name, then the operands, then the step's purpose in brackets.
std::string describe_step(const Step& step) {
    std::string text = op_name(step.op);
    switch (step.op) {
        case Op::Walk:
            text += fmt::format(" to ({}, {})", step.x, step.z);
            break;
        case Op::Exit:
            text += fmt::format(" {} to scene {}", facing_name(step.dir), step.room);
            break;
        case Op::Jump:
            text += fmt::format(" {}", facing_name(step.dir));
            break;
        case Op::Use:
        case Op::Select:
            // For a ring step the whole label is replaced, op name included. The item is shown
            // only where it matters, so ring and plain use steps do not print their default
            // Crowbar.
            if (step.expect == Expect::Rings) {
                text = fmt::format("ring the bell ({})", step.rings);
            } else if (step.select_first || step.op == Op::Select ||
                       step.expect == Expect::Carries) {
                text += fmt::format(" {}", item_variant(step.item));
            }
            break;
        default:
            break;
    }
    // An empty `what` adds no brackets.
    if (*step.what) text += fmt::format(" [{}]", step.what);
    return text;
}

// Every press waits for this, and every movement step needs it before it counts as done: alive, on
// the ground, not rolling and not mid-step.
bool standing(const Game& game) {
    return game.life == LifeState::Alive && game.hero.on_ground && !game.hero.rolling &&
           game.hero.step_dir == Facing::None;
}

// False when nothing is selected, for example with an empty satchel.
bool selected_is(const Game& game, Item item) {
    const auto index = selected(game);
    return index && game.satchel[*index] == item;
}

// Progress through one step, kept apart from the Game so a look-ahead can copy it.
struct StepState {
    // Counts every tick of the step, including ticks spent held back or down.
    int ticks = 0;         // ticks spent in the step
    bool pressed = false;  // Jump/Use: the press has been made
    // Makes rotate presses alternate with a released tick, so each press registers separately.
    bool rotated = false;  // Select: a rotate press went out on the last tick
};

enum class Progress : uint8_t { Going, Done };

// Walking: one axis after the other. A step always runs to its grid line, so
// the direction is let go as soon as the step under way ends on the target.
Actions walk_actions(const Game& game, const Step& step) {
    // Nothing is pressed while airborne or rolling. Pass 0 takes the x axis when x comes first,
    // and an axis already within 1e-4 of its target is skipped. For example, with the hero at x 1
    // and the target at 2, Right is held until the step under way has step_dir Right and
    // step_target.x 2; the key is then released, so the hero stops on the line instead of stepping
    // past it.
    Actions actions;
    if (!game.hero.on_ground || game.hero.rolling) return actions;
    const bool x_first = step.order == Order::XFirst;
    for (int pass = 0; pass < 2; ++pass) {
        const bool along_x = (pass == 0) == x_first;
        const float here = along_x ? game.hero.pos.x : game.hero.pos.z;
        const float there = along_x ? step.x : step.z;
        if (std::fabs(here - there) < 1e-4f) continue;
        const Facing dir = along_x ? (there > here ? Facing::Right : Facing::Left)
                                   : (there > here ? Facing::Front : Facing::Back);
        const float target = along_x ? game.hero.step_target.x : game.hero.step_target.z;
        if (game.hero.step_dir == dir && std::fabs(target - there) < 1e-4f) return actions;
        actions.direction = dir;
        return actions;
    }
    return actions;
}

// Height is ignored; only the grid position is compared.
bool at_walk_target(const Game& game, const Step& step) {
    return std::fabs(game.hero.pos.x - step.x) < 1e-4f &&
           std::fabs(game.hero.pos.z - step.z) < 1e-4f;
}

// The actions of this tick for the step, before the tick runs.
Actions step_actions(const Game& game, const Step& step, StepState& state) {
    // Called before the tick; it may update `state` (pressed, rotated), which step_progress reads
    // after the tick.
    Actions actions;
    switch (step.op) {
        case Op::Walk:
            return walk_actions(game, step);
        case Op::Exit:
            // The key is let go once the target scene is reached, so the hero does not walk on
            // through it.
            if (game.room != step.room) actions.direction = step.dir;
            return actions;
        case Op::Jump:
            // Jump is pressed only once, and only from a standing hero. Direction and hold go out
            // on the same tick.
            if (!state.pressed && standing(game)) {
                actions.jump_pressed = true;
                actions.jump_held = true;
                actions.direction = step.dir;
                state.pressed = true;
            }
            return actions;
        case Op::Select:
        case Op::Use:
            if (state.rotated) {
                state.rotated = false;  // let go of the key for a tick between presses
                return actions;
            }
            // If the satchel holds objects but never `item`, this keeps rotating until the step's
            // budget runs out. With an empty satchel it falls through to the use press.
            if ((step.op == Op::Select || step.select_first) && !selected_is(game, step.item) &&
                !game.satchel.empty()) {
                actions.rotate_pressed = true;
                state.rotated = true;
                return actions;
            }
            // Select never reaches here with a press. Use presses once, as soon as the object is
            // in front and the hero stands.
            if (step.op == Op::Use && !state.pressed && standing(game)) {
                actions.use_pressed = true;
                state.pressed = true;
            }
            return actions;
        case Op::Wait:
        case Op::WaitUntil:
        case Op::Check:
            return actions;
    }
    return actions;
}

// Whether the step has ended, after the tick ran.
Progress step_progress(const Game& game, const Step& step, const StepState& state) {
    // Called after each tick of the real game or of a look-ahead copy, with `state.ticks` already
    // counting that tick.
    switch (step.op) {
        case Op::Walk:
            return at_walk_target(game, step) && standing(game) ? Progress::Done : Progress::Going;
        case Op::Exit:
            return game.room == step.room && standing(game) ? Progress::Done : Progress::Going;
        case Op::Jump:
            // The press tick alone gives ticks 1, so at least one more tick must pass before a
            // standing hero ends the jump.
            return state.pressed && state.ticks >= 2 && standing(game) ? Progress::Done
                                                                       : Progress::Going;
        case Op::Select:
            return selected_is(game, step.item) ? Progress::Done : Progress::Going;
        case Op::Use:
            // Done on the tick the use press went out. Its result is judged right after by
            // expectation_broken.
            return state.pressed && !state.rotated ? Progress::Done : Progress::Going;
        case Op::Wait:
            // The loop always ticks once before it checks, so wait(0) still plays one tick.
            return state.ticks >= step.ticks ? Progress::Done : Progress::Going;
        case Op::WaitUntil:
            return step.until(game) ? Progress::Done : Progress::Going;
        case Op::Check:
            // run_route never ticks a Check, and the look-ahead skips over it, so this only
            // confirms it.
            return Progress::Done;
    }
    return Progress::Going;
}

// Returns the failure text, or nothing when the step's expectation holds. It runs once, after the
// step has ended.
std::optional<std::string> expectation_broken(const Game& game, const Step& step) {
    switch (step.expect) {
        case Expect::Nothing:
            return std::nullopt;
        case Expect::Carries:
            if (satchel_has(game, step.item)) return std::nullopt;
            return fmt::format("expected to carry {}", item_variant(step.item));
        case Expect::Lacks:
            if (!satchel_has(game, step.item)) return std::nullopt;
            return fmt::format("expected {} to have left the satchel", item_variant(step.item));
        case Expect::Swapped:
            if (satchel_has(game, step.other) && !satchel_has(game, step.item)) return std::nullopt;
            return fmt::format("expected {} in exchange for {}", item_variant(step.other),
                               item_variant(step.item));
        case Expect::InScene:
            if (game.room == step.room) return std::nullopt;
            return fmt::format("expected to be in scene {}", step.room);
        case Expect::DuelRunning:
            if (duel_running(game.boss.phase)) return std::nullopt;
            return std::string("expected the duel to have begun");
        case Expect::Rings:
            if (game.boss.rings == step.rings) return std::nullopt;
            return fmt::format("expected {} rings of the bell", step.rings);
        case Expect::Solved:
            if (story_flag(game, step.puzzle)) return std::nullopt;
            return fmt::format("expected puzzle {} to be solved", static_cast<int>(step.puzzle));
        case Expect::CoinTaken:
            // The first coin lying in the current scene is the one reported.
            for (const Coin& coin : game.coins)
                if (coin.room == game.room)
                    return fmt::format("the coin of scene {} at ({}, {}, {}) is still there",
                                       coin.room, coin.pos.x, coin.pos.y, coin.pos.z);
            return std::nullopt;
        case Expect::Finished:
            if (game.finished) return std::nullopt;
            return std::string("expected the game to be finished");
    }
    return std::nullopt;
}

const char* cause_name(DeathCause cause) {
    switch (cause) {
        case DeathCause::Fall:
            return "Fall";
        case DeathCause::Drown:
            return "Drown";
        case DeathCause::Creature:
            return "Creature";
        case DeathCause::Flame:
            return "Flame";
        case DeathCause::Zap:
            return "Zap";
    }
    return "?";
}

// Plays the steps from `first` (already under way with `state`) to `last` on a
// copy of the game, and a little after. Returns how a shell would be lost, or
// nothing when the way is safe.
std::optional<std::string> loss_ahead(const Game& game, std::span<const Step> route,
                                      std::size_t first, std::size_t last, const StepState& state,
                                      uint64_t& ticks_played) {
    // Works on a copy, so the real game and the caller's step state are untouched; `state` carries
    // over how far the current step has got.
    Game copy = game;
    std::size_t index = first;
    StepState copy_state = state;
    // Stays -1 while steps remain, then counts the settle ticks after the last one.
    int after_done = -1;
    for (int t = 0; t < look_ahead_cap; ++t) {
        const Actions actions =
            after_done >= 0 ? Actions{} : step_actions(copy, route[index], copy_state);
        // A change in the falls counter is how a lost shell is detected, on both the copy and the
        // real game.
        const uint32_t falls = copy.falls;
        tick(copy, actions);
        // Drains cues as run_route does, so the copy ticks from the same state the real game
        // would.
        copy.cues.clear();
        ++copy_state.ticks;
        // Added up across all look-aheads into RouteResult::looked_ahead.
        ++ticks_played;
        if (copy.falls != falls)
            return fmt::format("{} in scene {} at ({:.2f}, {:.2f}, {:.2f}) {} ticks ahead",
                               cause_name(copy.down_cause), copy.room, copy.hero.pos.x,
                               copy.hero.pos.y, copy.hero.pos.z, t + 1);
        if (after_done < 0) {
            // Moves on while steps end on the same tick. Check steps end at once and are stepped
            // over; any other new step gets at least one tick first.
            while (step_progress(copy, route[index], copy_state) == Progress::Done) {
                if (index == last) {
                    after_done = 0;
                    break;
                }
                ++index;
                copy_state = {};
                if (route[index].op == Op::Check) continue;
                break;
            }
        }
        // Set to 0 on the tick the last step ends, this returns once 60 further ticks have passed
        // with no fall.
        if (after_done >= 0 && ++after_done > settle_ticks) return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

// Shows at most the first three satchel entries. Story flags are printed in hex.
std::string describe_hero(const Game& game) {
    return fmt::format(
        "scene {} \"{}\" at ({:.4f}, {:.4f}, {:.4f}), on_ground {}, rolling {}, step {}, "
        "satchel [{}{}{}], story flags {:#x}, clock {:.3f}, message \"{}\"",
        game.room, room_name(game.room), game.hero.pos.x, game.hero.pos.y, game.hero.pos.z,
        game.hero.on_ground, game.hero.rolling, facing_name(game.hero.step_dir),
        game.satchel.size() > 0 ? item_variant(game.satchel[0]) : "",
        game.satchel.size() > 1 ? fmt::format(" {}", item_variant(game.satchel[1])) : "",
        game.satchel.size() > 2 ? fmt::format(" {}", item_variant(game.satchel[2])) : "",
        game.story_flags, game.clock, game.message);
}

RouteResult run_route(Game& game, std::span<const Step> route, const TickObserver& observer) {
    RouteResult result;
    // Any value enables tracing, even an empty one.
    const bool trace = std::getenv("PELKO_ROUTE_TRACE") != nullptr;  // a step-by-step log
    // Steps already proven safe by an earlier committed look-ahead do not look ahead again. This
    // keeps a covered visit (walk in, use, walk out) running as one timed whole.
    std::size_t covered_until = 0;  // steps before this were covered by a look-ahead that went
    for (std::size_t index = 0; index < route.size(); ++index) {
        const Step& step = route[index];
        const int budget = step.budget > 0 ? step.budget : default_budget;
        // Only movement steps are guarded; a use or a wait starts at once.
        const bool watches = step.look_ahead && index >= covered_until &&
                             (step.op == Op::Walk || step.op == Op::Exit || step.op == Op::Jump);
        // `last` is clamped to the final step, so a cover that runs past the end stays in range.
        const std::size_t last = std::min(index + step.cover, route.size() - 1);
        StepState state;
        // Steps that do not watch commit immediately.
        bool committed = !watches;
        std::string held_back;  // why the look-ahead last held the hero back
        // The failure text ends with the last hold-back reason, if any, so a step stuck by its
        // budget shows why it never moved.
        auto fail = [&](const std::string& why) {
            result.failure = fmt::format("step {} ({}) {}: {}{}", index, describe_step(step), why,
                                         describe_hero(game),
                                         held_back.empty() ? "" : "; held back: " + held_back);
        };

        // A Check plays no tick and is judged on the state as it stands.
        Progress progress = step.op == Op::Check ? Progress::Done : Progress::Going;
        while (progress == Progress::Going) {
            // Checked before each tick, so a step plays at most `budget` ticks.
            if (state.ticks >= budget) {
                fail(fmt::format("stuck after {} ticks", state.ticks));
                return result;
            }
            Actions actions;
            if (game.life != LifeState::Alive) {
                // Down or rising: nothing a player presses matters; wait for control.
            } else if (!committed && (held_back.empty() || state.ticks % recheck_ticks == 0)) {
                if (auto loss = loss_ahead(game, route, index, last, state, result.looked_ahead)) {
                    held_back = *loss;
                } else {
                    committed = true;
                    // Everything up to `last` is now covered by this proven span.
                    covered_until = last + 1;
                    held_back.clear();
                }
            }
            // While held back, empty actions go out, so the hero stands and the world keeps moving
            // until a safe moment comes.
            if (game.life == LifeState::Alive && committed)
                actions = step_actions(game, step, state);

            // Kept for the observer and for detecting a fall or a scene change on this tick.
            const Game before = game;
            tick(game, actions);
            game.cues.clear();  // the shell drains them every frame
            ++state.ticks;
            ++result.ticks;
            if (observer) observer(before, actions, game);
            // Any lost shell ends the route at once, even though the game itself could go on.
            if (game.falls != before.falls) {
                const std::string fall =
                    fmt::format("step {} ({}): {} in scene {} at ({:.2f}, {:.2f}, {:.2f})", index,
                                describe_step(step), cause_name(game.down_cause), game.room,
                                game.hero.pos.x, game.hero.pos.y, game.hero.pos.z);
                result.falls.push_back(fall);
                // The route needs no lost shell: going on from a checkpoint would only
                // blur where it went wrong.
                fail("lost a shell: " + fall);
                return result;
            }
            // Only a change to some other scene while alive fails here; a respawn elsewhere is
            // already caught as a fall above.
            if (step.op == Op::Exit && game.room != before.room && game.room != step.room &&
                game.life == LifeState::Alive) {
                fail(fmt::format("arrived in scene {} instead", game.room));
                return result;
            }
            // While down or rising, progress stays Going and the budget keeps counting.
            if (game.life == LifeState::Alive) progress = step_progress(game, step, state);
        }
        if (auto broken = expectation_broken(game, step)) {
            fail(*broken);
            return result;
        }
        // Recorded only after the step's expectation has passed.
        result.steps_done = index + 1;
        if (trace)
            std::printf("%4zu %-50s t=%-7llu %s\n", index, describe_step(step).c_str(),
                        static_cast<unsigned long long>(result.ticks), describe_hero(game).c_str());
    }
    // Reached only when every step ended and met its expectation.
    result.completed = true;
    return result;
}

}  // namespace pelko::campaign
