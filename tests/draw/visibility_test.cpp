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

#include "draw/figures.hpp"
#include "draw/frame_memory.hpp"
#include "draw/play_frame.hpp"
#include "draw/render_snapshot.hpp"
#include "draw/scene.hpp"
#include "raster/framebuffer.hpp"
#include "sim/start_states.hpp"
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

}  // namespace
}  // namespace pelko
