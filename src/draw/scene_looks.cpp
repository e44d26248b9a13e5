// SPDX-License-Identifier: MIT
// Sections: the colour schemes; the table, one row per scene; the checks the
// compiler makes of it.
#include "draw/scene_looks.hpp"

#include "draw/actors.hpp"
#include "draw/scene_art/groups.hpp"

namespace pelko {

namespace {

// ---- The colour schemes ----

// Depth scenes: floor top, floor and block sides, block tops.
constexpr DepthColours valley{.floor_top = Ink::Yellow, .sides = Ink::Red, .block_top = Ink::Green};
constexpr DepthColours village_street{
    .floor_top = Ink::DimYellow, .sides = Ink::Red, .block_top = Ink::Yellow};
constexpr DepthColours woods{
    .floor_top = Ink::DimGreen, .sides = Ink::DimRed, .block_top = Ink::Green};
constexpr DepthColours shore{
    .floor_top = Ink::Yellow, .sides = Ink::DimRed, .block_top = Ink::White};
constexpr DepthColours sea_floor{
    .floor_top = Ink::DimCyan, .sides = Ink::Blue, .block_top = Ink::Yellow};
constexpr DepthColours quarry{
    .floor_top = Ink::DimCyan, .sides = Ink::Red, .block_top = Ink::DimWhite};
constexpr DepthColours chapel{
    .floor_top = Ink::DimWhite, .sides = Ink::Magenta, .block_top = Ink::White};
constexpr DepthColours belfry{
    .floor_top = Ink::DimYellow, .sides = Ink::Blue, .block_top = Ink::Cyan};

// Side-on scenes: ground and ledge bodies, the line along row 196, ledge tops.
constexpr SideOnColours mine_shaft{
    .ground = Ink::Red, .line = Ink::DimCyan, .ledge_top = Ink::DimWhite};
constexpr SideOnColours treetops{
    .ground = Ink::DimRed, .line = Ink::DimGreen, .ledge_top = Ink::Green};
constexpr SideOnColours cliff{.ground = Ink::DimRed, .line = Ink::Yellow, .ledge_top = Ink::White};
constexpr SideOnColours tower{.ground = Ink::Blue, .line = Ink::DimYellow, .ledge_top = Ink::Cyan};

// ---- The table ----

using enum BackdropGroup;

constexpr std::array<SceneLook, room_count> scene_looks{{
    {.room = 0,  // THE ORCHARD
     .group = Hills,
     .sky = Sky::Day,
     .depth_colours = valley,
     .trees = true,
     .landmark = hills::draw_orchard_apples,
     .props = {hills::draw_apple_cart, hills::draw_orchard_butterfly}},
    {.room = 1,  // THE BROKEN CROSSING
     .group = Hills,
     .sky = Sky::Day,
     .depth_colours = valley,
     .trees = true,
     .landmark = hills::draw_ferry_house,
     .props = {hills::draw_gap_sign, hills::draw_field_furrows, hills::draw_leaping_fish}},
    {.room = 2,  // THE BELL TOWER
     .group = Hills,
     .sky = Sky::Day,
     .depth_colours = valley,
     .trees = true,
     .block_details = draw_tower_front,  // the landmark: its windows are on the tower
     .props = {hills::draw_tower_clock}},
    {.room = 3,  // A WELL KEPT SECRET
     .group = Hills,
     .sky = Sky::Day,
     .depth_colours = valley,
     .trees = true,
     .block_details = draw_well_mouth,
     .landmark = hills::draw_well_roof,
     .props = {hills::draw_well_winch},
     .back_label = ScreenPoint{137, 104},  // at the exit's left end, clear of the well's mouth
     .hint = ScreenPoint{190, 94}},        // beside the well's winch, clear of its mouth
    {.room = 4,                            // THE RUSTY MINE
     .group = Mine,
     .sky = Sky::Covered,
     .side_on_colours = mine_shaft,
     .landmark = mine::draw_mine_mouth,
     .props = {mine::draw_hanging_lantern, mine::draw_ore_cart},
     .side_on_marks = SideOnMarks{.left = {13, 179}, .right = {350, 100}}},
    {.room = 5,  // ABOVE THE TREETOPS
     .group = Hills,
     .sky = Sky::Night,
     .side_on_colours = treetops,
     .landmark = hills::draw_stilt_house,
     .props = {hills::draw_hanging_cradle, hills::draw_nest},
     .behind = {Ink::Yellow, Ink::Cyan},  // the treehouse's walls and the pond on the treetops
     .side_on_marks = SideOnMarks{.left = {13, 100}, .right = {350, 179}}},
    {.room = 6,  // THE VILLAGE GREEN
     .group = Village,
     .sky = Sky::Day,
     .depth_colours = village_street,
     .landmark = village::draw_bunting,
     .props = {village::draw_market_stall}},
    {.room = 7,  // THE BAKER'S OVEN
     .group = Village,
     .sky = Sky::Day,
     .depth_colours = village_street,
     .resident = residents::baker,
     .landmark = village::draw_bakery,
     .props = {village::draw_bread_shelf, village::draw_chimney_steam},
     .hint = ScreenPoint{192, 102}},  // over the baker's hat
    {.room = 8,                       // THE WINDLESS MILL
     .group = Village,
     .sky = Sky::Day,
     .depth_colours = village_street,
     .landmark = village::draw_windmill,
     .props = {village::draw_mill_wheel, village::draw_flour_sacks, village::draw_flour_specks},
     .behind = {Ink::Cyan, Ink::Black}},  // the houses behind the mill
    {.room = 9,                           // THE APOTHECARY
     .group = Village,
     .sky = Sky::Day,
     .depth_colours = village_street,
     .resident = residents::apothecary,
     .landmark = village::draw_bottle_shelf,
     .props = {village::draw_still, village::draw_flask_bubbles, village::draw_drying_herbs},
     .behind = {Ink::Cyan, Ink::Black},    // the houses behind the shop
     .back_label = ScreenPoint{148, 104},  // left along the exit, clear of the tall hat's brim
     .hint = ScreenPoint{192, 96}},        // over the apothecary's tall hat
    {.room = 10,                           // BRAMBLE HOLLOW
     .group = Hills,
     .sky = Sky::Night,
     .depth_colours = woods,
     .trees = true,
     .resident = residents::boar,
     .landmark = hills::draw_bramble,
     .props = {hills::draw_sprouting_stump, hills::draw_fireflies},
     .hint = ScreenPoint{190, 115}},  // over the boar's back
    {.room = 11,                      // THE MOONLIT GROVE
     .group = Hills,
     .sky = Sky::Night,
     .depth_colours = woods,
     .trees = true,
     .landmark = hills::draw_giant_mushrooms,
     .props = {hills::draw_grove_moon, hills::draw_moonflowers, hills::draw_grove_butterfly}},
    {.room = 12,  // THE FISHERMAN'S JETTY
     .group = Sea,
     .sky = Sky::Day,
     .depth_colours = shore,
     .resident = residents::fisherman,
     .landmark = sea::draw_fishing_net,
     .props = {sea::draw_drying_nets, sea::draw_net_floats},
     .hint = ScreenPoint{192, 98}},  // over the fisherman
    {.room = 13,                     // THE KELP STAIR
     .group = SeaBed,
     .sky = Sky::Covered,
     .depth_colours = sea_floor,
     .landmark = sea_bed::draw_sunken_steps,
     .props = {sea_bed::draw_anchor, sea_bed::draw_light_dashes}},
    {.room = 14,  // THE CORAL GARDEN
     .group = SeaBed,
     .sky = Sky::Covered,
     .depth_colours = sea_floor,
     .landmark = sea_bed::draw_coral_stalks,
     .props = {sea_bed::draw_clam}},
    {.room = 15,  // THE WRECKED SLOOP
     .group = SeaBed,
     .sky = Sky::Covered,
     .depth_colours = sea_floor,
     .landmark = sea_bed::draw_wreck,
     .props = {sea_bed::draw_ships_wheel, sea_bed::draw_torn_flag}},
    {.room = 16,  // THE MERMAID'S GROTTO
     .group = SeaBed,
     .sky = Sky::Covered,
     .depth_colours = sea_floor,
     .resident = residents::mermaid,
     .landmark = sea_bed::draw_grotto,
     .props = {sea_bed::draw_coral_fan, sea_bed::draw_pearl_string},
     .hint = ScreenPoint{192, 107}},  // over the mermaid
    {.room = 17,                      // THE BUBBLE CHIMNEY
     .group = SeaBed,
     .sky = Sky::Covered,
     .depth_colours = sea_floor,
     .landmark = sea_bed::draw_bubble_vent,
     .props = {sea_bed::draw_vent_chimney, sea_bed::draw_vent_smoke, sea_bed::draw_chimney_rivets}},
    {.room = 18,  // THE SUNKEN VAULT
     .group = SeaBed,
     .sky = Sky::Covered,
     .depth_colours = sea_floor,
     .landmark = sea_bed::draw_vault_door,
     .props = {sea_bed::draw_trident_panels, sea_bed::draw_spilled_coins}},
    {.room = 19,  // THE QUARRY PATH
     .group = Mine,
     .sky = Sky::Covered,
     .depth_colours = quarry,
     .landmark = mine::draw_quarry_crane,
     .props = {mine::draw_rock_face, mine::draw_pick}},
    {.room = 20,  // THE OLD FORGE
     .group = Mine,
     .sky = Sky::Covered,
     .depth_colours = quarry,
     .landmark = mine::draw_forge,
     .props = {mine::draw_anvil, mine::draw_bellows}},
    {.room = 21,  // THE COAL CELLAR
     .group = Mine,
     .sky = Sky::Covered,
     .side_on_colours = mine_shaft,
     .landmark = mine::draw_coal_heaps,
     .props = {mine::draw_coal_hopper, mine::draw_hoist_winch},
     .side_on_marks = SideOnMarks{.left = {13, 179}, .right = {350, 179}}},
    {.room = 22,  // LET SLEEPING DRAGONS LIE
     .group = Hills,
     .sky = Sky::Night,
     .depth_colours = woods,
     .trees = true,
     .resident = residents::dragon,
     .landmark = hills::draw_dragon_rocks,
     .props = {hills::draw_knight_shield, hills::draw_dragon_eye_or_snore},
     .hint = ScreenPoint{184, 84}},  // by the tip of the dragon's wing
    {.room = 23,                     // THE HANGING GARDENS
     .group = Hills,
     .sky = Sky::Night,
     .side_on_colours = treetops,
     .landmark = hills::draw_hanging_vines,
     .props = {hills::draw_trellis, hills::draw_garden_butterfly},
     .behind = {Ink::Yellow, Ink::Black},  // the trellis and the clock of the hint
     .side_on_marks = SideOnMarks{.left = {13, 179}, .right = {350, 179}}},
    {.room = 24,  // THE CLOCKMAKER
     .group = Village,
     .sky = Sky::Day,
     .depth_colours = village_street,
     .resident = residents::clockmaker,
     .landmark = village::draw_clock_tower,
     .props = {village::draw_clockwork_gears},
     .hint = ScreenPoint{192, 107}},  // over the clockmaker
    {.room = 25,                      // THE RUINED CHAPEL
     .group = Night,
     .sky = Sky::Night,
     .depth_colours = chapel,
     .landmark = night::draw_chapel,
     .props = {night::draw_chapel_windows, night::draw_candles}},
    {.room = 26,  // SMUGGLER'S COVE
     .group = Sea,
     .sky = Sky::Day,
     .depth_colours = shore,
     .landmark = sea::draw_moored_boat,
     .props = {sea::draw_barrels, sea::draw_quay_flag, sea::draw_bottle}},
    {.room = 27,  // THE DARK LIGHTHOUSE
     .group = Sea,
     .sky = Sky::Day,
     .side_on_colours = cliff,
     .landmark = sea::draw_lighthouse,
     .props = {sea::draw_weather_vane, sea::draw_gull, sea::draw_vane_lamp},
     // The storm cloud hangs over the left half of the up door's label: it
     // stands over the arch's right half.
     .side_on_marks = SideOnMarks{.left = {13, 179}, .right = {350, 100}, .up_label_dx = 0}},
    {.room = 28,  // THE TOWER STAIRS, with no landmark
     .group = Night,
     .sky = Sky::Night,
     .side_on_colours = tower,
     .props = {night::draw_gate_gears, night::draw_counterweights},
     .side_on_marks = SideOnMarks{.left = {13, 100}, .right = {350, 179}}},
    {.room = 29,  // THE SILENT BELFRY
     .group = Night,
     .sky = Sky::Night,
     .depth_colours = belfry,
     .landmark = night::draw_belfry,
     .props = {night::draw_banners, night::draw_belfry_lamp}},
}};

// A scene number past the table: the night sky band alone, on the belfry's colours.
constexpr SceneLook no_scene{
    .room = room_count, .group = Night, .sky = Sky::Night, .depth_colours = belfry};

// ---- The rims ----

// The rim round an object's backing disc and round a coin, by the ground the
// figure lies on. A lit lip, never black: a figure on a block top stands
// against the black sky behind the block, and a black edge would also run
// into the black speckles of the floor round it. Never the ground's own ink.
struct RimRow {
    Ink ground;
    Ink rim;
};
constexpr std::array<RimRow, 8> rim_rows{{
    {Ink::Yellow, Ink::White},
    {Ink::DimYellow, Ink::Yellow},
    {Ink::Green, Ink::White},
    {Ink::DimGreen, Ink::Green},
    {Ink::White, Ink::Yellow},
    {Ink::DimWhite, Ink::White},
    {Ink::Cyan, Ink::White},
    {Ink::DimCyan, Ink::Cyan},
}};

constexpr std::optional<Ink> rim_row(Ink ground) {
    for (const RimRow& row : rim_rows)
        if (row.ground == ground) return row.rim;
    return std::nullopt;
}

// ---- The checks ----

constexpr bool rows_in_scene_order() {
    for (RoomId room = 0; room < room_count; ++room)
        if (scene_looks[room].room != room) return false;
    return true;
}
static_assert(rows_in_scene_order(), "one row per scene, in scene order");

// The world's own settings: the sea bed is exactly the underwater scenes, and
// a scene has the colours of its layout and no other.
constexpr bool looks_match_the_world() {
    for (const SceneLook& look : scene_looks) {
        if ((look.group == SeaBed) != is_underwater(look.room)) return false;
        if (look.side_on_colours.has_value() != is_side_on(look.room)) return false;
        if (look.depth_colours.has_value() == is_side_on(look.room)) return false;
    }
    return true;
}
static_assert(looks_match_the_world(), "sea bed under water; colours for the scene's layout");

// Trees, residents and block details belong to the draw list of a depth
// scene: a side-on scene has none of them.
constexpr bool side_on_scenes_have_no_depth_art() {
    for (const SceneLook& look : scene_looks) {
        if (!is_side_on(look.room)) continue;
        if (look.trees || look.resident != nullptr || look.block_details != nullptr) return false;
    }
    return true;
}
static_assert(side_on_scenes_have_no_depth_art());

// What each group paints overhead: the village and the sea by day, stars at
// night, rock over the mine and water over the sea bed; the hills either.
constexpr bool skies_match_the_groups() {
    for (const SceneLook& look : scene_looks) {
        switch (look.group) {
            case Hills:
                if (look.sky == Sky::Covered) return false;
                break;
            case Village:
            case Sea:
                if (look.sky != Sky::Day) return false;
                break;
            case Night:
                if (look.sky != Sky::Night) return false;
                break;
            case Mine:
            case SeaBed:
                if (look.sky != Sky::Covered) return false;
                break;
        }
    }
    return true;
}
static_assert(skies_match_the_groups());

// Every floor and block top a figure can lie on has a rim of its own, which
// parts from it and from the black.
constexpr bool every_ground_has_a_rim() {
    for (const RimRow& row : rim_rows)
        if (row.rim == row.ground || row.rim == Ink::Black) return false;
    for (const SceneLook& look : scene_looks) {
        if (!look.depth_colours) continue;
        if (!rim_row(look.depth_colours->floor_top) || !rim_row(look.depth_colours->block_top))
            return false;
    }
    return rim_row(no_scene.depth_colours->floor_top) && rim_row(no_scene.depth_colours->block_top);
}
static_assert(every_ground_has_a_rim(), "a rim for every ground, neither black nor the ground");

constexpr bool groups_in_order() {
    for (std::size_t g = 0; g < group_art.size(); ++g)
        if (static_cast<std::size_t>(group_art[g].group) != g) return false;
    return true;
}
static_assert(groups_in_order(), "one group row per backdrop group, in enum order");

// Which group each landmark and prop belongs to is checked by the draw tests,
// not here: a function's address is no constant the compiler may compare in a
// build that keeps its null checks (UndefinedBehaviorSanitizer's).

}  // namespace

const SceneLook& scene_look(RoomId room) {
    return room < room_count ? scene_looks[room] : no_scene;
}

Ink rim_on(Ink ground) {
    return rim_row(ground).value_or(Ink::White);
}

}  // namespace pelko
