// SPDX-License-Identifier: MIT
// The headless self-test of the opening chapter: from the orchard to the well
// for the key, to the crossing for the oil, the cart for the plank, and the
// tower door, walking every route and jumping in depth once.
#include "diagnostics/self_test.hpp"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>

#include "diagnostics/modes.hpp"
#include "sim/satchel.hpp"

namespace pelko {

namespace self_test {

namespace {

constexpr int axis_tick_limit = 1500;
constexpr int leave_tick_limit = 2000;
constexpr float arrived = 0.05f;  // close enough to stop walking
constexpr float near = 0.1f;      // close enough after the tick limit

// The shortest decimal digits that read back as `value` (finite, above zero),
// and the power of ten of the first: 0.35f -> {"35", -1}. Of the candidates
// with that many digits the nearest is the correctly rounded one, and its two
// neighbours stand in when a binade's edge makes the rounded one miss.
struct Shortest {
    std::string digits;
    int exponent = 0;
};

// `value` in printf's "%.*e" form with `precision` digits after the point.
Shortest printed_digits(double value, int precision) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.*e", precision, value);
    const std::string text = buffer;
    const std::size_t e = text.find('e');
    std::string digits = text.substr(0, e);
    if (digits.size() > 1) digits.erase(1, 1);       // the point
    digits.erase(digits.find_last_not_of('0') + 1);  // a carry's trailing zeros
    return {digits, std::atoi(text.c_str() + e + 1)};
}

bool reads_back(const Shortest& decimal, float value) {
    const std::string text =
        decimal.digits + "e" +
        std::to_string(decimal.exponent - static_cast<int>(decimal.digits.size()) + 1);
    return std::strtof(text.c_str(), nullptr) == value;
}

Shortest shortest_digits(float value) {
    const double exact = value;
    for (int precision = 0; precision < 8; ++precision) {
        const Shortest rounded = printed_digits(exact, precision);
        if (reads_back(rounded, value)) return rounded;
        // The neighbours one unit in the last digit away, nearer first.
        const double unit = std::pow(10.0, rounded.exponent - precision);
        const double at = std::strtod(
            (rounded.digits + "e" + std::to_string(rounded.exponent - precision)).c_str(), nullptr);
        const double step = at < exact ? unit : -unit;
        for (const double neighbour : {at + step, at - step}) {
            const Shortest candidate = printed_digits(neighbour, precision);
            if (reads_back(candidate, value)) return candidate;
        }
    }
    return printed_digits(exact, 8);  // nine digits always read back
}

enum class Notation : uint8_t { Fixed, Scientific };

// The shortest text that reads back as `value`, in fixed ("0.35", "6") or
// scientific ("1.5e-07") notation: what the standard library's shortest
// to_chars writes, here from printf so every library we build with agrees.
std::string chars(float value, Notation notation) {
    std::string sign = std::signbit(value) ? "-" : "";
    const float size = std::fabs(value);
    if (size == 0.0f) return sign + (notation == Notation::Fixed ? "0" : "0e+00");
    const auto [digits, exponent] = shortest_digits(size);
    const int count = static_cast<int>(digits.size());
    if (notation == Notation::Scientific) {
        std::string text = sign + digits.substr(0, 1);
        if (count > 1) text += "." + digits.substr(1);
        char power[16];
        std::snprintf(power, sizeof power, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        return text + power;
    }
    if (exponent + 1 >= count) {
        // A whole number: of the texts as short, the exact value is the nearest.
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.0f", static_cast<double>(size));
        return sign + buffer;
    }
    if (exponent < 0) return sign + "0." + std::string(-exponent - 1, '0') + digits;
    return sign + digits.substr(0, exponent + 1) + "." + digits.substr(exponent + 1);
}

bool settled(const Game& game) {
    return game.life == LifeState::Alive && game.hero.on_ground && !game.hero.rolling &&
           game.hero.step_dir == Facing::None;
}

Actions walking(Facing dir) {
    return Actions{.direction = dir};
}

std::string wanted_text(float x, float z) {
    return short_float_text(x) + "," + short_float_text(z);
}

enum class Axis : uint8_t { X, Z };

// One axis of walk_to; x and z are both snapped targets, for the failure text.
Status walk_axis(Game& game, Axis axis, float x, float z) {
    const bool along_x = axis == Axis::X;
    const float target = along_x ? x : z;
    const Facing ahead = along_x ? Facing::Right : Facing::Front;
    const Facing back = along_x ? Facing::Left : Facing::Back;
    auto offset = [&] { return std::fabs((along_x ? game.hero.pos.x : game.hero.pos.z) - target); };
    for (int i = 0; i < axis_tick_limit; ++i) {
        if (offset() < arrived) {
            if (settled(game)) break;
            tick(game, Actions{});
        } else {
            const float now = along_x ? game.hero.pos.x : game.hero.pos.z;
            tick(game, walking(target > now ? ahead : back));
        }
    }
    if (offset() > near) {
        return "Route blocked in room " + std::to_string(game.room) + " at " +
               pos_text(game.hero.pos) + ", wanted " + wanted_text(x, z);
    }
    return success();
}

}  // namespace

std::string float_text(float value) {
    const float size = std::fabs(value);
    if (value != 0.0f && (size < 1e-4f || size >= 1e16f)) {
        // "1.5e-07" -> "1.5e-7", "1e+16" -> "1e16"
        std::string text = chars(value, Notation::Scientific);
        const auto e = text.find('e');
        std::string exponent = text.substr(e + 1);
        const bool negative = exponent[0] == '-';
        exponent.erase(0, exponent.find_first_not_of("+-0"));
        return text.substr(0, e + 1) + (negative ? "-" : "") + exponent;
    }
    std::string text = chars(value, Notation::Fixed);
    if (text.find('.') == std::string::npos) text += ".0";
    return text;
}

std::string pos_text(const Pos& pos) {
    return "Pos { x: " + float_text(pos.x) + ", y: " + float_text(pos.y) +
           ", z: " + float_text(pos.z) + " }";
}

std::string short_float_text(float value) {
    return chars(value, Notation::Fixed);
}

float snap_half(float value) {
    return std::round(value * 2.0f) / 2.0f;
}

Status walk_to(Game& game, float x, float z) {
    const float target_x = snap_half(x);
    const float target_z = snap_half(z);
    if (auto failed = walk_axis(game, Axis::X, target_x, target_z)) return failed;
    return walk_axis(game, Axis::Z, target_x, target_z);
}

Status leave(Game& game, Facing dir, RoomId expected) {
    const RoomId start = game.room;
    for (int i = 0; i < leave_tick_limit; ++i) {
        tick(game, walking(dir));
        if (game.room == start) continue;
        if (game.room == expected) return success();
        return "Wrong exit: " + std::to_string(game.room) + " expected " + std::to_string(expected);
    }
    return "Cannot leave room " + std::to_string(game.room) + " toward " +
           std::string(facing_name(dir)) + " at " + pos_text(game.hero.pos);
}

Status select(Game& game, Item item) {
    for (int i = 0; i < 3; ++i) {
        const auto index = selected(game);
        if (index && game.satchel[*index] == item) return success();
        tick(game, Actions{.rotate_pressed = true});
    }
    return "Missing " + std::string(item_variant(item));
}

namespace {

enum class Op : uint8_t { WalkTo, Leave, Use, Select, JumpForOil, CheckOil };

struct Step {
    Op op;
    float x = 0.0f;  // WalkTo
    float z = 0.0f;
    Facing dir = Facing::None;  // Leave
    RoomId room = 0;
    Item item = Item::Crowbar;  // Select
};

constexpr Step walk(float x, float z) {
    return {.op = Op::WalkTo, .x = x, .z = z};
}
constexpr Step exit_to(Facing dir, RoomId room) {
    return {.op = Op::Leave, .dir = dir, .room = room};
}
constexpr Step select_step(Item item) {
    return {.op = Op::Select, .item = item};
}
constexpr Step use_step{.op = Op::Use};

// The opening chapter, scene by scene (0 orchard, 1 crossing, 2 tower, 3 well, 4 mine).
// clang-format off: one line per leg of the route reads better than one per step.
constexpr std::array script{
    // The crowbar in the orchard, then the well lid and its key.
    walk(6, 6),
    use_step,
    walk(9, 6),
    exit_to(Facing::Back, 3),
    walk(9, 4.2f),
    use_step,
    use_step,
    // A look into the mine and back, then on to the crossing.
    walk(17.5f, 6),
    exit_to(Facing::Right, 4),
    exit_to(Facing::Left, 3),
    walk(9, 9.4f),
    exit_to(Facing::Front, 0),
    walk(17.5f, 6),
    exit_to(Facing::Right, 1),
    // The oil lies beyond a gap in depth: one jump toward the back wall.
    walk(4.5f, 4.1f),
    Step{.op = Op::JumpForOil},
    walk(4.5f, 2),
    use_step,
    Step{.op = Op::CheckOil},
    // Back through the orchard and the well to the cart for its plank.
    walk(4.5f, 6),
    walk(0.5f, 6),
    exit_to(Facing::Left, 0),
    walk(9, 6),
    exit_to(Facing::Back, 3),
    walk(17.5f, 6),
    exit_to(Facing::Right, 4),
    walk(9, 6),
    select_step(Item::Oil),
    use_step,
    use_step,
    // Mend the crossing and open the tower.
    walk(0.5f, 6),
    exit_to(Facing::Left, 3),
    walk(9, 9.4f),
    exit_to(Facing::Front, 0),
    walk(17.5f, 6),
    exit_to(Facing::Right, 1),
    walk(8, 5.5f),
    select_step(Item::Plank),
    use_step,
    walk(17.5f, 5.5f),
    exit_to(Facing::Right, 2),
    walk(13, 4.8f),
    select_step(Item::Key),
    use_step,
};
// clang-format on

// One jump edge toward the back, 78 ticks steering back, 10 forward, 100 at rest.
void jump_for_oil(Game& game) {
    tick(game, Actions{.jump_pressed = true, .direction = Facing::Back});
    for (int i = 0; i < 78; ++i) tick(game, walking(Facing::Back));
    for (int i = 0; i < 10; ++i) tick(game, walking(Facing::Front));
    for (int i = 0; i < 100; ++i) tick(game, Actions{});
}

Status run_step(Game& game, const Step& step) {
    switch (step.op) {
        case Op::WalkTo:
            return walk_to(game, step.x, step.z);
        case Op::Leave:
            return leave(game, step.dir, step.room);
        case Op::Use:
            use_action(game);
            return success();
        case Op::Select:
            return select(game, step.item);
        case Op::JumpForOil:
            jump_for_oil(game);
            return success();
        case Op::CheckOil:
            if (satchel_has(game, Item::Oil)) return success();
            return "Oil pickup failed at " + pos_text(game.hero.pos);
    }
    return success();
}

}  // namespace

Status run_opening_chapter(Game& game) {
    game.grace_timer = 100000.0f;  // no hazard may cost a shell on the way
    for (const Step& step : script) {
        if (auto failed = run_step(game, step)) return failed;
    }
    const bool tower = story_flag(game, StoryFlag::TowerUnlocked);
    if (!tower || game.falls != 0) {
        return std::string("Opening route incomplete: tower=") + (tower ? "true" : "false") +
               ", falls=" + std::to_string(game.falls);
    }
    return success();
}

}  // namespace self_test

Status run_self_test(std::ostream& out) {
    Game game;
    if (auto failed = self_test::run_opening_chapter(game)) return failed;
    out << "Opening chapter passed: walked all required routes, jumped in depth for oil, solved "
           "all four puzzles, no falls.\n";
    return success();
}

}  // namespace pelko
