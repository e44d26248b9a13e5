// SPDX-License-Identifier: MIT
// The scene table, the exit table with its gates, the doors of the side-on
// scenes, and the queries over them.
//
// Sections: scene table; exit table; doors; compile-time checks; queries.
#include "world/rooms.hpp"

#include <array>
#include <cmath>

namespace pelko {

namespace {

// ---------------------------------------------------------------- scene table

enum class Layout : uint8_t { Depth, SideOn, Underwater };

// One row per scene holding its layout and the three texts the queries hand out; rooms_in_order
// requires row i to carry id i, so the queries index room_table directly by RoomId.
struct RoomInfo {
    // Must equal the row's position in room_table; a mismatch stops compilation at the
    // rooms_in_order assertion.
    RoomId id = 0;
    // Must agree with is_side_on and is_underwater for this id in both directions, so the layout
    // can never contradict the scene sets used elsewhere.
    Layout layout = Layout::Depth;
    std::string_view name;
    // May be no_line, and first_visit_line returns it unchanged, so an empty view is how a caller
    // learns that the scene has no first-visit line.
    std::string_view first_visit;
    // Never empty for a row in the table: rooms_in_order rejects an empty guidance, so the rows
    // without a line of their own point at shared_guidance.
    std::string_view guidance;
};

// A scene without a first-visit line shows its name on the first entry too.
constexpr std::string_view no_line{};

// What the quieter scenes say when the hero asks for guidance.
constexpr std::string_view shared_guidance = "FOLLOW THE EXITS. F1 SHOWS THE WORLD MAP.";

// Exactly room_count rows in id order, so room_table[room] is scene room's row; for example,
// room_table[21] is THE COAL CELLAR with the SideOn layout.
constexpr std::array<RoomInfo, room_count> room_table{{
    {.id = 0,
     .layout = Layout::Depth,
     .name = "THE ORCHARD",
     .first_visit = no_line,
     .guidance = "A WELL TO THE NORTH. THE VILLAGE TO THE WEST."},
    {.id = 1,
     .layout = Layout::Depth,
     .name = "THE BROKEN CROSSING",
     .first_visit = no_line,
     .guidance = "THE CROSSING LEADS TO THE TOWER AND COAST."},
    {.id = 2,
     .layout = Layout::Depth,
     .name = "THE BELL TOWER",
     .first_visit = "LIRRA'S RIBBON HANGS FROM THE LOCKED TOWER DOOR.",
     .guidance = "RESTORE THE CLOCK, CLAPPER, ROPE AND BEACON."},
    {.id = 3,
     .layout = Layout::Depth,
     .name = "A WELL KEPT SECRET",
     .first_visit = "A NOTE: THE KEEPER HID HIS KEY BENEATH THIS LID.",
     .guidance = "THE QUARRY LIES NORTH. THE MINE LIES EAST."},
    {.id = 4,
     .layout = Layout::SideOn,
     .name = "THE RUSTY MINE",
     .first_visit = "SMOKE FROM THE HIGH PASSAGE. THE CART IS SEIZED.",
     .guidance = "THE FORGE IS NORTH. THE TREETOPS LIE EAST."},
    {.id = 5,
     .layout = Layout::SideOn,
     .name = "ABOVE THE TREETOPS",
     .first_visit = "THE STREAM TOOK THE PATH. WATCH THE SPIDER'S WEB.",
     .guidance = "ROPE ABOVE; WATER BELOW. WATCH THE SPIDER RISE."},
    {.id = 6,
     .layout = Layout::Depth,
     .name = "THE VILLAGE GREEN",
     .first_visit = "MABB: WITHOUT THE BELL, NONE OF US CAN SLEEP.",
     .guidance = "MILL SOUTH. BAKER WEST. HERBALIST NORTH."},
    {.id = 7,
     .layout = Layout::Depth,
     .name = "THE BAKER'S OVEN",
     .first_visit = no_line,
     .guidance = shared_guidance},
    {.id = 8,
     .layout = Layout::Depth,
     .name = "THE WINDLESS MILL",
     .first_visit = no_line,
     .guidance = shared_guidance},
    {.id = 9,
     .layout = Layout::Depth,
     .name = "THE APOTHECARY",
     .first_visit = "HESTER: MY DRAUGHT COULD QUIET VORN'S DRAGON.",
     .guidance = shared_guidance},
    {.id = 10,
     .layout = Layout::Depth,
     .name = "BRAMBLE HOLLOW",
     .first_visit = no_line,
     .guidance = shared_guidance},
    {.id = 11,
     .layout = Layout::Depth,
     .name = "THE MOONLIT GROVE",
     .first_visit = "LIRRA LEFT FLOWERS HERE. NOW THE WEBS ARE THICK.",
     .guidance = "A BLUE MUSHROOM GROWS NEAR THE MOONFLOWER."},
    {.id = 12,
     .layout = Layout::Depth,
     .name = "THE FISHERMAN'S JETTY",
     .first_visit = "FINN: VORN CAST THE BELL'S HEART INTO THE SEA.",
     .guidance = "THE SOUTH JETTY LADDER DESCENDS INTO THE SEA."},
    {.id = 13,
     .layout = Layout::Underwater,
     .name = "THE KELP STAIR",
     .first_visit = no_line,
     .guidance = "NORTH RETURNS ASHORE. KEEP YOUR SNORKEL."},
    {.id = 14,
     .layout = Layout::Underwater,
     .name = "THE CORAL GARDEN",
     .first_visit = no_line,
     .guidance = shared_guidance},
    {.id = 15,
     .layout = Layout::Underwater,
     .name = "THE WRECKED SLOOP",
     .first_visit = "THE WRECK CARRIED PARTS FOR THE TOWER CLOCK.",
     .guidance = shared_guidance},
    {.id = 16,
     .layout = Layout::Underwater,
     .name = "THE MERMAID'S GROTTO",
     .first_visit = "THE MERMAID HOLDS A LENS THAT STILL REMEMBERS LIGHT.",
     .guidance = shared_guidance},
    {.id = 17,
     .layout = Layout::Underwater,
     .name = "THE BUBBLE CHIMNEY",
     .first_visit = no_line,
     .guidance = "CLEAR THE VENT FOR A QUICK WAY BACK ASHORE."},
    {.id = 18,
     .layout = Layout::Underwater,
     .name = "THE SUNKEN VAULT",
     .first_visit = "BEHIND THE COPPER LOCK: THE BELL'S STOLEN HEART.",
     .guidance = shared_guidance},
    {.id = 19,
     .layout = Layout::Depth,
     .name = "THE QUARRY PATH",
     .first_visit = no_line,
     .guidance = "A SPADE FOR SAND. A FORGE TO THE EAST."},
    {.id = 20,
     .layout = Layout::Depth,
     .name = "THE OLD FORGE",
     .first_visit = no_line,
     .guidance = shared_guidance},
    {.id = 21,
     .layout = Layout::SideOn,
     .name = "THE COAL CELLAR",
     .first_visit = no_line,
     .guidance = "RIDE THE HOIST. JUMP TO THE COAL WHEN IT RISES."},
    {.id = 22,
     .layout = Layout::Depth,
     .name = "LET SLEEPING DRAGONS LIE",
     .first_visit = no_line,
     .guidance = shared_guidance},
    {.id = 23,
     .layout = Layout::SideOn,
     .name = "THE HANGING GARDENS",
     .first_visit = "QUIMBY: A MOONFLOWER COULD WAKE MY LAST CRYSTAL.",
     .guidance = "JUMP THE BROKEN BRANCHES. WATCH THE WEB ABOVE."},
    {.id = 24,
     .layout = Layout::Depth,
     .name = "THE CLOCKMAKER",
     .first_visit = "TOCK: MY CLOCK ONCE DROVE BOTH TOWER AND BEACON.",
     .guidance = shared_guidance},
    {.id = 25,
     .layout = Layout::Depth,
     .name = "THE RUINED CHAPEL",
     .first_visit = "THE ALTAR INSCRIPTION: LIGHT SHALL BIND THE BELL.",
     .guidance = shared_guidance},
    {.id = 26,
     .layout = Layout::Depth,
     .name = "SMUGGLER'S COVE",
     .first_visit = "SAILCLOTH ON THE FAR BANK. HOP THE PALE STONES.",
     .guidance = "HOP THE PALE STONES TO REACH THE STRANDED SAIL."},
    {.id = 27,
     .layout = Layout::SideOn,
     .name = "THE DARK LIGHTHOUSE",
     .first_visit = "THE STORM STRIKES: THREE, THREE, FIVE. WATCH THE CLOUD.",
     .guidance = "YELLOW CLOUD WARNS. LIGHTNING: THREE, THREE, FIVE."},
    {.id = 28,
     .layout = Layout::SideOn,
     .name = "THE TOWER STAIRS",
     .first_visit = no_line,
     .guidance = shared_guidance},
    {.id = 29,
     .layout = Layout::Depth,
     .name = "THE SILENT BELFRY",
     .first_visit = "LIRRA: ITS SOUND HURTS HIM! BREAK HIS SILENCE!",
     .guidance = shared_guidance},
}};

// ----------------------------------------------------------------- exit table

// Gates are puzzle numbers: the exit opens once that puzzle's story flag is set.
// The order is the table's own, not grouped by scene: when two rows could match,
// the earlier wins, and the world map lists the exits in this order.
constexpr std::array<Exit, exit_count> exit_table{{
    {.from = 0, .to = 1, .dir = Facing::Right},
    {.from = 1, .to = 0, .dir = Facing::Left},
    {.from = 1, .to = 2, .dir = Facing::Right},
    {.from = 2, .to = 1, .dir = Facing::Left},
    {.from = 0, .to = 3, .dir = Facing::Back},
    {.from = 3, .to = 0, .dir = Facing::Front},
    {.from = 3, .to = 4, .dir = Facing::Right},
    {.from = 4, .to = 3, .dir = Facing::Left},
    {.from = 4,
     .to = 5,
     .gate = StoryFlag::FireQuenched,
     .dir = Facing::Right},  // across the screen gap
    {.from = 5,
     .to = 4,
     .gate = StoryFlag::FireQuenched,
     .dir = Facing::Left},  // across the screen gap
    {.from = 0, .to = 6, .dir = Facing::Left},
    {.from = 6, .to = 0, .dir = Facing::Right},
    {.from = 6, .to = 7, .dir = Facing::Left},
    {.from = 7, .to = 6, .dir = Facing::Right},
    {.from = 6, .to = 8, .dir = Facing::Front},
    {.from = 8, .to = 6, .dir = Facing::Back},
    {.from = 6, .to = 9, .dir = Facing::Back},
    {.from = 9, .to = 6, .dir = Facing::Front},
    {.from = 7, .to = 10, .dir = Facing::Back},
    {.from = 10, .to = 7, .dir = Facing::Front},
    {.from = 9, .to = 10, .dir = Facing::Left},
    {.from = 10, .to = 9, .dir = Facing::Right},
    {.from = 10, .to = 11, .gate = StoryFlag::BoarFed, .dir = Facing::Back},
    {.from = 11, .to = 10, .dir = Facing::Front},
    {.from = 5, .to = 11, .gate = StoryFlag::BoarFed, .dir = Facing::Back},
    {.from = 11, .to = 5, .gate = StoryFlag::FireQuenched, .dir = Facing::Right},
    {.from = 2, .to = 12, .dir = Facing::Right},
    {.from = 12, .to = 2, .dir = Facing::Left},
    {.from = 12, .to = 26, .dir = Facing::Right},
    {.from = 26, .to = 12, .dir = Facing::Left},
    {.from = 12, .to = 13, .dir = Facing::Front},
    {.from = 13, .to = 12, .dir = Facing::Back},
    {.from = 13, .to = 14, .dir = Facing::Right},
    {.from = 14, .to = 13, .dir = Facing::Left},
    {.from = 14, .to = 15, .dir = Facing::Right},
    {.from = 15, .to = 14, .dir = Facing::Left},
    {.from = 14, .to = 16, .dir = Facing::Front},
    {.from = 16, .to = 14, .dir = Facing::Back},
    {.from = 16, .to = 17, .dir = Facing::Right},
    {.from = 17, .to = 16, .dir = Facing::Left},
    {.from = 15, .to = 18, .dir = Facing::Back},
    {.from = 18, .to = 15, .dir = Facing::Front},
    {.from = 17, .to = 18, .dir = Facing::Back},
    {.from = 18, .to = 17, .dir = Facing::Right},
    {.from = 17,
     .to = 12,
     .gate = StoryFlag::VentCleared,
     .dir = Facing::Front},  // the vent, once cleared
    {.from = 3, .to = 19, .gate = StoryFlag::WellOpened, .dir = Facing::Back},
    {.from = 19, .to = 3, .dir = Facing::Front},
    {.from = 19, .to = 20, .dir = Facing::Right},
    {.from = 20, .to = 19, .gate = StoryFlag::WellOpened, .dir = Facing::Left},
    {.from = 4, .to = 20, .dir = Facing::Back},
    {.from = 20, .to = 4, .dir = Facing::Front},
    {.from = 20, .to = 21, .dir = Facing::Back},  // also needs a lantern
    {.from = 21, .to = 20, .dir = Facing::Front},
    {.from = 9, .to = 22, .dir = Facing::Back},
    {.from = 22, .to = 9, .dir = Facing::Front},
    {.from = 22, .to = 23, .gate = StoryFlag::DragonAsleep, .dir = Facing::Right},
    {.from = 23, .to = 22, .dir = Facing::Left},
    {.from = 23, .to = 25, .dir = Facing::Back},
    {.from = 25, .to = 23, .gate = StoryFlag::DragonAsleep, .dir = Facing::Front},
    {.from = 25, .to = 24, .dir = Facing::Right},
    {.from = 24, .to = 25, .gate = StoryFlag::CrystalGiven, .dir = Facing::Left},
    {.from = 21, .to = 24, .gate = StoryFlag::ForgeLit, .dir = Facing::Back},
    {.from = 24, .to = 21, .dir = Facing::Front},  // also needs a lantern
    {.from = 26, .to = 27, .gate = StoryFlag::LensTraded, .dir = Facing::Back},
    {.from = 27, .to = 26, .dir = Facing::Front},
    {.from = 27, .to = 24, .gate = StoryFlag::BeaconLit, .dir = Facing::Back},
    {.from = 24, .to = 27, .gate = StoryFlag::LensTraded, .dir = Facing::Right},
    {.from = 2, .to = 28, .gate = StoryFlag::TowerUnlocked, .dir = Facing::Back},
    {.from = 28, .to = 2, .dir = Facing::Front},
    {.from = 28, .to = 29, .gate = StoryFlag::StairGateOpen, .dir = Facing::Back},
    {.from = 29, .to = 28, .dir = Facing::Front},
    {.from = 27,
     .to = 28,
     .gate = StoryFlag::BeaconLit,
     .dir = Facing::Right},  // across the gap; also TowerUnlocked
}};

// ---------------------------------------------------------------------- doors

// Up doors (Back) stand at the top ledge, down doors (Front) on the floor at the left.
constexpr std::array<Door, door_count> door_table{{
    {.room = 4, .dir = Facing::Back, .x = 15.5f, .y = 3.6f},
    {.room = 5, .dir = Facing::Back, .x = 14.5f, .y = 2.4f},
    {.room = 21, .dir = Facing::Back, .x = 15.5f, .y = 3.6f},
    {.room = 21, .dir = Facing::Front, .x = 1.5f, .y = 0.0f},
    {.room = 23, .dir = Facing::Back, .x = 15.0f, .y = 3.6f},
    {.room = 27, .dir = Facing::Back, .x = 14.5f, .y = 3.6f},
    {.room = 27, .dir = Facing::Front, .x = 1.5f, .y = 0.0f},
    {.room = 28, .dir = Facing::Back, .x = 14.5f, .y = 3.6f},
    {.room = 28, .dir = Facing::Front, .x = 1.5f, .y = 0.0f},
}};

// The exits that cross the gap at the top of a side-on screen.
struct HighExit {
    // The scene the gap exit leaves; is_high_exit compares this and dir only, never the
    // destination.
    RoomId from = 0;
    // The side of the screen the gap is on; the default None matches no exit, because exits_valid
    // rejects exits facing None.
    Facing dir = Facing::None;
};
// Because exits_unique allows at most one exit per scene and side, each row picks out at most one
// exit; the row for 28 facing Left picks out none.
constexpr std::array<HighExit, 4> high_exit_table{{
    {.from = 4, .dir = Facing::Right},
    {.from = 27, .dir = Facing::Right},
    {.from = 5, .dir = Facing::Left},
    {.from = 28, .dir = Facing::Left},  // no left exit leaves 28: its gap leads nowhere
}};

// ------------------------------------------------------- compile-time checks

constexpr bool rooms_in_order() {
    // Walks every id from 0 to room_count - 1, which is exactly the length of room_table, so the
    // index stays in range.
    for (RoomId room = 0; room < room_count; ++room) {
        const RoomInfo& info = room_table[room];
        // first_visit is not checked here, because an empty first-visit line is allowed.
        if (info.id != room || info.name.empty() || info.guidance.empty()) return false;
        // For example, row 21 is SideOn, so is_side_on(21) must be true, and every row not marked
        // SideOn must make is_side_on false; is_side_on and is_underwater must be usable in a
        // constant expression for this check to compile.
        if ((info.layout == Layout::SideOn) != is_side_on(room)) return false;
        if ((info.layout == Layout::Underwater) != is_underwater(room)) return false;
    }
    // Reached only when every row has passed all three checks.
    return true;
}
// A table edit that reorders rows, leaves out a name or guidance, or contradicts the scene sets
// fails the build instead of failing at run time.
static_assert(rooms_in_order(), "one row per scene, in id order, matching the scene sets");

// Checks each exit on its own; uniqueness across exits is left to exits_unique.
constexpr bool exits_valid() {
    for (std::size_t i = 0; i < exit_table.size(); ++i) {
        const Exit& e = exit_table[i];
        // Both ends must be real scenes, and an exit may not lead back into the scene it leaves.
        if (e.from >= room_count || e.to >= room_count || e.from == e.to) return false;
        if (e.dir == Facing::None) return false;
        // A gate, when present, must name a puzzle below story_flag_count; an exit without a gate
        // needs nothing here.
        if (e.gate && static_cast<int>(*e.gate) >= story_flag_count) return false;
        // Only Back and Front exits from side-on scenes need a door; their Left and Right exits,
        // and every exit from a Depth or Underwater scene, pass with no door.
        if (is_side_on(e.from) && (e.dir == Facing::Back || e.dir == Facing::Front)) {
            bool has_door = false;
            // Looks for a door row with the same scene and side; for example, the exit from 21
            // facing Back is matched by the door in 21 facing Back at x 15.5, y 3.6.
            for (const Door& door : door_table)
                has_door |= door.room == e.from && door.dir == e.dir;
            if (!has_door) return false;  // a side-on scene is left up or down only by a door
        }
    }
    return true;
}
static_assert(exits_valid(), "every exit joins two different scenes by a valid side and gate");

// Compares every pair of exits, so a second exit for the same scene and side breaks the build, and
// find_exit's first match is then its only match.
constexpr bool exits_unique() {
    for (std::size_t i = 0; i < exit_table.size(); ++i)
        for (std::size_t j = i + 1; j < exit_table.size(); ++j)
            if (exit_table[i].from == exit_table[j].from && exit_table[i].dir == exit_table[j].dir)
                return false;
    return true;
}
static_assert(exits_unique(), "no two exits share a scene and a side");

// Only the door's own fields are checked; a door with no exit on its side would still pass.
constexpr bool doors_valid() {
    for (const Door& door : door_table) {
        if (!is_side_on(door.room)) return false;
        if (door.dir != Facing::Back && door.dir != Facing::Front) return false;
    }
    return true;
}
static_assert(doors_valid(), "doors belong to side-on scenes and lead up or down");

}  // namespace

// -------------------------------------------------------------------- queries

std::string_view room_name(RoomId room) {
    // An id at or beyond room_count gives an empty view instead of reading past the table.
    return room < room_count ? room_table[room].name : std::string_view{};
}
// Gives an empty view both for a scene without a first-visit line and for an id out of range, so a
// caller cannot tell the two apart.
std::string_view first_visit_line(RoomId room) {
    return room < room_count ? room_table[room].first_visit : std::string_view{};
}
// Guidance is never empty for a valid id, so an empty result here means only that the id was out
// of range.
std::string_view guidance_line(RoomId room) {
    return room < room_count ? room_table[room].guidance : std::string_view{};
}

// The whole exit table in its declared order, which is also the order the world map lists exits
// in.
std::span<const Exit> exits() {
    return exit_table;
}

// Returns the first row with this scene and side, whether or not it is locked; exit_open decides
// that. The pointer refers to the static table and stays valid for the whole run, and it is
// nullptr when that side has no exit.
const Exit* find_exit(RoomId from, Facing dir) {
    for (const Exit& e : exit_table)
        if (e.from == from && e.dir == dir) return &e;
    return nullptr;
}

// First looks for the matching exit back on the opposite side, then for any exit back between the
// same two scenes. For {from 17, to 18, Back} the only row from 18 to 17 is the one facing Right,
// so either loop returns it. The cleared vent {17 to 12} has no row from 12 to 17, so the result
// is nullptr.
const Exit* reverse_exit(const Exit& exit) {
    const Facing back = opposite(exit.dir);
    for (const Exit& e : exit_table)
        if (e.from == exit.to && e.to == exit.from && e.dir == back) return &e;
    for (const Exit& e : exit_table)
        if (e.from == exit.to && e.to == exit.from) return &e;
    return nullptr;
}

// The whole door table in its declared order.
std::span<const Door> doors() {
    return door_table;
}

// Returns a copy of the first matching door, or nullopt; for example, scene 5 has a Back door but
// no Front door.
std::optional<Door> find_door(RoomId room, Facing dir) {
    for (const Door& door : door_table)
        if (door.room == room && door.dir == dir) return door;
    return std::nullopt;
}

// Both bounds are strict: for the door at x 15.5, y 3.6, a hero at x 14.6, y 3.7 is on it, but one
// at x 14.5 is not, since the difference is exactly 1.0.
bool on_door(const Door& door, float x, float y) {
    return std::fabs(x - door.x) < 1.0f && std::fabs(y - door.y) < 0.35f;
}

// A linear scan over the four rows of high_exit_table, matching on the leaving scene and the side.
bool is_high_exit(const Exit& exit) {
    for (const HighExit& high : high_exit_table)
        if (high.from == exit.from && high.dir == exit.dir) return true;
    return false;
}

// Only a high exit can be a gap jump, and only while the hero is airborne with a height strictly
// inside the two limits; anything outside them, or a hero on the ground, does not count.
bool is_gap_jump(const Exit& exit, const ExitContext& context) {
    return is_high_exit(exit) && context.airborne && context.y > gap_jump_min_y &&
           context.y < gap_jump_max_y;
}

// Checks in order: a high exit counts as open only mid-jump, so walking into that side never
// leaves. Next, nothing leaves the belfry while the duel runs. Last come the story and lantern
// locks.
bool exit_open(const Exit& exit, const ExitContext& context) {
    if (is_high_exit(exit) && !is_gap_jump(exit, context)) return false;
    if (exit.from == belfry_room && context.duel_running) return false;
    return !exit_locked(exit, context.story_flags, context.has_lantern);
}

// Unlike exit_open, this ignores the jump height and the duel and looks only at story flags and
// the lantern.
bool exit_locked(const Exit& exit, uint32_t story_flags, bool has_lantern) {
    // An exit without a gate skips this check; a gated one stays locked until its puzzle's flag is
    // set.
    if (exit.gate && !flag_set(story_flags, *exit.gate)) return true;
    if (exit.to == cellar_room && !has_lantern) return true;  // dark: entered only with a lantern
    // The exit from the lighthouse to the tower stairs also needs TowerUnlocked, on top of its
    // BeaconLit gate, so it opens only once both flags are set.
    return exit.from == lighthouse_room && exit.to == tower_stairs_room &&
           !flag_set(story_flags, StoryFlag::TowerUnlocked);
}

}  // namespace pelko
