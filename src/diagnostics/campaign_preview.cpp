// SPDX-License-Identifier: MIT
// The campaign preview: every scene as a fresh arrival, the repaired crossing,
// the world map over a fully travelled valley and the three journal pages,
// written under artifacts/campaign.
#include <string>

#include "diagnostics/modes.hpp"
#include "draw/frame_memory.hpp"
#include "draw/overlays.hpp"
#include "draw/play_frame.hpp"
#include "sim/start_states.hpp"

namespace pelko {

namespace {
constexpr const char* folder = "artifacts/campaign";
constexpr uint32_t every_scene = (1u << room_count) - 1;
constexpr float preview_clock = 2.0f;  // seconds: creatures and props mid-stride

std::string path_of(const std::string& name) {
    return std::string(folder) + "/" + name;
}

Status compose_and_save(Framebuffer& fb, FrameMemory& memory, const Game& game,
                        const std::string& name) {
    draw_play_frame(fb, memory, game);
    return save_bmp(fb, path_of(name));
}

// "scene-07.bmp": the scene counted from 1, two digits.
std::string scene_file(RoomId room) {
    const RoomId n = room + 1;
    return "scene-" + std::string(1, static_cast<char>('0' + n / 10 % 10)) +
           static_cast<char>('0' + n % 10) + ".bmp";
}
}  // namespace

Status run_campaign_preview(bool pixel_sync, std::ostream& out) {
    Framebuffer fb;
    FrameMemory memory;
    memory.set_pixel_sync(pixel_sync);

    for (RoomId room = 0; room < room_count; ++room) {
        Game game;
        warp_to_room(game, room);
        game.message_timer = 0.0f;
        game.clock = preview_clock;
        // Under water the hero wears the snorkel; the checkpoint stays where the warp left it.
        if (is_underwater(room)) game.satchel.push_back(Item::Snorkel);
        if (auto failed = compose_and_save(fb, memory, game, scene_file(room))) return failed;
        if (room == crossing_room) {
            // The plank laid, without the puzzle's story flag: only the crossing changes.
            game.bridge_mended = true;
            if (auto failed = compose_and_save(fb, memory, game, "crossing-repaired.bmp"))
                return failed;
        }
    }

    Game travelled;
    travelled.visited = every_scene;
    draw_play_frame(fb, memory, travelled);
    draw_world_map(fb, travelled);
    if (auto failed = save_bmp(fb, path_of("map.bmp"))) return failed;
    for (int chapter = 0; chapter < 3; ++chapter) {
        draw_play_frame(fb, memory, travelled);
        draw_journal(fb, travelled, chapter);
        if (auto failed = save_bmp(fb, path_of("story-" + std::to_string(chapter + 1) + ".bmp")))
            return failed;
    }

    out << "Wrote 30 scenes, repaired crossing, map and story journal to artifacts/campaign.\n";
    return success();
}

}  // namespace pelko
