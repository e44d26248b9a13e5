// SPDX-License-Identifier: MIT
// Sheets of the actor art, written as BMPs into the build folder to be looked
// at, and pinned by hash once looked at: every icon, every creature kind in
// both phases and headings, the residents, the bell, coins as they turn, and
// two scenes' worth of actors at their world places.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "draw/actors.hpp"
#include "draw/frame_memory.hpp"
#include "draw/scene_looks.hpp"
#include "raster/primitives.hpp"
#include "raster/projection.hpp"
#include "support/pixel_hash.hpp"

namespace pelko {
namespace {

void save(const Framebuffer& fb, const std::string& name) {
    const Status written = save_bmp(fb, "actor_sheets/" + name + ".bmp");
    EXPECT_FALSE(written.has_value()) << name << ": " << written.value_or("");
}

// Icons in two rows of 13, then the seven kinds in four rows: heading right
// in phase +1 and -1, then heading left in phase +1 and -1; coins along the bottom.
Framebuffer icons_and_creatures() {
    Framebuffer fb;
    for (int i = 0; i < item_count; ++i) {
        draw_item_icon(fb, static_cast<Item>(i), 20 + 28 * (i % 13), 24 + 32 * (i / 13));
    }
    constexpr std::array<std::array<int32_t, 2>, 4> rows{{{1, 1}, {1, -1}, {-1, 1}, {-1, -1}}};
    for (int r = 0; r < 4; ++r) {
        for (uint8_t kind = 0; kind < 7; ++kind) {
            draw_creature_body(fb, static_cast<CreatureKind>(kind), rows[r][0], rows[r][1],
                               30 + 54 * kind, 100 + 28 * r);
        }
    }
    // Coins in a depth scene at clocks through half a turn, row 230; one side-on.
    constexpr std::array<float, 8> clocks{0.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.5235988f, 0.7f};
    for (int k = 0; k < 8; ++k) {
        draw_coin(fb, 2.0f * static_cast<float>(k + 1), -7.875f, 0.0f, 0, clocks[k], 0u);
    }
    draw_coin(fb, 18.0f, -1.5f, 6.0f, 5, 0.0f, 0u);
    return fb;
}

RenderSnapshot scene_state(RoomId room, uint32_t story_flags, BossPhase phase) {
    RenderSnapshot snapshot;
    snapshot.room = room;
    snapshot.story_flags = story_flags;
    snapshot.boss.phase = phase;
    return snapshot;
}

// The five villagers and the boar (without, then with its loaf) along the top,
// the dragon awake and asleep along the bottom, the bell in its Open phase at
// its own place and, copied beside it, the bell in any other phase.
Framebuffer residents_and_bells() {
    Framebuffer fb;
    constexpr std::array<RoomId, 5> villagers{7, 9, 12, 16, 24};
    for (int i = 0; i < 5; ++i) {
        draw_resident(fb, scene_state(villagers[i], 0, BossPhase::Dormant), 30 + 62 * i, 70);
    }
    draw_resident(fb, scene_state(10, 0, BossPhase::Dormant), 330, 70);
    draw_resident(fb, scene_state(10, 1u << 7, BossPhase::Dormant), 320, 125);
    draw_resident(fb, scene_state(22, 0, BossPhase::Dormant), 60, 210);
    draw_resident(fb, scene_state(22, 1u << 10, BossPhase::Dormant), 280, 210);
    draw_bell(fb, scene_state(29, 0, BossPhase::Open));
    Framebuffer other;
    draw_bell(other, scene_state(29, 0, BossPhase::Seek));
    for (int y = 100; y < 150; ++y) {
        for (int x = 180; x < 232; ++x) {
            fb.pixels[y * screen_width + x - 100] = other.pixels[y * screen_width + x];
        }
    }
    return fb;
}

// The thicket (a depth scene): its prowlers and spider at clock 1.0, the boar,
// the hero with his shadow, an object on its disc and the coin.
Framebuffer thicket_scene() {
    Framebuffer fb;
    FrameMemory memory;
    fill_rect(fb, 0, 0, screen_width, 104, 0x0000CD);    // plain sky and floor, so that
    fill_rect(fb, 0, 104, screen_width, 152, 0x00CD00);  // the black shadows show
    RenderSnapshot snapshot = scene_state(10, 0, BossPhase::Dormant);
    snapshot.clock = 1.0f;
    snapshot.hero.pos = {3.0f, 0.0f, 7.0f};
    snapshot.hero.facing = Facing::Front;
    const ScreenPoint resident = project({9.0f, 0.0f, 4.8f}, 10);
    draw_resident(fb, snapshot, resident.x, resident.y);
    for (const ActorSnapshot& actor : snapshot_actors(memory, 10, snapshot.clock)) {
        draw_actor(fb, actor, 10, snapshot);
    }
    // Lying on the floor, rimmed as the scene rims them.
    const uint32_t rim = rgb(rim_on(scene_look(10).depth_colours->floor_top));
    draw_object(fb, Item::Shears, 12.0f, 0.0f, 7.0f, 10, rim);
    draw_coin(fb, 15.5f, 0.0f, 8.0f, 10, snapshot.clock, rim);
    draw_scene_hero(fb, snapshot);
    return fb;
}

// The cove (a side-on scene) at clock 1.3: the bird, the ledge prowler, the
// high flyer and the spider on its thread, the rope on its ledge and the coin.
Framebuffer cove_scene() {
    Framebuffer fb;
    FrameMemory memory;
    fill_rect(fb, 0, 0, screen_width, 196, 0x0000CD);
    fill_rect(fb, 0, 196, screen_width, 60, 0xCD0000);
    RenderSnapshot snapshot = scene_state(5, 0, BossPhase::Dormant);
    snapshot.clock = 1.3f;
    for (const ActorSnapshot& actor : snapshot_actors(memory, 5, snapshot.clock)) {
        draw_actor(fb, actor, 5, snapshot);
    }
    draw_object(fb, Item::Rope, 11.0f, 1.8f, 6.0f, 5, 0u);
    draw_coin(fb, 14.0f, 2.4f, 6.0f, 5, snapshot.clock, 0u);
    return fb;
}

TEST(ActorSheets, MatchTheLookedAtPictures) {
    struct Sheet {
        const char* name;
        Framebuffer (*draw)();
        uint64_t hash;
    };
    const std::array<Sheet, 4> sheets{{
        {"icons_and_creatures", icons_and_creatures, 0x1cdd9de2c1ecbfecull},
        {"residents_and_bells", residents_and_bells, 0x58b859c667cafd58ull},
        {"thicket_scene", thicket_scene, 0xe32e3945bb4d9bc8ull},
        {"cove_scene", cove_scene, 0xab188b1fa8a60157ull},
    }};
    for (const Sheet& sheet : sheets) {
        const Framebuffer fb = sheet.draw();
        save(fb, sheet.name);
        EXPECT_TRUE(test::frame_is_golden(fb, sheet.hash, sheet.name));
    }
}

}  // namespace
}  // namespace pelko
