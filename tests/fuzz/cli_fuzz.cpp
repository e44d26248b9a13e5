// SPDX-License-Identifier: MIT
// Fuzz target for the command line: any argument list must give the decision
// that a plain reading of the option rules gives, and any text must come out of
// the quoted form intact and free of control characters. Nothing here writes a
// file: the decision is pure, and only it and the quoting are called.
//
// Input: the arguments, each ended by a zero byte (the last one need not be);
// the first is the program path, which counts as an argument like any other.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "main/command_line.hpp"

namespace pelko {
namespace {

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "cli_fuzz: %s\n", what);
    std::abort();
}

void check(bool holds, const char* what) {
    if (!holds) fail(what);
}

std::vector<std::string> split_arguments(const uint8_t* data, size_t size) {
    std::vector<std::string> args;
    std::string current;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            args.push_back(std::move(current));
            current.clear();
        } else {
            current += static_cast<char>(data[i]);
        }
    }
    if (!current.empty() || args.empty()) args.push_back(std::move(current));
    return args;
}

// The option rules read plainly, as a player's manual would put them.
struct Reading {
    const std::vector<std::string>& args;

    bool has(std::string_view option) const {
        for (const std::string& arg : args) {
            if (arg == option) return true;
        }
        return false;
    }
    std::optional<std::string> after_first(std::string_view option) const {
        for (size_t i = 0; i < args.size(); ++i) {
            if (args[i] == option) {
                if (i + 1 < args.size()) return args[i + 1];
                return std::nullopt;
            }
        }
        return std::nullopt;
    }
};

// A scene number: an optional single "+", then digits only, less than 30 however
// many leading zeros it has.
std::optional<RoomId> read_room(std::string text) {
    if (!text.empty() && text[0] == '+') text.erase(0, 1);
    if (text.empty()) return std::nullopt;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
    }
    const size_t first = text.find_first_not_of('0');
    if (first == std::string::npos) return 0;
    const std::string digits = text.substr(first);
    if (digits.size() > 2) return std::nullopt;
    const RoomId value = std::stoul(digits);
    if (value >= room_count) return std::nullopt;
    return value;
}

Decision expected_decision(const std::vector<std::string>& args) {
    const Reading r{args};
    Decision d;
    // Which modes end the run, first one wins.
    const bool room_given = r.has("--room");
    const auto room_value = r.after_first("--room");
    const std::optional<RoomId> room = room_value ? read_room(*room_value) : std::nullopt;
    if (r.has("developer") || r.has("--developer")) {
        d.mode = Mode::DeveloperRefusal;
    } else if (r.has("--help")) {
        d.mode = Mode::Help;
    } else if (r.has("--music-preview")) {
        d.mode = Mode::MusicPreview;
    } else if (r.has("--boss-preview")) {
        d.mode = Mode::BossPreview;
    } else if (r.has("--snorkel-preview")) {
        d.mode = Mode::SnorkelPreview;
    } else if (r.has("--ending-preview")) {
        d.mode = Mode::EndingPreview;
    } else if (r.has("--campaign-preview")) {
        d.mode = Mode::CampaignPreview;
    } else if (r.has("--motion-preview")) {
        d.mode = Mode::MotionPreview;
    } else if (r.has("--death-preview")) {
        d.mode = Mode::DeathPreview;
    } else if (r.has("--hoist-preview")) {
        d.mode = Mode::HoistPreview;
    } else if (r.has("--weather-preview")) {
        d.mode = Mode::WeatherPreview;
    } else if (room_given && !room) {
        d.mode = Mode::RoomRefusal;
    } else if (r.has("--self-test")) {
        d.mode = Mode::SelfTest;
    } else if (r.has("--title-preview")) {
        d.mode = Mode::TitlePreview;
    } else if (r.has("--snapshot")) {
        d.mode = Mode::Snapshot;
    } else {
        d.mode = Mode::Windowed;
    }

    // The values, each only for the modes that use it.
    const Mode m = d.mode;
    const bool plays = m == Mode::Snapshot || m == Mode::Windowed;
    const bool ending_demo = r.has("--ending-smoke-test") || r.has("--ending-demo");
    if (plays || m == Mode::SnorkelPreview) {
        if (r.has("--boss-demo")) d.start = StartState::BossDemo;
        if (plays && ending_demo) d.start = StartState::EndingDemo;
    }
    if (plays) {
        d.lifo = r.has("--lifo");
        d.room = room;
    }
    if (plays || m == Mode::CampaignPreview || m == Mode::MotionPreview ||
        m == Mode::DeathPreview || m == Mode::TitlePreview) {
        d.pixel_sync = !r.has("--smooth");
    }
    if (m == Mode::MusicPreview) {
        d.path = r.after_first("--music-preview").value_or("artifacts/music-preview.wav");
    }
    if (m == Mode::Snapshot) {
        const auto value = r.after_first("--snapshot");
        const bool option_like = value && value->size() >= 2 && value->compare(0, 2, "--") == 0;
        d.path = value && !option_like ? *value : "artifacts/orchard.bmp";
        d.occlusion = r.has("--occlusion");
    }
    if (m == Mode::Windowed) {
        d.options.smoke_test = r.has("--smoke-test");
        d.options.gamepad_smoke_test = r.has("--gamepad-smoke-test");
        d.options.ending_smoke_test = r.has("--ending-smoke-test");
        d.options.show_title = !r.has("--boss-demo") && !room_given && !ending_demo;
        d.options.fullscreen = r.has("--fullscreen");
    }
    return d;
}

