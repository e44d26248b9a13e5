// SPDX-License-Identifier: MIT
// The previews of the storm coast and the belfry duel.
#include "diagnostics/duel_previews.hpp"

#include <array>
#include <cmath>
#include <ostream>

#include "diagnostics/modes.hpp"
#include "diagnostics/self_test.hpp"
#include "draw/frame_memory.hpp"
#include "draw/play_frame.hpp"
#include "sim/start_states.hpp"

namespace pelko {

namespace {

constexpr int boss_tick_limit = 14400;  // two minutes of play
constexpr int ticks_per_frame = 10;
constexpr int weather_frames = 132;  // one whole storm cycle of 11 s at 12 frames a second

// Where the script stands in each round to bait the bolt: the rune for the rings so far.
constexpr std::array<std::array<float, 2>, 3> bait_spots{
    {{4.5f, 5.5f}, {13.5f, 7.5f}, {7.0f, 2.5f}}};
constexpr float bell_x = 9.0f;
constexpr float bell_z = 5.5f;
constexpr float close_enough = 0.1f;  // world units from a spot
constexpr float dodge_offset = 1.5f;  // how far in front of the target to wait out the bolt
constexpr float wave_lead = 1.3f;     // jump when the wave front is this close behind the hero

constexpr std::array<const char*, 9> phase_names{"Dormant", "Seek",    "Aim",    "Strike", "Wave",
                                                 "Open",    "Stagger", "Vanish", "Done"};
static_assert(phase_names.size() == static_cast<std::size_t>(BossPhase::Done) + 1);

std::string phase_text(BossPhase phase) {
    const auto index = static_cast<std::size_t>(phase);
    return index < phase_names.size() ? phase_names[index] : std::to_string(index);
}

// "artifacts/boss/frame-0042.bmp" from ("artifacts/boss/frame-", 42, 4).
std::string numbered(const std::string& prefix, int n, std::size_t digits) {
    std::string number = std::to_string(n);
    if (number.size() < digits) number.insert(0, digits - number.size(), '0');
    return prefix + number + ".bmp";
}

bool settled(const Game& game) {
    return game.life == LifeState::Alive && game.hero.on_ground && !game.hero.rolling &&
           game.hero.step_dir == Facing::None;
}

// One axis at a time, x first; standing once within reach of the spot.
Actions go_to(const Game& game, float x, float z, bool use_on_arrival) {
    Actions actions;
    if (std::fabs(game.hero.pos.x - x) > close_enough) {
        actions.direction = x > game.hero.pos.x ? Facing::Right : Facing::Left;
    } else if (std::fabs(game.hero.pos.z - z) > close_enough) {
        actions.direction = z > game.hero.pos.z ? Facing::Front : Facing::Back;
    } else {
        actions.use_pressed = use_on_arrival;
    }
    return actions;
}

// Composes the play frame into `fb` (help and pause off) and saves it.
PreviewFrameWriter compose_and_save(Framebuffer& fb, FrameMemory& memory) {
    return [&fb, &memory](const Game& game, const std::string& path) {
        draw_play_frame(fb, memory, game);
        return save_bmp(fb, path);
    };
}

}  // namespace

std::string boss_text(const Boss& boss) {
    return "Boss { phase: " + phase_text(boss.phase) + ", ticks: " + std::to_string(boss.ticks) +
           ", rings: " + std::to_string(boss.rings) +
           ", target: " + self_test::pos_text(boss.target) + " }";
}

Actions duel_script_actions(const Game& game) {
    const Boss& boss = game.boss;
    switch (boss.phase) {
        case BossPhase::Seek: {
            const auto& spot = bait_spots[std::min<std::size_t>(boss.rings, bait_spots.size() - 1)];
            return go_to(game, spot[0], spot[1], false);
        }
        case BossPhase::Aim:
            return go_to(game, boss.target.x, boss.target.z + dodge_offset, false);
        case BossPhase::Wave: {
            if (!settled(game)) return {};
            const float lead = game.hero.pos.z - static_cast<float>(boss.ticks) / 36.0f;
            return Actions{.jump_pressed = lead > 0.0f && lead < wave_lead};
        }
        case BossPhase::Open:
            return go_to(game, bell_x, bell_z, true);
        default:
            return {};
    }
}

Status rehearse_boss_duel(Game& game, const DuelFrameSink& sink, int tick_limit) {
    for (int i = 0; i < tick_limit; ++i) {
        tick(game, duel_script_actions(game));
        if (game.life != LifeState::Alive) {
            return "Boss rehearsal hit at " + self_test::pos_text(game.hero.pos) + ", phase " +
                   phase_text(game.boss.phase) + ", tick " + std::to_string(game.boss.ticks);
        }
        if (i % ticks_per_frame == 0) {
            if (auto failed = sink(game, i / ticks_per_frame)) return failed;
        }
        if (game.finished) return success();
    }
    return "Boss rehearsal timed out: " + boss_text(game.boss) + " at " +
           self_test::pos_text(game.hero.pos);
}

Status weather_preview(std::ostream& out, const PreviewFrameWriter& write) {
    for (const RoomId room : {RoomId{26}, RoomId{27}}) {
        Game game;
        warp_to_room(game, room);
        game.message_timer = 0.0f;
        game.clock = 0.0f;
        // On the high ledge, beside the strike.
        if (room == 27) game.hero.pos = {11.5f, 3.6f, side_on_z};
        const std::string prefix = "artifacts/weather/room-" + std::to_string(room + 1) + "-";
        for (int n = 0; n < weather_frames; ++n) {
            game.clock = static_cast<float>(n) / 12.0f;
            if (auto failed = write(game, numbered(prefix, n, 3))) return failed;
        }
    }
    out << "Wrote cove rain and a complete 3-3-5 lightning cycle to artifacts/weather.\n";
    return success();
}

Status boss_preview(std::ostream& out, const PreviewFrameWriter& write) {
    Game game = boss_demo_state();
    const DuelFrameSink sink = [&write](const Game& now, int frame) {
        return write(now, numbered("artifacts/boss/frame-", frame, 4));
    };
    if (auto failed = rehearse_boss_duel(game, sink, boss_tick_limit)) return failed;
    out << "Boss beaten with real movement: three dodges, jumps and bell rings; no falls. Frames "
           "in artifacts/boss.\n";
    return success();
}

Status run_weather_preview(std::ostream& out) {
    Framebuffer fb;
    FrameMemory memory;
    return weather_preview(out, compose_and_save(fb, memory));
}

Status run_boss_preview(std::ostream& out) {
    Framebuffer fb;
    FrameMemory memory;
    return boss_preview(out, compose_and_save(fb, memory));
}

}  // namespace pelko
