// SPDX-License-Identifier: MIT
// Build tool: reads the tune's score (tune.score) and writes the register table as a C++
// source file. Any mistake in the score (a bar that is not six eighths long, a voice that
// does not fill two minutes, a note out of the chip's range) stops the build with the
// line it was found on.
//
//   make_tune <score> <output.cpp>
#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "music/tune.hpp"

namespace {

using pelko::tune_frame_count;

constexpr int frames_per_eighth = 10;  // 0.2 s
constexpr int eighths_per_bar = 6;     // 6/8 time

// One bar of one voice as written: note, rest and loudness words.
using Bar = std::vector<std::string>;
struct Line {
    std::vector<Bar> bars;
    Bar open;  // words after the last bar line
};
struct Part {
    Line melody;
    Line bass;
};

struct Score {
    std::map<std::string, Part> parts;
    std::vector<std::string> order;
};

[[noreturn]] void fail(int line_number, const std::string& message) {
    const std::string where = line_number > 0 ? ":" + std::to_string(line_number) : "";
    throw std::runtime_error("tune.score" + where + ": " + message);
}

Line& line_of(Part& part, const std::string& voice, int line_number) {
    if (voice == "melody:") return part.melody;
    if (voice == "bass:") return part.bass;
    fail(line_number, "expected 'melody:' or 'bass:', found '" + voice + "'");
}

// "=Part" or "=Part:first-last" (bars counted from 1).
void append_reference(Score& score, Line& line, const std::string& word, const std::string& voice,
                      int line_number) {
    std::string name = word.substr(1);
    std::size_t first = 1;
    std::size_t last = 0;
    if (const auto colon = name.find(':'); colon != std::string::npos) {
        if (std::sscanf(name.c_str() + colon + 1, "%zu-%zu", &first, &last) != 2) {
            fail(line_number, "bad bar range in '" + word + "'");
        }
        name.resize(colon);
    }
    const auto found = score.parts.find(name);
    if (found == score.parts.end()) fail(line_number, "no earlier part named '" + name + "'");
    const Line& source = line_of(found->second, voice, line_number);
    if (!source.open.empty()) fail(line_number, "part '" + name + "' ends inside a bar");
    if (last == 0) last = source.bars.size();
    if (first < 1 || first > last || last > source.bars.size()) {
        fail(line_number, "bar range out of part '" + name + "'");
    }
    for (std::size_t bar = first - 1; bar < last; ++bar) {
        Bar copy = line.open;  // a loudness written just before the reference leads its first bar
        line.open.clear();
        copy.insert(copy.end(), source.bars[bar].begin(), source.bars[bar].end());
        line.bars.push_back(std::move(copy));
    }
}

Score read_score(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot open " + path);
    Score score;
    Part* part = nullptr;
    std::string text;
    for (int line_number = 1; std::getline(in, text); ++line_number) {
        // A comment starts with '#' at the start of a word (a sharp follows a note letter).
        for (std::size_t at = 0; at < text.size(); ++at) {
            if (text[at] == '#' &&
                (at == 0 || std::isspace(static_cast<unsigned char>(text[at - 1])))) {
                text.resize(at);
            }
        }
        std::istringstream words(text);
        std::string first;
        if (!(words >> first)) continue;
        if (first == "part") {
            std::string name;
            if (!(words >> name)) fail(line_number, "a part needs a name");
            if (score.parts.count(name)) fail(line_number, "part '" + name + "' written twice");
            part = &score.parts[name];
            continue;
        }
        if (first == "play") {
            for (std::string name; words >> name;) score.order.push_back(name);
            continue;
        }
        if (!part) fail(line_number, "notes before the first part");
        Line& line = line_of(*part, first, line_number);
        for (std::string word; words >> word;) {
            if (word == "|") {
                line.bars.push_back(std::move(line.open));
                line.open.clear();
            } else if (word[0] == '=') {
                for (const auto& pending : line.open) {
                    if (std::isupper(static_cast<unsigned char>(pending[0]))) {
                        fail(line_number, "a reference must start a bar");
                    }
                }
                append_reference(score, line, word, first, line_number);
            } else {
                line.open.push_back(word);
            }
        }
    }
    return score;
}

// Equal temperament from A4 = 440 Hz; returns the tone period that sounds closest.
int period_of(const std::string& name, int line_number) {
    static const std::map<char, int> steps{{'C', -9}, {'D', -7}, {'E', -5}, {'F', -4},
                                           {'G', -2}, {'A', 0},  {'B', 2}};
    const auto step = steps.find(name[0]);
    if (step == steps.end() || name.size() < 2) fail(line_number, "bad note '" + name + "'");
    int semitones = step->second;
    std::size_t at = 1;
    if (name[at] == '#')
        ++semitones, ++at;
    else if (name[at] == 'b')
        --semitones, ++at;
    if (at + 1 != name.size() || !std::isdigit(static_cast<unsigned char>(name[at]))) {
        fail(line_number, "bad note '" + name + "'");
    }
    semitones += 12 * (name[at] - '0' - 4);
    const double hertz = 440.0 * std::pow(2.0, semitones / 12.0);
    const int period = int(std::lround(pelko::chip_clock / (16.0 * hertz)));
    if (period < pelko::shortest_period || period > pelko::longest_period) {
        fail(line_number, "note '" + name + "' is outside the chip's range");
    }
    return period;
}

int level_of(const std::string& word) {
    static const std::map<std::string, int> levels{{"pp", 9},  {"p", 10}, {"mp", 11},
                                                   {"mf", 12}, {"f", 13}, {"ff", 14}};
    const auto found = levels.find(word);
    return found == levels.end() ? -1 : found->second;
}

// What one voice plays in one frame.
struct Sound {
    int period = 0;
    int level = 0;
};

enum class Touch : uint8_t { Melody, Bass };

// Shapes one note into frames: a brief accent, a slow decay, vibrato on long melody
// notes and a dip in the last frame so repeated notes stay apart.
void play_note(std::vector<Sound>& out, int period, int level, int frames, Touch touch) {
    // Triangle vibrato, 6.25 Hz, about 0.3 % deep.
    static constexpr std::array<int, 8> wobble{0, 1, 1, 1, 0, -1, -1, -1};
    const int depth = std::max(1, period / 300);
    for (int i = 0; i < frames; ++i) {
        Sound sound{.period = period, .level = level};
        if (touch == Touch::Melody) {
            sound.level = i == 0 ? level + 1 : level - std::min(i / 25, 2);
            if (frames >= 30 && i >= 12) sound.period += depth * wobble[(i - 12) % 8];
        } else {
            sound.level = level - std::min(i / 12, 2);
        }
        if (i == frames - 1 && frames >= 4) sound.level = level - (touch == Touch::Melody ? 4 : 5);
        sound.level = std::clamp(sound.level, 0, 15);
        out.push_back(sound);
    }
}

std::vector<Sound> render(const std::vector<Bar>& bars, Touch touch, const std::string& where) {
    std::vector<Sound> out;
    int level = 12;
    int last_period = 1000;
    for (std::size_t b = 0; b < bars.size(); ++b) {
        int eighths = 0;
        for (const std::string& word : bars[b]) {
            if (const int new_level = level_of(word); new_level >= 0) {
                level = new_level;
                continue;
            }
            const auto colon = word.find(':');
            int length = 0;
            if (colon == std::string::npos ||
                std::sscanf(word.c_str() + colon + 1, "%d", &length) != 1 || length <= 0) {
                fail(0, where + " bar " + std::to_string(b + 1) + ": bad word '" + word + "'");
            }
            eighths += length;
            const std::string name = word.substr(0, colon);
            if (name == "R") {
                // A rest keeps the last pitch; only the loudness drops.
                out.insert(out.end(), std::size_t(length * frames_per_eighth),
                           Sound{.period = last_period, .level = 0});
            } else {
                last_period = period_of(name, 0);
                play_note(out, last_period, level, length * frames_per_eighth, touch);
            }
        }
        if (eighths != eighths_per_bar) {
            fail(0, where + " bar " + std::to_string(b + 1) + " holds " + std::to_string(eighths) +
                        " eighths, not 6");
        }
    }
    return out;
}

pelko::TuneTable build_table(const Score& score) {
    std::vector<Bar> melody;
    std::vector<Bar> bass;
    for (const std::string& name : score.order) {
        const auto found = score.parts.find(name);
        if (found == score.parts.end()) fail(0, "play names an unknown part '" + name + "'");
        const Part& part = found->second;
        if (!part.melody.open.empty() || !part.bass.open.empty()) {
            fail(0, "part '" + name + "' ends inside a bar (missing '|')");
        }
        if (part.melody.bars.size() != part.bass.bars.size()) {
            fail(0, "part '" + name + "': melody and bass differ in length");
        }
        melody.insert(melody.end(), part.melody.bars.begin(), part.melody.bars.end());
        bass.insert(bass.end(), part.bass.bars.begin(), part.bass.bars.end());
    }
    const std::vector<Sound> lead = render(melody, Touch::Melody, "melody");
    const std::vector<Sound> low = render(bass, Touch::Bass, "bass");
    if (lead.size() != tune_frame_count || low.size() != tune_frame_count) {
        fail(0, "the tune lasts " + std::to_string(lead.size()) + " frames, not 6000");
    }

    pelko::TuneTable table{};
    const char tag[] = "PELKOAY";
    std::copy(tag, tag + sizeof tag - 1, table.begin());
    for (int i = 0; i < 4; ++i) table[8 + i] = uint8_t(tune_frame_count >> (8 * i));
    for (uint32_t n = 0; n < tune_frame_count; ++n) {
        uint8_t* frame = table.data() + pelko::tune_header_bytes + n * pelko::tune_frame_bytes;
        // Voice C doubles the melody a few cents flat.
        const int chorus = lead[n].period + std::max(1, lead[n].period / 256);
        const std::array<Sound, 3> voices{lead[n], low[n],
                                          Sound{.period = chorus, .level = lead[n].level}};
        for (int v = 0; v < 3; ++v) {
            if (voices[v].period < pelko::shortest_period ||
                voices[v].period > pelko::longest_period) {
                fail(0, "frame " + std::to_string(n) + ": period out of range");
            }
            frame[pelko::tone_period_low + 2 * v] = uint8_t(voices[v].period & 0xFF);
            frame[pelko::tone_period_low + 2 * v + 1] = uint8_t(voices[v].period >> 8);
            frame[pelko::amplitude_register + v] = uint8_t(voices[v].level);
        }
        frame[pelko::mixer_register] = pelko::tones_on_noise_off;
    }
    return table;
}

void write_source(const pelko::TuneTable& table, const std::string& path) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << "// Generated by make_tune from src/music/tune.score. Do not edit.\n"
           "#include \"music/tune.hpp\"\n\n"
           "namespace pelko {\n\n"
           "const TuneTable tune{{\n";
    char text[8];
    for (std::size_t i = 0; i < table.size(); ++i) {
        std::snprintf(text, sizeof text, "%u,", unsigned(table[i]));
        out << text;
        // The header on its own line, then one frame per line.
        if (i + 1 == pelko::tune_header_bytes ||
            (i >= pelko::tune_header_bytes &&
             (i + 1 - pelko::tune_header_bytes) % pelko::tune_frame_bytes == 0)) {
            out << '\n';
        }
    }
    out << "}};\n\n}  // namespace pelko\n";
    out.flush();
    if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_tune <tune.score> <output.cpp>\n");
        return 2;
    }
    try {
        write_source(build_table(read_score(argv[1])), argv[2]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