// Undoes the quoted form; nullopt when the text is not one.
std::optional<std::string> unquote(std::string_view q) {
    if (q.size() < 2 || q.front() != '"' || q.back() != '"') return std::nullopt;
    q = q.substr(1, q.size() - 2);
    std::string out;
    for (size_t i = 0; i < q.size(); ++i) {
        const auto c = static_cast<unsigned char>(q[i]);
        if (c == '"') return std::nullopt;  // a bare quote inside
        if (c != '\\') {
            out += static_cast<char>(c);
            continue;
        }
        if (++i >= q.size()) return std::nullopt;
        switch (q[i]) {
            case '\\':
            case '"':
                out += q[i];
                break;
            case 't':
                out += '\t';
                break;
            case 'r':
                out += '\r';
                break;
            case 'n':
                out += '\n';
                break;
            case 'u': {
                const size_t close = q.find('}', i);
                if (i + 1 >= q.size() || q[i + 1] != '{' || close == std::string_view::npos) {
                    return std::nullopt;
                }
                const std::string hex(q.substr(i + 2, close - i - 2));
                if (hex.empty() || hex.size() > 2 ||
                    hex.find_first_not_of("0123456789abcdef") != std::string::npos) {
                    return std::nullopt;
                }
                const unsigned long code = std::strtoul(hex.c_str(), nullptr, 16);
                if (code < 0x80) {
                    out += static_cast<char>(code);
                } else {
                    out += static_cast<char>(0xC0 | (code >> 6));
                    out += static_cast<char>(0x80 | (code & 0x3F));
                }
                i = close;
                break;
            }
            default:
                return std::nullopt;
        }
    }
    return out;
}

// One UTF-8 character read the long way: gather the lead's continuation bytes,
// then accept only a code point that needs exactly that many bytes and is no
// surrogate. Returns the code point and length, or length 0 for a stray byte.
struct Character {
    uint32_t code = 0;
    size_t length = 0;
};
Character read_character(std::string_view text, size_t i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) return {lead, 1};
    size_t length = 0;
    uint32_t code = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        code = lead & 0x07;
    } else {
        return {};
    }
    if (i + length > text.size()) return {};
    for (size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80) return {};
        code = (code << 6) | (next & 0x3F);
    }
    const uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        return {};
    }
    return {code, length};
}

bool control(uint32_t code) {
    return code < 0x20 || code == 0x7F || (code >= 0x80 && code <= 0x9F);
}

// The text as its quoted form spells it: a stray byte from 0x80 to 0x9F is
// written like the C1 character of that number.
std::string as_spelled(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size();) {
        const Character c = read_character(text, i);
        const auto byte = static_cast<unsigned char>(text[i]);
        if (c.length == 0 && byte >= 0x80 && byte <= 0x9F) {
            out += static_cast<char>(0xC2);
            out += static_cast<char>(byte);
        } else {
            out.append(text.substr(i, c.length == 0 ? 1 : c.length));
        }
        i += c.length == 0 ? 1 : c.length;
    }
    return out;
}

void check_quoting(const std::string& text) {
    const std::string q = quoted_form(text);
    for (size_t i = 0; i < q.size();) {
        const Character c = read_character(q, i);
        const uint32_t code = c.length == 0 ? static_cast<unsigned char>(q[i]) : c.code;
        check(!control(code), "a control character left in the quoted form");
        i += c.length == 0 ? 1 : c.length;
    }
    check(unquote(q) == as_spelled(text), "the quoted form does not give back the text");
    check(error_report(text) == "Error: " + q + "\n", "the error report is not the quoted line");
}

}  // namespace
}  // namespace pelko

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace pelko;
    const std::vector<std::string> args = split_arguments(data, size);

    const Decision decision = decide(args);
    check(decision == expected_decision(args), "the decision differs from the option rules");
    check(decide(args) == decision, "the same arguments decided twice differ");

    // An argument that is no option changes nothing, wherever it stands before
    // the others (it can never be an option's value there).
    std::vector<std::string> with_stray = args;
    with_stray.insert(with_stray.begin(), "stray-argument");
    check(decide(with_stray) == decision, "a stray argument changed the decision");

    for (const std::string& arg : args) check_quoting(arg);
    check_quoting(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
