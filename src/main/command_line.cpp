// SPDX-License-Identifier: MIT
#include "main/command_line.hpp"

#include <algorithm>
#include <array>
#include <charconv>

namespace pelko {

namespace {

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

// Every option the program knows.
constexpr std::array<std::string_view, 24> known_options{
    "--help",
    "--developer",
    "--music-preview",
    "--boss-preview",
    "--boss-demo",
    "--snorkel-preview",
    "--ending-preview",
    "--ending-demo",
    "--campaign-preview",
    "--motion-preview",
    "--death-preview",
    "--hoist-preview",
    "--weather-preview",
    "--lifo",
    "--room",
    "--self-test",
    "--smooth",
    "--title-preview",
    "--snapshot",
    "--occlusion",
    "--smoke-test",
    "--gamepad-smoke-test",
    "--ending-smoke-test",
    "--fullscreen",
};

// Whether the snapshot takes this argument as its path: one of fewer than two
// characters always, a longer one unless it looks like an option.
bool snapshot_path(std::string_view value) {
    return value.size() < 2 || !value.starts_with("--");
}

Decision ended(Mode mode) {
    Decision decision;
    decision.mode = mode;
    return decision;
}

}  // namespace

Decision decide(std::span<const std::string> all) {
    const Arguments args{all};

    if (args.has("developer") || args.has("--developer")) return ended(Mode::DeveloperRefusal);

    const bool ending_smoke_test = args.has("--ending-smoke-test");
    const bool gamepad_smoke_test = args.has("--gamepad-smoke-test");

    if (args.has("--help")) return ended(Mode::Help);

    if (args.has("--music-preview")) {
        Decision decision = ended(Mode::MusicPreview);
        decision.path = std::string(args.value("--music-preview").value_or(default_music_path));
        return decision;
    }

    // From here on the decision carries what the start game and the framebuffer need.
    Decision decision;
    if (args.has("--boss-preview")) return ended(Mode::BossPreview);
    if (args.has("--boss-demo")) decision.start = StartState::BossDemo;
    if (args.has("--snorkel-preview")) {
        Decision snorkel = ended(Mode::SnorkelPreview);
        snorkel.start = decision.start;
        return snorkel;
    }
    if (args.has("--ending-preview")) return ended(Mode::EndingPreview);
    if (ending_smoke_test || args.has("--ending-demo")) decision.start = StartState::EndingDemo;

    const bool pixel_sync = !args.has("--smooth");
    for (const auto& [option, mode] : {std::pair{"--campaign-preview", Mode::CampaignPreview},
                                       std::pair{"--motion-preview", Mode::MotionPreview},
                                       std::pair{"--death-preview", Mode::DeathPreview}}) {
        if (args.has(option)) {
            Decision preview = ended(mode);
            preview.pixel_sync = pixel_sync;
            return preview;
        }
    }
    if (args.has("--hoist-preview")) return ended(Mode::HoistPreview);
    if (args.has("--weather-preview")) return ended(Mode::WeatherPreview);

    decision.lifo = args.has("--lifo");

    if (args.has("--room")) {
        const auto value = args.value("--room");
        decision.room = value ? parse_room(*value) : std::nullopt;
        if (!decision.room) return ended(Mode::RoomRefusal);
    }

    // The self-test builds its own game; only an invalid room stops it.
    if (args.has("--self-test")) return ended(Mode::SelfTest);

    decision.pixel_sync = pixel_sync;
    if (args.has("--title-preview")) {
        Decision title = ended(Mode::TitlePreview);
        title.pixel_sync = pixel_sync;
        return title;
    }

    if (args.has("--snapshot")) {
        decision.mode = Mode::Snapshot;
        decision.path = std::string(default_snapshot_path);
        // An argument of fewer than two characters is always a path; a longer one
        // is unless it looks like an option.
        if (const auto value = args.value("--snapshot")) {
            if (snapshot_path(*value)) decision.path = std::string(*value);
        }
        decision.occlusion = args.has("--occlusion");
        return decision;
    }

    decision.mode = Mode::Windowed;
    decision.options = Options{
        .smoke_test = args.has("--smoke-test"),
        .gamepad_smoke_test = gamepad_smoke_test,
        .ending_smoke_test = ending_smoke_test,
        // The ending demo is finished from the start: its run goes straight into the ending.
        .show_title = !(args.has("--boss-demo") || args.has("--room") ||
                        decision.start == StartState::EndingDemo),
        .fullscreen = args.has("--fullscreen"),
    };
    return decision;
}

std::vector<std::string> unknown_options(std::span<const std::string> all) {
    const Arguments args{all};
    // The arguments the options take as their values are no options themselves.
    std::vector<std::size_t> values;
    for (const std::string_view option : {"--room", "--music-preview", "--snapshot"}) {
        const auto at = args.find(option);
        if (!at || *at + 1 >= all.size()) continue;
        if (option == "--snapshot" && !snapshot_path(all[*at + 1])) continue;
        values.push_back(*at + 1);
    }
    std::vector<std::string> unknown;
    for (std::size_t i = 1; i < all.size(); ++i) {
        const std::string& argument = all[i];
        if (argument.size() < 2 || argument.front() != '-') continue;
        if (std::find(known_options.begin(), known_options.end(), argument) != known_options.end())
            continue;
        if (std::find(values.begin(), values.end(), i) != values.end()) continue;
        unknown.push_back(argument);
    }
    return unknown;
}

std::string unknown_option_warning(std::string_view argument) {
    return "Unknown option ignored: " + quoted_form(argument) + "\n";
}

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

namespace {

// The length of the well-formed UTF-8 sequence that starts at text[i], or 0
// when the byte there starts none.
std::size_t sequence_length(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) {
        return i + k < text.size() ? static_cast<unsigned char>(text[i + k]) : 0u;
    };
    const auto continuation = [&](std::size_t k, unsigned low = 0x80, unsigned high = 0xBF) {
        return byte(k) >= low && byte(k) <= high;
    };
    const unsigned lead = byte(0);
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return continuation(1) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        const unsigned low = lead == 0xE0 ? 0xA0 : 0x80;   // no overlong forms
        const unsigned high = lead == 0xED ? 0x9F : 0xBF;  // no surrogates
        return continuation(1, low, high) && continuation(2) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        const unsigned low = lead == 0xF0 ? 0x90 : 0x80;
        const unsigned high = lead == 0xF4 ? 0x8F : 0xBF;
        return continuation(1, low, high) && continuation(2) && continuation(3) ? 4 : 0;
    }
    return 0;
}

}  // namespace

std::string quoted_form(std::string_view text) {
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size();) {
        // One whole UTF-8 character at a time, so that the bytes inside one are
        // never taken for control characters; a byte that starts no well-formed
        // character stands for itself.
        std::size_t length = sequence_length(text, i);
        uint32_t code = static_cast<unsigned char>(text[i]);
        if (length == 0) {
            length = 1;
        } else if (length > 1) {
            code &= 0x7Fu >> length;  // the lead byte's bits of the character
            for (std::size_t k = 1; k < length; ++k) {
                code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3Fu);
            }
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
                    std::array<char, 8> hex{};
                    const auto written =
                        std::to_chars(hex.data(), hex.data() + hex.size(), code, 16);
                    out += "\\u{";
                    out.append(hex.data(), written.ptr);
                    out += '}';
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

}  // namespace pelko
