// SPDX-License-Identifier: MIT
// The puzzle table and story progress.
#include "sim/puzzles.hpp"

#include <array>
#include <cmath>

namespace pelko {

namespace {

// Sites are x, y, z; a reward lands at the site (side-on scenes: at the
// side-on depth, elsewhere 0.7 in front of the site so it is not hidden behind
// the prop).
constexpr std::array<Puzzle, puzzle_count> table{{
    {.hint = "A JAMMED LID. TRY SOMETHING TO PRISE IT.",
     .success = "THE KEEPER'S KEY! KEEP THE CROWBAR FOR THE WRECK.",
     .scene = 3,
     .site = {9.0f, 0.0f, 3.8f},
     .prerequisites = 0,
     .reward = Item::Key,
     .flag = StoryFlag::WellOpened,
     .needs = Item::Crowbar,
     .keeps = true},
    {.hint = "RUSTY WHEELS NEED A LITTLE OIL.",
     .success = "THE CART MOVES. ITS PLANK COULD MEND THE CROSSING.",
     .scene = 4,
     .site = {9.0f, 0.0f, side_on_z},
     .prerequisites = 0,
     .reward = Item::Plank,
     .flag = StoryFlag::CartMoved,
     .needs = Item::Oil,
     .keeps = false},
    {.hint = "A MISSING BRIDGE. FIND A LONG PLANK.",
     .success = "CROSS ON THE PLANK. THE SEA LIES EAST.",
     .scene = 1,
     .site = {8.0f, 0.0f, 5.5f},
     .prerequisites = 0,
     .reward = std::nullopt,
     .flag = StoryFlag::BridgeMended,
     .needs = Item::Plank,
     .keeps = false},
    {.hint = "THE TOWER DOOR NEEDS ITS BRASS KEY.",
     .success = "THE TOWER OPENS. ITS CLOCK HAS STOPPED.",
     .scene = 2,
     .site = {13.0f, 0.0f, 4.8f},
     .prerequisites = 0,
     .reward = std::nullopt,
     .flag = StoryFlag::TowerUnlocked,
     .needs = Item::Key,
     .keeps = false},
    {.hint = "FINN: MEND MY NET. ROPE LIES ABOVE THE STREAM.",
     .success = "FINN: TAKE MY SNORKEL. SEEK THE BELL'S LOST HEART.",
     .scene = 12,
     .site = {9.0f, 0.0f, 5.5f},
     .prerequisites = 0,
     .reward = Item::Snorkel,
     .flag = StoryFlag::NetMended,
     .needs = Item::Rope,
     .keeps = false},
    {.hint = "TORN MILL SAILS. SHIP'S CLOTH WOULD FIT.",
     .success = "THE SAIL TURNS! TAKE THIS FLOUR TO MABB.",
     .scene = 8,
     .site = {9.0f, 0.0f, 5.5f},
     .prerequisites = 0,
     .reward = Item::Flour,
     .flag = StoryFlag::MillTurning,
     .needs = Item::Sail,
     .keeps = false},
    {.hint = "MABB: THE MILL IS STILL. I CANNOT BAKE WITHOUT FLOUR.",
     .success = "MABB: A LOAF FOR THE BOAR. PLEASE FIND LIRRA.",
     .scene = 7,
     .site = {9.0f, 0.0f, 5.5f},
     .prerequisites = 0,
     .reward = Item::Bread,
     .flag = StoryFlag::BreadBaked,
     .needs = Item::Flour,
     .keeps = false},
    {.hint = "A HUNGRY BOAR GUARDS SOME GARDEN SHEARS.",
     .success = "THE BOAR MUNCHES. THE SHEARS ARE YOURS.",
     .scene = 10,
     .site = {9.0f, 0.0f, 5.5f},
     .prerequisites = 0,
     .reward = Item::Shears,
     .flag = StoryFlag::BoarFed,
     .needs = Item::Bread,
     .keeps = false},
    {.hint = "THE MOONFLOWER IS TANGLED IN THORNS.",
     .success = "A CLEAN CUT. THE MOONFLOWER IS FREE.",
     .scene = 11,
     .site = {9.0f, 0.0f, 5.5f},
     .prerequisites = 0,
     .reward = Item::Moonflower,
     .flag = StoryFlag::MoonflowerCut,
     .needs = Item::Shears,
     .keeps = true},
    {.hint = "HESTER: BRING A BLUE MUSHROOM FROM THE GROVE.",
     .success = "HESTER: THIS DRAUGHT WILL QUIET VORN'S DRAGON.",
     .scene = 9,
     .site = {9.0f, 0.0f, 5.5f},
     .prerequisites = 0,
     .reward = Item::Potion,
     .flag = StoryFlag::PotionBrewed,
     .needs = Item::Mushroom,
     .keeps = false},
    {.hint = "THE DRAGON GUARDS A LANTERN AND THE GARDEN.",
     .success = "SNOOOORE. TAKE THE LANTERN. WALK QUIETLY.",
     .scene = 22,
     .site = {9.0f, 0.0f, 5.5f},
     .prerequisites = 0,
     .reward = Item::Lantern,
     .flag = StoryFlag::DragonAsleep,
     .needs = Item::Potion,
     .keeps = false},
    {.hint = "THE FORGE IS COLD. COAL LIES IN THE CELLAR.",
     .success = "A COPPER KEY, FIT FOR A SUNKEN LOCK.",
     .scene = 20,
     .site = {9.0f, 0.0f, 5.5f},
     .prerequisites = 0,
     .reward = Item::CopperKey,
     .flag = StoryFlag::ForgeLit,
     .needs = Item::Coal,
     .keeps = false},
    {.hint = "A PEARL IS BURIED UNDER THE CORAL SAND.",
     .success = "THE SPADE UNCOVERS A PERFECT PEARL.",
     .scene = 14,
     .site = {9.0f, 0.0f, 5.5f},
     .prerequisites = 0,
     .reward = Item::Pearl,
     .flag = StoryFlag::PearlDug,
     .needs = Item::Spade,
     .keeps = true},
    {.hint = "THE SHIP'S CHEST IS NAILED SHUT.",
     .success = "INSIDE: A BRASS COG. THE CLOCKMAKER KNOWS.",
     .scene = 15,
     .site = {9.0f, 0.0f, 5.5f},
     .prerequisites = 0,
     .reward = Item::Cog,
     .flag = StoryFlag::ChestOpened,
     .needs = Item::Crowbar,
     .keeps = true},
    {.hint = "MERMAID: A PEARL FOR MY LOST LIGHTHOUSE LENS.",
     .success = "A FAIR TRADE. TAKE THE LENS TO THE COAST.",
     .scene = 16,
     .site = {9.0f, 0.0f, 5.5f},
     .prerequisites = 0,
     .reward = Item::Lens,
     .flag = StoryFlag::LensTraded,
     .needs = Item::Pearl,
     .keeps = false},
    {.hint = "SILT BLOCKS A BUBBLE VENT. A SPADE MAY HELP.",
     .success = "BUBBLES RISE! THE SOUTH EXIT RETURNS ASHORE.",
     .scene = 17,
     .site = {9.0f, 0.0f, 5.5f},
     .prerequisites = 0,
     .reward = std::nullopt,
     .flag = StoryFlag::VentCleared,
     .needs = Item::Spade,
     .keeps = true},
    {.hint = "A COPPER LOCK GUARDS MARROWIND CLAPPER.",
     .success = "THE VAULT OPENS! THE LOST CLAPPER IS HERE.",
     .scene = 18,
     .site = {9.0f, 0.0f, 5.5f},
     .prerequisites = 0,
     .reward = Item::Clapper,
     .flag = StoryFlag::ClapperFound,
     .needs = Item::CopperKey,
     .keeps = false},
    {.hint = "QUIMBY: LIRRA LOVED MOONFLOWERS. BRING ME ONE.",
     .success = "QUIMBY: THIS CRYSTAL MAY FREE HER. TRY THE CHAPEL.",
     .scene = 23,
     .site = {13.5f, 3.6f, side_on_z},
     .prerequisites = 0,
     .reward = Item::Crystal,
     .flag = StoryFlag::CrystalGiven,
     .needs = Item::Moonflower,
     .keeps = false},
    {.hint = "TOCK: THE WRECK HOLDS MY CLOCK'S MISSING COG.",
     .success = "TOCK: BEACON DRIVE REPAIRED! TAKE THE TOWER CLOCK.",
     .scene = 24,
     .site = {9.0f, 0.0f, 5.5f},
     .prerequisites = 0,
     .reward = Item::Clockwork,
     .flag = StoryFlag::DriveRepaired,
     .needs = Item::Cog,
     .keeps = false},
    {.hint = "MOONLIGHT MUST FILL THE EMPTY STONE SOCKET.",
     .success = "A ROPE OF LIGHT! VORN CANNOT CUT THIS ONE.",
     .scene = 25,
     .site = {9.0f, 0.0f, 5.5f},
     .prerequisites = flag_bit(StoryFlag::BeaconLit),
     .reward = Item::BellRope,
     .flag = StoryFlag::SocketLit,
     .needs = Item::Crystal,
     .keeps = false},
    {.hint = "THE LIGHTHOUSE HAS LOST ITS FOCUSING LENS.",
     .success = "THE BEAM REACHES THE CHAPEL. ITS ALTAR AWAKENS.",
     .scene = 27,
     .site = {13.5f, 3.6f, side_on_z},
     .prerequisites = flag_bit(StoryFlag::DriveRepaired),
     .reward = std::nullopt,
     .flag = StoryFlag::BeaconLit,
     .needs = Item::Lens,
     .keeps = false},
    {.hint = "THE CLOCKWORK STAIR GATE HAS STOPPED.",
     .success = "TICK TOCK! THE WAY TO THE BELFRY IS OPEN.",
     .scene = 28,
     .site = {9.0f, 0.0f, 5.5f},
     .prerequisites = 0,
     .reward = std::nullopt,
     .flag = StoryFlag::StairGateOpen,
     .needs = Item::Clockwork,
     .keeps = false},
    {.hint = "THE GREAT BELL HAS NO CLAPPER.",
     .success = "LIRRA: THE SOUND HURTS HIM! TIE THE BELL ROPE.",
     .scene = 29,
     .site = {9.0f, 0.0f, 5.5f},
     .prerequisites = 0,
     .reward = std::nullopt,
     .flag = StoryFlag::ClapperFitted,
     .needs = Item::Clapper,
     .keeps = false},
    {.hint = "FIT CLAPPER, LIGHT BEACON, TIE ROPE. FACE VORN!",
     .success = "LIRRA: YOU FOUND ME! THE VILLAGE WAKES TO THE BELL.",
     .scene = 29,
     .site = {9.0f, 0.0f, 5.5f},
     .prerequisites = flag_bits({StoryFlag::BeaconLit, StoryFlag::ClapperFitted}),
     .reward = std::nullopt,
     .flag = StoryFlag::LirraFree,
     .needs = Item::BellRope,
     .keeps = false},
    {.hint = "AN OPEN WELL. LOWER AN EMPTY BUCKET.",
     .success = "COLD WATER! SOMETHING TO QUENCH THE MINE FIRE.",
     .scene = 3,
     .site = {9.0f, 0.0f, 3.8f},
     .prerequisites = flag_bit(StoryFlag::WellOpened),
     .reward = Item::Water,
     .flag = StoryFlag::WaterDrawn,
     .needs = Item::Bucket,
     .keeps = false},
    {.hint = "FIRE BLOCKS THE HIGH PASSAGE. BRING WATER.",
     .success = "HISSS! THE SHUTTER OPENS. KEEP THE BUCKET.",
     .scene = 4,
     .site = {15.5f, 3.6f, side_on_z},
     .prerequisites = 0,
     .reward = Item::Bucket,
     .flag = StoryFlag::FireQuenched,
     .needs = Item::Water,
     .keeps = false},
}};

// Turns a flag into its table row by its enum value. The static_assert on in_flag_order below
// makes table[row(f)].flag equal f for every row, so lookups index directly instead of searching.
constexpr std::size_t row(StoryFlag flag) {
    return static_cast<std::size_t>(flag);
}
// True only for flag values below table.size(). puzzle_hint, puzzle_success and solve check this
// first and give an empty view or do nothing for any value at or past the end.
constexpr bool in_table(StoryFlag flag) {
    return row(flag) < table.size();
}

// Walked at compile time: row i must set flag i. If a puzzle were inserted out of flag order, the
// build stops here rather than puzzle_for and solve quietly reaching the wrong row.
constexpr bool in_flag_order() {
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (row(table[i].flag) != i) return false;
    }
    return true;
}
// Ties the table's length to puzzle_count, which the header sets to story_flag_count, so there is
// one row per story flag.
static_assert(table.size() == puzzle_count);
static_assert(in_flag_order(), "a puzzle's row is its story flag");

// The puzzle each scene stands for away from any site, and what it stands for
// once that one is solved (the well after its lid, the mine after its cart,
// the belfry after its clapper).
struct Standing {
    // Checked before `then` by current_puzzle, so `then` only comes up once `first` is set.
    std::optional<StoryFlag> first = std::nullopt;
    // Left empty when the scene has just one standing puzzle.
    std::optional<StoryFlag> then = std::nullopt;
};
// Indexed by room id, one entry per room. Scenes with {} fall back to no puzzle in current_puzzle.
constexpr std::array<Standing, room_count> standing{{
    /* 0 */ {},
    /* 1 */ {.first = StoryFlag::BridgeMended},
    /* 2 */ {.first = StoryFlag::TowerUnlocked},
    /* 3 */ {.first = StoryFlag::WellOpened, .then = StoryFlag::WaterDrawn},
    /* 4 */ {.first = StoryFlag::CartMoved, .then = StoryFlag::FireQuenched},
    /* 5 */ {},
    /* 6 */ {},
    /* 7 */ {.first = StoryFlag::BreadBaked},
    /* 8 */ {.first = StoryFlag::MillTurning},
    /* 9 */ {.first = StoryFlag::PotionBrewed},
    /* 10 */ {.first = StoryFlag::BoarFed},
    /* 11 */ {.first = StoryFlag::MoonflowerCut},
    /* 12 */ {.first = StoryFlag::NetMended},
    /* 13 */ {},
    /* 14 */ {.first = StoryFlag::PearlDug},
    /* 15 */ {.first = StoryFlag::ChestOpened},
    /* 16 */ {.first = StoryFlag::LensTraded},
    /* 17 */ {.first = StoryFlag::VentCleared},
    /* 18 */ {.first = StoryFlag::ClapperFound},
    /* 19 */ {},
    /* 20 */ {.first = StoryFlag::ForgeLit},
    /* 21 */ {},
    /* 22 */ {.first = StoryFlag::DragonAsleep},
    /* 23 */ {.first = StoryFlag::CrystalGiven},
    /* 24 */ {.first = StoryFlag::DriveRepaired},
    /* 25 */ {.first = StoryFlag::SocketLit},
    /* 26 */ {},
    /* 27 */ {.first = StoryFlag::BeaconLit},
    /* 28 */ {.first = StoryFlag::StairGateOpen},
    /* 29 */ {.first = StoryFlag::ClapperFitted, .then = StoryFlag::LirraFree},
}};
// Keeps standing[game.room] in range for every room below room_count.
static_assert(standing.size() == room_count);

// Each flag named in `standing` must belong to a puzzle of that very scene. This keeps
// current_puzzle from offering, away from any site, a puzzle set in another room.
constexpr bool standing_in_own_scene() {
    for (std::size_t scene = 0; scene < standing.size(); ++scene) {
        for (const std::optional<StoryFlag> flag : {standing[scene].first, standing[scene].then}) {
            if (flag && table[row(*flag)].scene != scene) return false;
        }
    }
    return true;
}
static_assert(standing_in_own_scene());

}  // namespace

