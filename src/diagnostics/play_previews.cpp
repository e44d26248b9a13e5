// SPDX-License-Identifier: MIT
// The previews of the play frame: motion, death and checkpoint, the hoist ride
// and the snorkel. Each runs the real simulation and the real play frame on a
// game it stages itself and writes numbered BMP frames under artifacts/.
#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

#include "diagnostics/modes.hpp"
#include "diagnostics/self_test.hpp"
#include "draw/frame_memory.hpp"
#include "draw/play_frame.hpp"
#include "sim/hazards.hpp"
#include "sim/start_states.hpp"
#include "sprites/pose_sheet.hpp"

namespace pelko {

namespace {

// "artifacts/motion/frame-007.bmp" and the like, from a printf pattern.
template <class... Args>
std::string file_name(const char* pattern, Args... args) {
    // Formats into a fixed 128-byte buffer and keeps the length snprintf reports; a negative
    // result, which snprintf gives on an encoding error, becomes an empty name.
    std::array<char, 128> name{};
    const int n = std::snprintf(name.data(), name.size(), pattern, args...);
    return std::string(name.data(), static_cast<std::size_t>(n > 0 ? n : 0));
}

// Draws the play frame into the shared framebuffer and writes it out, so each saved file shows the
// game exactly as passed in.
Status compose_and_save(Framebuffer& fb, FrameMemory& memory, const Game& game,
                        const std::string& path) {
    draw_play_frame(fb, memory, game);
    return save_bmp(fb, path);
}

// No input at all: the hero stands and the simulation runs on.
constexpr Actions idle{};

Actions walk(Facing direction) {
    return Actions{.direction = direction};
}
Actions jump(Facing direction) {
    return Actions{.jump_pressed = true, .direction = direction};
}

}  // namespace

// ---- Motion ----

Status run_motion_preview(bool pixel_sync, std::ostream& out) {
    // One walk test: the scene, the hero's start position and the direction walked, jumped and
    // faced.
    struct Run {
        RoomId room;
        Pos start;
        Facing direction;
    };
    // Each of the four directions once, three in scene 0 and the back walk in scene 1.
    constexpr std::array<Run, 4> runs{{
        {0, {3.0f, 0.0f, 6.0f}, Facing::Right},
        {0, {7.0f, 0.0f, 6.0f}, Facing::Left},
        {0, {6.0f, 0.0f, 3.0f}, Facing::Front},
        {1, {4.5f, 0.0f, 5.0f}, Facing::Back},
    }};
    // One framebuffer serves every run, and each composed frame overwrites it.
    auto fb = std::make_unique<Framebuffer>();
    FrameMemory memory;
    memory.set_pixel_sync(pixel_sync);
    // The frame count runs on across the runs: 220 ticks saved every fourth gives 55 frames a run,
    // so 220 files numbered 000 to 219.
    int frame = 0;
    for (const Run& run : runs) {
        Game game;
        game.room = run.room;
        game.hero.pos = run.start;
        game.hero.facing = run.direction;
        game.message_timer = 0.0f;
        // Walk, stand, jump on the spot's direction, then walk on through the landing.
        for (int k = 0; k < 220; ++k) {
            // Ticks 0–39 walk, 40–59 stand, 60 jumps, 61–219 walk on through the landing.
            const Actions actions = k < 40    ? walk(run.direction)
                                    : k < 60  ? idle
                                    : k == 60 ? jump(run.direction)
                                              : walk(run.direction);
            tick(game, actions);
            // Saves only after ticks 0, 4, 8 and so on, each showing the state that tick produced.
            if (k % 4 != 0) continue;
            if (Status error = compose_and_save(
                    *fb, memory, game, file_name("artifacts/motion/frame-%03d.bmp", frame++))) {
                return error;
            }
        }
    }
    if (Status error = save_bmp(draw_pose_sheet(PoseSheet::Walk), "artifacts/walk-poses.bmp"))
        return error;
    if (Status error = save_bmp(draw_pose_sheet(PoseSheet::Tumble), "artifacts/tumble-poses.bmp"))
        return error;
    // Reports the running count, 220 with four runs.
    out << "Wrote " << frame << " real simulation frames and two directional pose sheets.\n";
    out.flush();
    return success();
}

// ---- Death and checkpoint ----

Status run_death_preview(bool pixel_sync, std::ostream& out) {
    // One death to stage: the still's name prefix, the scene, the cause and the shells left.
    struct Case {
        const char* name;
        RoomId room;
        DeathCause cause;
        uint32_t shells;
    };
    constexpr std::array<Case, 6> cases{{
        {"enemy", 10, DeathCause::Creature, 3},
        {"splash", 26, DeathCause::Fall, 3},
        {"splash-2d", 5, DeathCause::Fall, 3},
        {"splash-last-shell", 1, DeathCause::Fall, 1},
        {"air", 14, DeathCause::Drown, 3},
        {"last-shell", 21, DeathCause::Flame, 1},
    }};
    // The moments of every case worth a still: the hop, the card, the dissolve,
    // the respawn and the return of control.
    constexpr std::array<int, 7> stills{21, 84, 189, 357, 462, 672, 777};

    auto fb = std::make_unique<Framebuffer>();
    FrameMemory memory;
    memory.set_pixel_sync(pixel_sync);
    for (const Case& c : cases) {
        // Scene 12 is visited and holds the checkpoint the hero returns to.
        Game game;
        // Warping to scene 12 first sets its checkpoint; the scene is then changed directly, so
        // the hero dies elsewhere and returns there.
        warp_to_room(game, 12);
        game.room = c.room;
        // Falls start below the floor at y -1.7; the other causes start on it.
        game.hero.pos =
            c.cause == DeathCause::Fall ? Pos{9.0f, -1.7f, 6.0f} : Pos{8.5f, 0.0f, 6.0f};
        if (c.cause == DeathCause::Drown) game.air = 0.0f;
        game.shells = c.shells;
        kill(game, c.cause);

        // Runs to tick 777 when the death is final, else 588; stills later than that, here 672 and
        // 777, are then never written.
        const int last = game.down_final ? 777 : 588;
        for (int t = 0; t <= last; ++t) {
            // The file names this tick wants, up to one per kind of output.
            std::array<std::string, 3> names;
            std::size_t count = 0;
            if (std::string_view(c.name) == "enemy" && t % 4 == 0)
                names[count++] = file_name("artifacts/death/motion-%03d.bmp", t);
            if (c.cause == DeathCause::Fall && t % 7 == 0)
                names[count++] = file_name("artifacts/death/%s-motion-%03d.bmp", c.name, t);
            if (t == last || std::find(stills.begin(), stills.end(), t) != stills.end())
                names[count++] = file_name("artifacts/death/%s-%03d.bmp", c.name, t);
            // Draws once only when a file is due and writes the same image under every name; a
            // fall case at t 84 gets both its motion frame and its still.
            if (count > 0) draw_play_frame(*fb, memory, game);
            for (std::size_t i = 0; i < count; ++i) {
                if (Status error = save_bmp(*fb, names[i])) return error;
            }
            // Ticks after saving, so file t shows the state t ticks after kill.
            tick(game, idle);
        }
    }
    out << "Wrote death reactions, shell cards and checkpoint returns to artifacts/death.\n";
    out.flush();
    return success();
}

// ---- The hoist ride ----

Status run_hoist_preview(std::ostream& out) {
    Game game;
    warp_to_room(game, hoist_room);
    game.grace_timer = 100.0f;
    game.hero.pos.x = 4.5f;
    game.hero.pos.y = 1.2f;
    game.message_timer = 0.0f;
    game.clock = 1.2f;

    auto fb = std::make_unique<Framebuffer>();
    FrameMemory memory;
    // True when the hero is alive, grounded, not rolling and not mid-step, so the next stage
    // starts from rest.
    const auto settled = [&] {
        return game.life == LifeState::Alive && game.hero.on_ground && !game.hero.rolling &&
               game.hero.step_dir == Facing::None;
    };
    // Board the hoist at its low point, ride it up, then jump the two gaps to
    // the upper exit's ledge.
    int stage = 0;
    int idle_ticks = 0;
    for (int k = 0; k < 1440; ++k) {
        // Each tick starts from no input; only the jump and walk stages add any.
        Actions actions = idle;
        // Stages: 0 waits for clock 2.2, then three legs of jump (1, 5, 8) and settle (2, 6, 9); 3
        // and 7 walk right, 4 waits for clock 4.2, and 10 just counts idle ticks.
        switch (stage) {
            case 0:
                if (game.clock >= 2.2f) stage = 1;
                break;
            case 1:
            case 5:
            case 8:
                // The jump is pressed for a single tick before the next stage waits for the
                // landing.
                actions = jump(Facing::Right);
                ++stage;
                break;
            case 2:
            case 6:
            case 9:
                if (settled()) ++stage;
                break;
            case 3:
            case 7: {
                // Just short of the half-unit marks 7.5 and 11.5, so walking stops as the hero
                // reaches them.
                const float until = stage == 3 ? 7.49f : 11.49f;
                if (game.hero.pos.x < until) {
                    actions = walk(Facing::Right);
                } else if (settled()) {
                    ++stage;
                }
                break;
            }
            case 4:
                if (game.clock >= 4.2f) stage = 5;
                break;
            default:
                ++idle_ticks;
                break;
        }
        tick(game, actions);
        // Every eighth tick becomes a frame numbered k / 8, up to frame 179.
        if (k % 8 == 0) {
            if (Status error = compose_and_save(*fb, memory, game,
                                                file_name("artifacts/hoist/frame-%03d.bmp", k / 8)))
                return error;
        }
        if (stage == 10 && idle_ticks >= 90) {
            // After 90 idle ticks at stage 10, passes only if the hero stands at exactly y 3.6
            // with no falls counted.
            if (game.hero.pos.y == 3.6f && game.falls == 0) {
                out << "Recorded boarding, riding and both gap jumps to the upper cellar exit.\n";
                out.flush();
                return success();
            }
            return "Hoist climb missed its final ledge: " + self_test::pos_text(game.hero.pos);
        }
    }
    // Reached when the 1440 ticks run out before stage 10 has idled 90 ticks.
    return "Hoist climb stalled at stage " + std::to_string(stage) + ": " +
           self_test::pos_text(game.hero.pos);
}

// ---- Snorkel ----

Status run_snorkel_preview(const Game& start, std::ostream&) {
    if (Status error = save_bmp(draw_pose_sheet(PoseSheet::Snorkel), "artifacts/snorkel-poses.bmp"))
        return error;
    Game game = start;
    warp_to_room(game, 14);
    // Adds the snorkel only when the satchel has room.
    if (!game.satchel.full()) game.satchel.push_back(Item::Snorkel);
    game.hero.facing = Facing::Front;
    game.message_timer = 0.0f;
    auto fb = std::make_unique<Framebuffer>();
    FrameMemory memory;
    // A single still of the hero facing front, from a fresh framebuffer and frame memory.
    return compose_and_save(*fb, memory, game, "artifacts/snorkel-underwater.bmp");
}

}  // namespace pelko
