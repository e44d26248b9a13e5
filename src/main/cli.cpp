// SPDX-License-Identifier: MIT
#include "main/cli.hpp"

#include "diagnostics/modes.hpp"
#include "draw/play_frame.hpp"
#include "music/wav.hpp"
#include "sim/start_states.hpp"

namespace pelko {

namespace {

// Help writes these in array order, so the boss options line comes before the title and key list.
constexpr std::string_view help_pieces[] = {
    "--boss-demo starts the belfry duel; --boss-preview records a real-input victory.\n",
    "Pelko: Marrowind\n"
    "Arrows/WASD move; Space jumps; Enter takes/uses/drops; Tab rotates.\n"
    "H help; F1 map; F2 pixel sync (default on); F3 story; P pause; M mute; -/+ music volume; "
    "R reset; Esc quit.\n"
    "--snapshot [file.bmp] --room 0..29 --occlusion --lifo --smooth --smoke-test\n"
    "--self-test exercises the opening chapter.\n"
    "--campaign-preview exports all 30 scenes; --motion-preview exports animation frames.\n",
    "--title-preview --hoist-preview --death-preview --weather-preview\n"
    "--ending-demo plays the rescue and credits; --ending-preview exports frames.\n"
    "--ending-smoke-test checks ending controls through SDL.\n",
};

constexpr std::string_view developer_refusal =
    "developer mode is a build-time feature of Pelko - Marrowind, not a command-line option; "
    "start a developer build with: cmake -B build-dev -DPELKO_DEVELOPER=ON && "
    "cmake --build build-dev && ./build-dev/pelko";

constexpr std::string_view room_error = "--room must be 0..29";

// Every frame memory starts here, so the pixel sync choice (off only with --smooth) reaches both
// the snapshot and the windowed run.
FrameMemory start_frame_memory(const Decision& decision) {
    FrameMemory memory;
    memory.set_pixel_sync(decision.pixel_sync);
    return memory;
}

Status write_snapshot(const Decision& decision, std::ostream& out) {
    Game game = start_game(decision);
    auto framebuffer = std::make_unique<Framebuffer>();
    FrameMemory memory = start_frame_memory(decision);
    game.message_timer = 0.0f;  // no message box
    // With --occlusion the hero is moved to a fixed spot before the one frame is drawn.
    if (decision.occlusion) game.hero.pos = {4.0f, 0.0f, 7.7f};
    draw_play_frame(*framebuffer, memory, game);
    // A failed save returns before the "Wrote" line, so that line only follows a written file.
    if (Status error = save_bmp(*framebuffer, decision.path)) return error;
    out << "Wrote " << decision.path << "\n";
    out.flush();
    return success();
}

}  // namespace

Game start_game(const Decision& decision) {
    Game game;
    // decide leaves at most one start state; lifo and then the warp are applied on top of it.
    if (decision.start == StartState::BossDemo) game = boss_demo_state();
    if (decision.start == StartState::EndingDemo) game = ending_demo_state();
    game.lifo = decision.lifo;
    if (decision.room) warp_to_room(game, *decision.room);
    return game;
}

CascadeOutcome run_cascade(std::span<const std::string> args, std::ostream& out) {
    // Every mode but Windowed returns its Status from inside the switch; Windowed breaks out to
    // build the start.
    const Decision decision = decide(args);
    switch (decision.mode) {
        case Mode::DeveloperRefusal:
            return Status(std::string(developer_refusal));
        case Mode::Help:
            for (std::string_view piece : help_pieces) out << piece;
            out.flush();
            return success();
        case Mode::MusicPreview:
            return write_music_wav(decision.path);
        case Mode::BossPreview:
            return run_boss_preview(out);
        case Mode::SnorkelPreview: {
            // The snorkel preview alone starts from the decided start game, so --boss-demo changes
            // what it plays.
            Game game = start_game(decision);
            return run_snorkel_preview(game, out);
        }
        case Mode::EndingPreview:
            return run_ending_preview(out);
        case Mode::CampaignPreview:
            return run_campaign_preview(decision.pixel_sync, out);
        case Mode::MotionPreview:
            return run_motion_preview(decision.pixel_sync, out);
        case Mode::DeathPreview:
            return run_death_preview(decision.pixel_sync, out);
        case Mode::HoistPreview:
            return run_hoist_preview(out);
        case Mode::WeatherPreview:
            return run_weather_preview(out);
        case Mode::RoomRefusal:
            return Status(std::string(room_error));
        case Mode::SelfTest:
            return run_self_test(out);
        case Mode::TitlePreview:
            // The framebuffer lives on the heap only until this statement ends.
            return run_title_preview(*std::make_unique<Framebuffer>(), out);
        case Mode::Snapshot:
            return write_snapshot(decision, out);
        case Mode::Windowed:
            break;
    }
    // The start game, a new heap framebuffer and the frame memory are handed to the caller inside
    // the variant.
    return WindowedStart{decision.options, start_game(decision), std::make_unique<Framebuffer>(),
                         start_frame_memory(decision)};
}

int run_program(std::span<const std::string> args, std::ostream& out, std::ostream& err,
                const std::function<Status(WindowedStart&)>& windowed) {
    // Every unknown option is warned of first; the warnings never stop the run.
    for (const std::string& unknown : unknown_options(args)) err << unknown_option_warning(unknown);
    CascadeOutcome outcome = run_cascade(args, out);
    Status status;
    // The callback's Status stands in for the cascade's when the window is to open.
    if (auto* start = std::get_if<WindowedStart>(&outcome)) {
        status = windowed(*start);
    } else {
        status = std::get<Status>(outcome);
    }
    // out is flushed before any error goes to err, so normal output comes first.
    out.flush();
    // A Status that tests true carries an error text, reported quoted after "Error: " with exit
    // status 1.
    if (status) {
        err << error_report(*status);
        return 1;
    }
    return 0;
}

}  // namespace pelko
