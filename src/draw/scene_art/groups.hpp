// SPDX-License-Identifier: MIT
// The six backdrop groups. Each group's file draws its sky band (layer 1) and,
// for each of its scenes, the landmark with its label (layer 2) and the props
// (layer 3), declared here in the group's namespace under the scene they
// belong to; the scene look table picks them by scene. Each group also lists
// its art, so that a scene can be checked to take its art from its own group.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "draw/render_snapshot.hpp"
#include "draw/scene_looks.hpp"
#include "raster/framebuffer.hpp"
#include "raster/projection.hpp"

namespace pelko {

void draw_hills_backdrop(Framebuffer& fb, const RenderSnapshot& snapshot);
void draw_mine_backdrop(Framebuffer& fb, const RenderSnapshot& snapshot);
void draw_village_backdrop(Framebuffer& fb, const RenderSnapshot& snapshot);
void draw_sea_backdrop(Framebuffer& fb, const RenderSnapshot& snapshot);
void draw_sea_bed_backdrop(Framebuffer& fb, const RenderSnapshot& snapshot);
void draw_night_backdrop(Framebuffer& fb, const RenderSnapshot& snapshot);

// s3(k) = (scene + k) mod 3, the per-scene variation of several backdrops.
inline int32_t s3(RoomId room, int32_t k) {
    return static_cast<int32_t>((room + static_cast<RoomId>(k)) % 3);
}
// The one-pixel bob of several props: round(sin(1.7 clock)), one of -1, 0, 1.
int32_t bob(float clock);

// ---- G1 hills (hills.cpp) ----

namespace hills {
// 0, the orchard.
void draw_orchard_apples(Framebuffer& fb, const RenderSnapshot& s);
void draw_apple_cart(Framebuffer& fb, const RenderSnapshot& s);
void draw_orchard_butterfly(Framebuffer& fb, const RenderSnapshot& s);
// 1, the broken crossing.
void draw_ferry_house(Framebuffer& fb, const RenderSnapshot& s);
void draw_gap_sign(Framebuffer& fb, const RenderSnapshot& s);
void draw_field_furrows(Framebuffer& fb, const RenderSnapshot& s);
void draw_leaping_fish(Framebuffer& fb, const RenderSnapshot& s);
// 2, the bell tower (its windows are on the tower block, with its details).
void draw_tower_clock(Framebuffer& fb, const RenderSnapshot& s);
// 3, the well.
void draw_well_roof(Framebuffer& fb, const RenderSnapshot& s);
void draw_well_winch(Framebuffer& fb, const RenderSnapshot& s);
// 5, above the treetops.
void draw_stilt_house(Framebuffer& fb, const RenderSnapshot& s);
void draw_hanging_cradle(Framebuffer& fb, const RenderSnapshot& s);
void draw_nest(Framebuffer& fb, const RenderSnapshot& s);
// 10, bramble hollow.
void draw_bramble(Framebuffer& fb, const RenderSnapshot& s);
void draw_sprouting_stump(Framebuffer& fb, const RenderSnapshot& s);
void draw_fireflies(Framebuffer& fb, const RenderSnapshot& s);
// 11, the moonlit grove.
void draw_giant_mushrooms(Framebuffer& fb, const RenderSnapshot& s);
void draw_grove_moon(Framebuffer& fb, const RenderSnapshot& s);
void draw_moonflowers(Framebuffer& fb, const RenderSnapshot& s);
void draw_grove_butterfly(Framebuffer& fb, const RenderSnapshot& s);
// 22, let sleeping dragons lie.
void draw_dragon_rocks(Framebuffer& fb, const RenderSnapshot& s);
void draw_knight_shield(Framebuffer& fb, const RenderSnapshot& s);
void draw_dragon_eye_or_snore(Framebuffer& fb, const RenderSnapshot& s);
// 23, the hanging gardens.
void draw_hanging_vines(Framebuffer& fb, const RenderSnapshot& s);
void draw_trellis(Framebuffer& fb, const RenderSnapshot& s);
void draw_garden_butterfly(Framebuffer& fb, const RenderSnapshot& s);

// Every landmark and prop above, one scene to a line.
// clang-format off
inline constexpr std::array art{
    draw_orchard_apples, draw_apple_cart, draw_orchard_butterfly,  // 0
    draw_ferry_house, draw_gap_sign, draw_field_furrows, draw_leaping_fish,  // 1
    draw_tower_clock,  // 2
    draw_well_roof, draw_well_winch,  // 3
    draw_stilt_house, draw_hanging_cradle, draw_nest,  // 5
    draw_bramble, draw_sprouting_stump, draw_fireflies,  // 10
    draw_giant_mushrooms, draw_grove_moon, draw_moonflowers, draw_grove_butterfly,  // 11
    draw_dragon_rocks, draw_knight_shield, draw_dragon_eye_or_snore,  // 22
    draw_hanging_vines, draw_trellis, draw_garden_butterfly,  // 23
};
// clang-format on
}  // namespace hills

// ---- G2 mine (mine.cpp) ----

namespace mine {
// 4, the mine mouth.
void draw_mine_mouth(Framebuffer& fb, const RenderSnapshot& s);
void draw_hanging_lantern(Framebuffer& fb, const RenderSnapshot& s);
void draw_ore_cart(Framebuffer& fb, const RenderSnapshot& s);
// 19, the quarry.
void draw_quarry_crane(Framebuffer& fb, const RenderSnapshot& s);
void draw_rock_face(Framebuffer& fb, const RenderSnapshot& s);
void draw_pick(Framebuffer& fb, const RenderSnapshot& s);
// 20, the forge.
void draw_forge(Framebuffer& fb, const RenderSnapshot& s);
void draw_anvil(Framebuffer& fb, const RenderSnapshot& s);
void draw_bellows(Framebuffer& fb, const RenderSnapshot& s);
// 21, the coal cellar.
void draw_coal_heaps(Framebuffer& fb, const RenderSnapshot& s);
void draw_coal_hopper(Framebuffer& fb, const RenderSnapshot& s);
void draw_hoist_winch(Framebuffer& fb, const RenderSnapshot& s);

// Every landmark and prop above, one scene to a line.
// clang-format off
inline constexpr std::array art{
    draw_mine_mouth, draw_hanging_lantern, draw_ore_cart,  // 4
    draw_quarry_crane, draw_rock_face, draw_pick,  // 19
    draw_forge, draw_anvil, draw_bellows,  // 20
    draw_coal_heaps, draw_coal_hopper, draw_hoist_winch,  // 21
};
// clang-format on
}  // namespace mine

// ---- G3 village (village.cpp) ----

namespace village {
// 6, the village green.
void draw_bunting(Framebuffer& fb, const RenderSnapshot& s);
void draw_market_stall(Framebuffer& fb, const RenderSnapshot& s);
// 7, the baker's oven.
void draw_bakery(Framebuffer& fb, const RenderSnapshot& s);
void draw_bread_shelf(Framebuffer& fb, const RenderSnapshot& s);
void draw_chimney_steam(Framebuffer& fb, const RenderSnapshot& s);
// 8, the windless mill. Its sails turn about the hub (the left of its two
// columns), each reaching this far from it; the first sail's angle, in
// radians clockwise from pointing right.
inline constexpr ScreenPoint mill_hub{226, 75};
inline constexpr int32_t mill_sail_reach = 29;
float mill_sail_angle(const RenderSnapshot& s);
void draw_windmill(Framebuffer& fb, const RenderSnapshot& s);
void draw_mill_wheel(Framebuffer& fb, const RenderSnapshot& s);
void draw_flour_sacks(Framebuffer& fb, const RenderSnapshot& s);
void draw_flour_specks(Framebuffer& fb, const RenderSnapshot& s);
// 9, the apothecary.
void draw_bottle_shelf(Framebuffer& fb, const RenderSnapshot& s);
void draw_still(Framebuffer& fb, const RenderSnapshot& s);
void draw_flask_bubbles(Framebuffer& fb, const RenderSnapshot& s);
void draw_drying_herbs(Framebuffer& fb, const RenderSnapshot& s);
// 24, the clockmaker.
void draw_clock_tower(Framebuffer& fb, const RenderSnapshot& s);
void draw_clockwork_gears(Framebuffer& fb, const RenderSnapshot& s);

// Every landmark and prop above, one scene to a line.
// clang-format off
inline constexpr std::array art{
    draw_bunting, draw_market_stall,  // 6
    draw_bakery, draw_bread_shelf, draw_chimney_steam,  // 7
    draw_windmill, draw_mill_wheel, draw_flour_sacks, draw_flour_specks,  // 8
    draw_bottle_shelf, draw_still, draw_flask_bubbles, draw_drying_herbs,  // 9
    draw_clock_tower, draw_clockwork_gears,  // 24
};
// clang-format on
}  // namespace village

// ---- G4 sea (sea.cpp) ----

namespace sea {
// 12, the fisherman's jetty.
void draw_fishing_net(Framebuffer& fb, const RenderSnapshot& s);
void draw_drying_nets(Framebuffer& fb, const RenderSnapshot& s);
void draw_net_floats(Framebuffer& fb, const RenderSnapshot& s);
// 26, the smuggler's cove.
void draw_moored_boat(Framebuffer& fb, const RenderSnapshot& s);
void draw_barrels(Framebuffer& fb, const RenderSnapshot& s);
void draw_quay_flag(Framebuffer& fb, const RenderSnapshot& s);
void draw_bottle(Framebuffer& fb, const RenderSnapshot& s);
// 27, the dark lighthouse.
void draw_lighthouse(Framebuffer& fb, const RenderSnapshot& s);
void draw_weather_vane(Framebuffer& fb, const RenderSnapshot& s);
void draw_gull(Framebuffer& fb, const RenderSnapshot& s);
void draw_vane_lamp(Framebuffer& fb, const RenderSnapshot& s);

// Every landmark and prop above, one scene to a line.
// clang-format off
inline constexpr std::array art{
    draw_fishing_net, draw_drying_nets, draw_net_floats,  // 12
    draw_moored_boat, draw_barrels, draw_quay_flag, draw_bottle,  // 26
    draw_lighthouse, draw_weather_vane, draw_gull, draw_vane_lamp,  // 27
};
// clang-format on
}  // namespace sea

// ---- G5 sea bed (sea_bed.cpp) ----

namespace sea_bed {
// 13, the kelp stair.
void draw_sunken_steps(Framebuffer& fb, const RenderSnapshot& s);
void draw_anchor(Framebuffer& fb, const RenderSnapshot& s);
void draw_light_dashes(Framebuffer& fb, const RenderSnapshot& s);
// 14, the coral garden.
void draw_coral_stalks(Framebuffer& fb, const RenderSnapshot& s);
void draw_clam(Framebuffer& fb, const RenderSnapshot& s);
// 15, the wreck.
void draw_wreck(Framebuffer& fb, const RenderSnapshot& s);
void draw_ships_wheel(Framebuffer& fb, const RenderSnapshot& s);
void draw_torn_flag(Framebuffer& fb, const RenderSnapshot& s);
// 16, the grotto.
void draw_grotto(Framebuffer& fb, const RenderSnapshot& s);
void draw_coral_fan(Framebuffer& fb, const RenderSnapshot& s);
void draw_pearl_string(Framebuffer& fb, const RenderSnapshot& s);
// 17, the bubble vent.
void draw_bubble_vent(Framebuffer& fb, const RenderSnapshot& s);
void draw_vent_chimney(Framebuffer& fb, const RenderSnapshot& s);
void draw_vent_smoke(Framebuffer& fb, const RenderSnapshot& s);
void draw_chimney_rivets(Framebuffer& fb, const RenderSnapshot& s);
// 18, the vault.
void draw_vault_door(Framebuffer& fb, const RenderSnapshot& s);
void draw_trident_panels(Framebuffer& fb, const RenderSnapshot& s);
void draw_spilled_coins(Framebuffer& fb, const RenderSnapshot& s);

// Every landmark and prop above, one scene to a line.
// clang-format off
inline constexpr std::array art{
    draw_sunken_steps, draw_anchor, draw_light_dashes,  // 13
    draw_coral_stalks, draw_clam,  // 14
    draw_wreck, draw_ships_wheel, draw_torn_flag,  // 15
    draw_grotto, draw_coral_fan, draw_pearl_string,  // 16
    draw_bubble_vent, draw_vent_chimney, draw_vent_smoke, draw_chimney_rivets,  // 17
    draw_vault_door, draw_trident_panels, draw_spilled_coins,  // 18
};
// clang-format on
}  // namespace sea_bed

// ---- G6 night (night.cpp) ----

namespace night {
// 25, the chapel.
void draw_chapel(Framebuffer& fb, const RenderSnapshot& s);
void draw_chapel_windows(Framebuffer& fb, const RenderSnapshot& s);
void draw_candles(Framebuffer& fb, const RenderSnapshot& s);
// 28, the tower stairs.
void draw_gate_gears(Framebuffer& fb, const RenderSnapshot& s);
void draw_counterweights(Framebuffer& fb, const RenderSnapshot& s);
// 29, the belfry.
void draw_belfry(Framebuffer& fb, const RenderSnapshot& s);
void draw_banners(Framebuffer& fb, const RenderSnapshot& s);
void draw_belfry_lamp(Framebuffer& fb, const RenderSnapshot& s);

// Every landmark and prop above, one scene to a line.
// clang-format off
inline constexpr std::array art{
    draw_chapel, draw_chapel_windows, draw_candles,  // 25
    draw_gate_gears, draw_counterweights,  // 28
    draw_belfry, draw_banners, draw_belfry_lamp,  // 29
};
// clang-format on
}  // namespace night

// ---- The groups by BackdropGroup ----

struct GroupArt {
    BackdropGroup group;
    ArtFn backdrop;              // layer 1, the sky band
    std::span<const ArtFn> art;  // every landmark and prop the group's file draws
};
inline constexpr std::array<GroupArt, backdrop_group_count> group_art{{
    {.group = BackdropGroup::Hills, .backdrop = draw_hills_backdrop, .art = hills::art},
    {.group = BackdropGroup::Mine, .backdrop = draw_mine_backdrop, .art = mine::art},
    {.group = BackdropGroup::Village, .backdrop = draw_village_backdrop, .art = village::art},
    {.group = BackdropGroup::Sea, .backdrop = draw_sea_backdrop, .art = sea::art},
    {.group = BackdropGroup::SeaBed, .backdrop = draw_sea_bed_backdrop, .art = sea_bed::art},
    {.group = BackdropGroup::Night, .backdrop = draw_night_backdrop, .art = night::art},
}};
constexpr const GroupArt& art_of(BackdropGroup group) {
    return group_art[static_cast<std::size_t>(group)];
}

// ---- Details drawn with the blocks (scene_art.cpp) ----

// Scene 2: the bell tower's front face: its windows, then its lamp and door.
void draw_tower_front(Framebuffer& fb, const RenderSnapshot& s, const Block& tower);
void draw_tower_windows(Framebuffer& fb, const RenderSnapshot& s, const Block& tower);
void draw_tower_door(Framebuffer& fb, const RenderSnapshot& s, const Block& tower);
// Scene 3: the well's mouth on its top.
void draw_well_mouth(Framebuffer& fb, const RenderSnapshot& s, const Block& well);

}  // namespace pelko
