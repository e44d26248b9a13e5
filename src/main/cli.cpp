#include "main/cli.hpp"

#include <algorithm>
#include <charconv>
#include <limits>

#include <fmt/format.h>

#include "diagnostics/modes.hpp"
#include "draw/play_frame.hpp"
#include "music/wav.hpp"
#include "sim/start_states.hpp"

namespace pelko {

namespace {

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

// Options are whole arguments, matched exactly, wherever they stand: the
// program path is one of them too.
struct Arguments {
    std::span<const std::string> all;

    std::optional<std::size_t> find(std::string_view option) const {
        for (std::size_t i = 0; i < all.size(); ++i) {
            if (all[i] == option) return i;
        }
        return std::nullopt;
    }
    bool has(std::string_view option) const { return find(option).has_value(); }
    // The argument right after the first occurrence of the option.
    std::optional<std::string_view> value(std::string_view option) const {
        const auto at = find(option);
        if (!at || *at + 1 >= all.size()) return std::nullopt;
        return std::string_view(all[*at + 1]);
    }
};

}  // namespace

std::optional<RoomId> parse_room(std::string_view text) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (value >= room_count) return std::nullopt;
    return value;
}

std::string quoted_form(std::string_view text) {
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // Decode one UTF-8 sequence so that C1 control characters are found too.
        uint32_t code = byte;
        std::size_t length = 1;
        if (byte >= 0xC2 && byte <= 0xDF && i + 1 < text.size() &&
            (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80) {
            code = ((byte & 0x1Fu) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3Fu);
            length = 2;
        }
        switch (code) {
            case '\\':
                out += "\\\\";
                break;
            case '"':
                out += "\\\"";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\n':
                out += "\\n";
                break;
            default:
                if (code < 0x20 || code == 0x7F || (code >= 0x80 && code <= 0x9F)) {
                    out += fmt::format("\\u{{{:x}}}", code);
                } else {
                    out.append(text.substr(i, length));
                }
        }
        i += length;
    }
    out += '"';
    return out;
}

std::string error_report(std::string_view text) {
    return "Error: " + quoted_form(text) + "\n";
}

CascadeOutcome run_cascade(std::span<const std::string> all, std::ostream& out) {
    const Arguments args{all};  // 1

    if (args.has("developer") || args.has("--developer")) {  // 2
        return Status(std::string(developer_refusal));
    }

    const bool ending_smoke_test = args.has("--ending-smoke-test");  // 3
    const bool gamepad_smoke_test = args.has("--gamepad-smoke-test");

    if (args.has("--help")) {  // 4
        for (std::string_view piece : help_pieces) out << piece;
        out.flush();
        return success();
    }

    if (args.has("--music-preview")) {  // 5
        const auto path = args.value("--music-preview");
        return write_music_wav(path ? std::string(*path) : "artifacts/music-preview.wav");
    }

    Game game;  // 6

    if (args.has("--boss-preview")) return run_boss_preview(out);                    // 7
    if (args.has("--boss-demo")) game = boss_demo_state();                           // 8
    if (args.has("--snorkel-preview")) return run_snorkel_preview(game, out);        // 9
    if (args.has("--ending-preview")) return run_ending_preview(out);                // 10
    if (ending_smoke_test || args.has("--ending-demo")) game = ending_demo_state();  // 11

    const bool pixel_sync = !args.has("--smooth");
    if (args.has("--campaign-preview")) return run_campaign_preview(pixel_sync, out);  // 12
    if (args.has("--motion-preview")) return run_motion_preview(pixel_sync, out);
    if (args.has("--death-preview")) return run_death_preview(pixel_sync, out);
    if (args.has("--hoist-preview")) return run_hoist_preview(out);  // 13
    if (args.has("--weather-preview")) return run_weather_preview(out);

    game.lifo = args.has("--lifo");  // 14

    if (args.has("--room")) {  // 15
        const auto value = args.value("--room");
        const auto room = value ? parse_room(*value) : std::nullopt;
        if (!room) return Status(std::string(room_error));
        warp_to_room(game, *room);
    }

    if (args.has("--self-test")) return run_self_test(out);  // 16

    auto framebuffer = std::make_unique<Framebuffer>();  // 17
    framebuffer->set_pixel_sync(pixel_sync);

    if (args.has("--title-preview")) return run_title_preview(*framebuffer, out);  // 18

    if (args.has("--snapshot")) {  // 19
        std::string path = "artifacts/orchard.bmp";
        if (const auto value = args.value("--snapshot")) {
            if (value->size() < 2 || !value->starts_with("--")) path = std::string(*value);
        }
        game.message_timer = 0.0f;
        if (args.has("--occlusion")) game.pos = {4.0f, 0.0f, 7.7f};
        draw_play_frame(*framebuffer, game, false, false);
        if (Status error = save_bmp(*framebuffer, path)) return error;
        out << "Wrote " << path << "\n";
        out.flush();
        return success();
    }

    Options options{
        .smoke_test = args.has("--smoke-test"),
        .gamepad_smoke_test = gamepad_smoke_test,
        .ending_smoke_test = ending_smoke_test,
        .show_title = !(args.has("--boss-demo") || args.has("--room") || game.finished),
    };
    return WindowedStart{options, std::move(game), std::move(framebuffer)};  // 20
}

}  // namespace pelko
