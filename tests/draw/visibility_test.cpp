// SPDX-License-Identifier: MIT
// Every figure of every scene stands out from what lies round it: of its
// outline (each side where a pixel it shows touches a pixel of the scenery),
// at least nine in ten part two different colours. A lone floor speckle
// beside a black rim costs one side, not the whole pixel. Creatures,
// residents, objects and coins, over a sweep of the clock, in every scene as
// the hero arrives in it and with the story's changes to its residents.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "draw/actors.hpp"
#include "draw/figures.hpp"
#include "draw/frame_memory.hpp"
#include "draw/play_frame.hpp"
#include "draw/render_snapshot.hpp"
#include "draw/scene.hpp"
#include "draw/scene_parts.hpp"
#include "raster/framebuffer.hpp"
#include "raster/palette.hpp"
#include "sim/game.hpp"
#include "sim/start_states.hpp"
#include "world/geometry.hpp"
#include "world/rooms.hpp"
#include "world/story_flags.hpp"
#include "world/types.hpp"

namespace pelko {
namespace {

// Which figure each pixel of a composed scene shows (0 for scenery). A
// figure's pixels are found by painting the whole colour plane in a colour
// nothing draws before it is drawn: whatever is not that colour afterwards,
// it wrote, whether or not in the colour that was there. The scenery drawn
// between figures takes back the pixels it changes.
class Owners final : public FigureWatch {
  public:
    explicit Owners(Framebuffer& fb) : owner(screen_pixels, 0u), fb_(fb) {}

    // A figure's drawing may hold scenery of its own (a creature's shadow on
    // the ground): the figure's part so far is settled, then taken up again.
    void begin(uint32_t figure) override {
        if (!drawing_.empty()) settle();
        drawing_.push_back(figure);
        start();
    }
    void end() override {
        settle();
        drawing_.pop_back();
        if (!drawing_.empty()) start();
    }

    std::vector<uint32_t> owner;

  private:
    static constexpr uint32_t unused_colour = 0x123456;

    void start() {
        saved_ = fb_.pixels;
        if (drawing_.back() == 0) {
            saved_depth_ = fb_.depth;
        } else {
            std::fill(fb_.pixels.begin(), fb_.pixels.end(), unused_colour);
        }
    }
    void settle() {
        const uint32_t figure = drawing_.back();
        for (std::size_t i = 0; i < fb_.pixels.size(); ++i) {
            if (figure == 0) {
                if (fb_.pixels[i] != saved_[i] || fb_.depth[i] != saved_depth_[i]) owner[i] = 0;
            } else if (fb_.pixels[i] != unused_colour) {
                owner[i] = figure;
            } else {
                fb_.pixels[i] = saved_[i];
            }
        }
    }