// The span views the static table, so it stays valid for the whole run.
std::span<const Puzzle> puzzles() {
    return table;
}

// Unlike puzzle_hint, this has no in_table guard, so `flag` must be below puzzle_count.
const Puzzle& puzzle_for(StoryFlag flag) {
    return table[row(flag)];
}

std::string_view puzzle_hint(StoryFlag flag) {
    return in_table(flag) ? table[row(flag)].hint : std::string_view{};
}

std::string_view puzzle_success(StoryFlag flag) {
    return in_table(flag) ? table[row(flag)].success : std::string_view{};
}

// For example, with a site at (9, 0, 5.5), a hero at (10, 0, 6.5) is sqrt(2) ≈ 1.41 away and in
// reach. At (10.5, 0, 6.5) he is sqrt(3.25) ≈ 1.80 away, which is not below 1.8, so he is out of
// reach.
bool site_in_reach(const Game& game, const Puzzle& puzzle) {
    const float dx = puzzle.site.x - game.hero.pos.x;
    const float dz = puzzle.site.z - game.hero.pos.z;
    // For the raised sites at y 3.6, the hero's y must lie strictly between 2.25 and 4.95.
    return std::sqrt(dx * dx + dz * dz) < 1.8f &&
           std::fabs(puzzle.site.y - game.hero.pos.y) < 1.35f;
}