    Framebuffer& fb_;
    std::vector<uint32_t> drawing_;
    std::vector<uint32_t> saved_;
    std::vector<float> saved_depth_;
};

// How many sides a figure's outline has and on how many the colour changes.
struct Outline {
    int edge = 0, apart = 0;
};

// The outline of every judged figure of a composed frame. The hero is a
// figure too (what touches him is not scenery) but is not judged here.
std::map<uint32_t, Outline> outlines(const Framebuffer& fb, const std::vector<uint32_t>& owner) {
    std::map<uint32_t, Outline> found;
    for (int32_t y = 0; y < screen_height; ++y) {
        for (int32_t x = 0; x < screen_width; ++x) {
            const auto i = static_cast<std::size_t>(y * screen_width + x);
            const uint32_t who = owner[i];
            if (who == 0 || figure_kind(who) == FigureKind::Hero) continue;
            for (const auto& [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
                const int32_t nx = x + dx, ny = y + dy;
                if (nx < 0 || ny < 0 || nx >= screen_width || ny >= screen_height) continue;
                const auto n = static_cast<std::size_t>(ny * screen_width + nx);
                if (owner[n] != 0) continue;
                Outline& o = found[who];
                ++o.edge;
                if (fb.pixels[n] != fb.pixels[i]) ++o.apart;
            }
        }
    }
    return found;
}

std::string figure_name(uint32_t who) {
    static constexpr std::array<const char*, creature_kind_count> creatures{"ground patroller",
                                                                            "hovering flyer",
                                                                            "shore patroller",
                                                                            "swimmer",
                                                                            "thicket prowler",
                                                                            "thread spider",
                                                                            "bird"};
    const uint8_t which = figure_which(who);
    switch (figure_kind(who)) {
        case FigureKind::Creature:
            return which < creatures.size() ? creatures[which] : "creature";
        case FigureKind::Resident:
            return "resident";
        case FigureKind::Object:
            return "object " + std::string(item_name(static_cast<Item>(which)));
        case FigureKind::Coin:
            return "coin";
        default:
            return "figure";
    }
}

// The worst look a figure had over the sweep.
struct Worst {
    double share = 2.0;
    float clock = 0.0f;
    Outline outline;
};

struct Look {
    RoomId room;
    uint32_t flags;
    const char* what;
};

// The scenes as the hero arrives in them, and the residents the story changes.
std::vector<Look> looks() {
    std::vector<Look> all;
    for (RoomId room = 0; room < room_count; ++room) all.push_back({room, 0, ""});
    all.push_back({10, flag_bit(StoryFlag::BoarFed), ", the boar fed"});
    all.push_back({22, flag_bit(StoryFlag::DragonAsleep), ", the dragon asleep"});
    return all;
}

TEST(Visibility, EveryFigureStandsOutFromWhatLiesRoundIt) {
    constexpr double least_share = 0.9;
    constexpr int clocks = 24;
    constexpr float clock_step = 0.37f;  // no multiple of the creatures' steps
    // By scene and figure (kind and which, not its place in the drawing).
    std::map<std::tuple<std::string, uint32_t>, Worst> worst;
    Framebuffer fb;
    Owners owners(fb);
    for (const Look& look : looks()) {
        Game game;
        warp_to_room(game, look.room);
        game.message_timer = 0.0f;
        game.story_flags |= look.flags;
        if (is_underwater(look.room)) game.satchel.push_back(Item::Snorkel);
        const std::string scene = "scene " + std::to_string(look.room) + look.what;
        for (int k = 0; k < clocks; ++k) {
            game.clock = 0.25f + clock_step * static_cast<float>(k);
            FrameMemory memory;
            std::fill(owners.owner.begin(), owners.owner.end(), 0u);
            RenderSnapshot s = make_render_snapshot(memory, game);
            s.watch = &owners;
            compose_scene(fb, memory, s);
            for (const auto& [who, outline] : outlines(fb, owners.owner)) {
                const double share = static_cast<double>(outline.apart) / outline.edge;
                Worst& w = worst[{scene, who & 0xFFFF0000u}];
                if (share < w.share) w = {share, game.clock, outline};
            }
        }
    }
    ASSERT_FALSE(worst.empty()) << "no figure was seen at all";
    for (const auto& [key, w] : worst) {
        const auto& [scene, who] = key;
        EXPECT_GE(w.share, least_share)
            << scene << ": the " << figure_name(who) << " at clock " << w.clock << " shows "
            << w.outline.apart << " of " << w.outline.edge << " outline sides in two colours";
    }
}

// ---- The hero behind see-through things where he arrives ----

// Whether (x, z) lies inside one of the scene's blocks, where no one stands.
bool inside_a_block(RoomId room, uint32_t story_flags, float x, float z) {
    for (const Block& b : solids(room, story_flags)) {
        if (x > b.x && x < b.x + b.w && z > b.z && z < b.z + b.d) return true;
    }
    return false;
}

// The hero just through an exit into a depth scene, from every place on the
// half-unit grid by the exit where he can stand, crossing as the game moves
// him; with the exit's gate open and a lantern and a snorkel in hand.
struct Arrival {
    Game game;
    std::string from;
};

std::vector<Arrival> arrivals() {
    std::vector<Arrival> all;
    for (const Exit& exit : exits()) {
        if (is_side_on(exit.to)) continue;
        std::vector<Pos> spots;
        if (is_side_on(exit.from)) {
            if (exit.dir == Facing::Left) spots.push_back({0.2f, 0.0f, side_on_z});
            if (exit.dir == Facing::Right) spots.push_back({17.8f, 0.0f, side_on_z});
            if (const auto door = find_door(exit.from, exit.dir))
                spots.push_back({door->x, door->y, side_on_z});
        } else if (exit.dir == Facing::Left || exit.dir == Facing::Right) {
            for (int half = 1; half < 20; ++half)
                spots.push_back({exit.dir == Facing::Left ? 0.2f : 17.8f, 0.0f, 0.5f * half});
        } else {
            for (int half = 15; half <= 21; ++half)
                spots.push_back({0.5f * half, 0.0f, exit.dir == Facing::Back ? 0.2f : 9.8f});
        }
        for (const Pos spot : spots) {
            Game game;
            game.room = exit.from;
            game.hero.pos = spot;
            if (exit.gate) game.story_flags |= flag_bit(*exit.gate);
            game.satchel.clear();
            game.satchel.push_back(Item::Lantern);
            game.satchel.push_back(Item::Snorkel);
            if (!is_side_on(exit.from) &&
                inside_a_block(exit.from, game.story_flags, spot.x, spot.z))
                continue;
            for (int n = 0; n < 10 && game.room == exit.from; ++n)
                tick(game, Actions{.direction = exit.dir});
            std::ostringstream from;
            from << "from scene " << exit.from << " at x " << spot.x << ", z " << spot.z;
            if (game.room != exit.to) {
                ADD_FAILURE() << from.str() << ": no crossing into scene " << exit.to;
                continue;
            }
            if (inside_a_block(game.room, game.story_flags, game.hero.pos.x, game.hero.pos.z))
                continue;
            game.message_timer = 0.0f;
            game.clock = 2.0f;
            all.push_back({game, from.str()});
        }
    }
    return all;
}

// The hero's rim behind what was drawn in front of him: each side where a
// cell of his figure touches a cell round it (not the ground under his feet)
// and something nearer than he was drawn on one of the two pixels. It reads
// where his own pixel shows (as `alone`, him drawn by himself, has it), not
// what came over him, and the pixel round it is another colour. Sides where
// what lies round him is in his outline's ink are left out: there his body,
// not his outline, parts him from it; and so are sides where a creature, an
// object or a coin shows (`owner`), drawn whole in front of him by rule.
struct Rim {
    int behind = 0, reads = 0;
    int hidden_body = 0;  // body cells something nearer was drawn over
};

Rim rim_behind(const Framebuffer& fb, const std::vector<uint32_t>& owner, const Framebuffer& alone,
               const FigureMask& hero) {
    const auto whole = [&](std::size_t i) {
        const FigureKind kind = figure_kind(owner[i]);
        return kind == FigureKind::Creature || kind == FigureKind::Object ||
               kind == FigureKind::Coin;
    };
    constexpr float margin = 0.04f;  // nearer than his own drawing and his shadow
    const auto cell = [&](int32_t column, int32_t row) -> uint8_t {
        if (column < 0 || row < 0 || column >= mask_size || row >= hero.used_rows()) return 0;
        return hero.cells[static_cast<std::size_t>(row * mask_size + column)];
    };
    const auto at = [](int64_t x, int64_t y) {
        return static_cast<std::size_t>(y * screen_width + x);
    };
    const auto on_screen = [](int64_t x, int64_t y) {
        return x >= 0 && y >= 0 && x < screen_width && y < screen_height;
    };
    Rim rim;
    for (int32_t row = 0; row < hero.used_rows(); ++row) {
        for (int32_t column = 0; column < mask_size; ++column) {
            const uint8_t what = cell(column, row);
            if (what == 0) continue;
            const int64_t x = int64_t{hero.x} + column, y = int64_t{hero.y} + row;
            if (!on_screen(x, y)) continue;
            const std::size_t inside = at(x, y);
            const bool near_here = fb.depth[inside] > hero.depth + margin;
            if (what == 2 && near_here) ++rim.hidden_body;
            for (const auto& [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
                if (cell(column + dx, row + dy) != 0) continue;
                if (dy == 1 && row + 1 == hero.used_rows()) continue;  // the ground
                if (!on_screen(x + dx, y + dy)) continue;
                const std::size_t round = at(x + dx, y + dy);
                if (!near_here && !(fb.depth[round] > hero.depth + margin)) continue;
                if (fb.pixels[round] == palette::black || whole(inside) || whole(round)) continue;
                ++rim.behind;
                if (fb.pixels[inside] == alone.pixels[inside] &&
                    fb.pixels[inside] != fb.pixels[round])
                    ++rim.reads;
            }
        }
    }
    return rim;
}

TEST(Visibility, TheHeroReadsBehindSeeThroughThingsWhereHeArrives) {
    constexpr double least_share = 0.9;
    Framebuffer fb, alone;
    Owners owners(fb);
    int behind = 0;
    for (const Arrival& arrival : arrivals()) {
        FrameMemory memory;
        std::fill(owners.owner.begin(), owners.owner.end(), 0u);
        RenderSnapshot s = make_render_snapshot(memory, arrival.game);
        s.watch = &owners;
        compose_scene(fb, memory, s);
        clear_scene(alone);
        draw_scene_hero(alone, s);
        const Rim rim = rim_behind(fb, owners.owner, alone, hero_figure(s));
        // Three hidden body cells make what hides them see-through.
        if (rim.hidden_body < 3 || rim.behind == 0) continue;
        ++behind;
        const double share = static_cast<double>(rim.reads) / rim.behind;
        EXPECT_GE(share, least_share)
            << "scene " << arrival.game.room << ", " << arrival.from << ": " << rim.reads << " of "
            << rim.behind << " sides of his rim behind see-through things read";
    }
    EXPECT_GT(behind, 0) << "no arrival puts the hero behind anything";
}

}  // namespace
}  // namespace pelko