// Two passes. First comes an unsolved puzzle of this room whose site is in reach, in table order.
// Then comes the room's standing puzzle. Prerequisites are not checked here. In scene 3 the lid
// (row 0) and the bucket (row 24) share a site, so the lid is offered until WellOpened is set,
// then the bucket.
std::optional<StoryFlag> current_puzzle(const Game& game) {
    for (const Puzzle& puzzle : table) {
        if (puzzle.scene == game.room && !story_flag(game, puzzle.flag) &&
            site_in_reach(game, puzzle)) {
            return puzzle.flag;
        }
    }
    // Rooms past the standing array have no standing puzzle. This also keeps the index below in
    // range.
    if (game.room >= room_count) return std::nullopt;
    const Standing& scene = standing[game.room];
    // For example, in scene 29 ClapperFitted is returned until it is set, then LirraFree, then
    // nullopt.
    for (const std::optional<StoryFlag> flag : {scene.first, scene.then}) {
        if (flag && !story_flag(game, *flag)) return flag;
    }
    return std::nullopt;
}

// Sets the flag and its effects only. Removing the used object and checking prerequisites happen
// in the satchel's apply. Solving an already set flag leaves the bits unchanged but places its
// reward again.
void solve(Game& game, StoryFlag flag) {
    if (!in_table(flag)) return;
    const Puzzle& puzzle = table[row(flag)];
    // LirraFree is the finale: its solution forces the boss to three rings and phase Done,
    // whatever state the duel was in.
    const bool bell_rung = flag == StoryFlag::LirraFree;
    if (bell_rung) {
        game.boss.rings = 3;
        game.boss.phase = BossPhase::Done;
    }
    // The bit is set before the three mirrors are read, so a just-solved WellOpened, CartMoved or
    // BridgeMended shows up at once. ground_at in motion reads bridge_mended directly.
    game.story_flags |= flag_bit(flag);
    game.well_opened = story_flag(game, StoryFlag::WellOpened);
    game.cart_moved = story_flag(game, StoryFlag::CartMoved);
    game.bridge_mended = story_flag(game, StoryFlag::BridgeMended);
    // In a side-on scene the reward lies at the side-on depth. Elsewhere it lies 0.7 in front of
    // the site: a site at z 5.5 puts it at z 6.2, within the 0.95 take reach of a hero standing
    // just in front.
    if (puzzle.reward) {
        const float z = is_side_on(puzzle.scene) ? side_on_z : puzzle.site.z + 0.7f;
        game.floor_objects.push_back({.room = puzzle.scene,
                                      .pos = {puzzle.site.x, puzzle.site.y, z},
                                      .item = *puzzle.reward});
    }
    // This is assigned on every solve, and is true only for LirraFree. Once it is true,
    // enter_action offers nothing more.
    game.finished = bell_rung;
    game.set_message(puzzle.success);
    // The finale plays the fanfare; every other puzzle plays the solve cue.
    game.push_cue(bell_rung ? SoundCue::Fanfare : SoundCue::Solve);
}

}  // namespace pelko
