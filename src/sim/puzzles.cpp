// SPDX-License-Identifier: MIT
// The puzzle table and story progress.
#include "sim/puzzles.hpp"

#include <array>
#include <cmath>

namespace pelko {

namespace {

constexpr uint8_t reward(Item item) {
    return static_cast<uint8_t>(item);
}

// Sites are x, y, z; a reward lands at the site (side-on scenes: at the
// side-on depth, elsewhere 0.7 in front of the site so it is not hidden behind
// the prop).
constexpr std::array<Puzzle, puzzle_count> table{{
    {.hint = "A JAMMED LID. TRY SOMETHING TO PRISE IT.",
     .success = "THE KEEPER'S KEY! KEEP THE CROWBAR FOR THE WRECK.",
     .scene = 3,
     .site = {9.0f, 0.0f, 3.8f},
     .prerequisites = 0,
     .reward = reward(Item::Key),
     .number = 0,
     .needs = Item::Crowbar,
     .keeps = true},
    {.hint = "RUSTY WHEELS NEED A LITTLE OIL.",
     .success = "THE CART MOVES. ITS PLANK COULD MEND THE CROSSING.",
     .scene = 4,
     .site = {9.0f, 0.0f, side_on_z},
     .prerequisites = 0,
     .reward = reward(Item::Plank),
     .number = 1,
     .needs = Item::Oil,
     .keeps = false},
    {.hint = "A MISSING BRIDGE. FIND A LONG PLANK.",
     .success = "CROSS ON THE PLANK. THE SEA LIES EAST.",
     .scene = 1,
     .site = {8.0f, 0.0f, 5.5f},
     .prerequisites = 0,
     .reward = no_reward,
     .number = 2,
     .needs = Item::Plank,
     .keeps = false},
    {.hint = "THE TOWER DOOR NEEDS ITS BRASS KEY.",
     .success = "THE TOWER OPENS. ITS CLOCK HAS STOPPED.",
     .scene = 2,
     .site = {13.0f, 0.0f, 4.8f},
     .prerequisites = 0,
     .reward = no_reward,
     .number = 3,
     .needs = Item::Key,
     .keeps = false},
    {.hint = "FINN: MEND MY NET. ROPE LIES ABOVE THE STREAM.",
     .success = "FINN: TAKE MY SNORKEL. SEEK THE BELL'S LOST HEART.",
     .scene = 12,
     .site = {9.0f, 0.0f, 5.5f},
     .prerequisites = 0,
     .reward = reward(Item::Snorkel),
     .number = 4,
     .needs = Item::Rope,
     .keeps = false},
    {.hint = "TORN MILL SAILS. SHIP'S CLOTH WOULD FIT.",
     .success = "THE SAIL TURNS! TAKE THIS FLOUR TO MABB.",
     .scene = 8,
     .site = {9.0f, 0.0f, 5.5f},
     .prerequisites = 0,
     .reward = reward(Item::Flour),
     .number = 5,
     .needs = Item::Sail,
     .keeps = false},
    {.hint = "MABB: THE MILL IS STILL. I CANNOT BAKE WITHOUT FLOUR.",
     .success = "MABB: A LOAF FOR THE BOAR. PLEASE FIND LIRRA.",
     .scene = 7,
     .site = {9.0f, 0.0f, 5.5f},
     .prerequisites = 0,
     .reward = reward(Item::Bread),
     .number = 6,
     .needs = Item::Flour,
     .keeps = false},
    {.hint = "A HUNGRY BOAR GUARDS SOME GARDEN SHEARS.",
     .success = "THE BOAR MUNCHES. THE SHEARS ARE YOURS.",
     .scene = 10,
     .site = {9.0f, 0.0f, 5.5f},
     .prerequisites = 0,
     .reward = reward(Item::Shears),
     .number = 7,
     .needs = Item::Bread,
     .keeps = false},
    {.hint = "THE MOONFLOWER IS TANGLED IN THORNS.",
     .success = "A CLEAN CUT. THE MOONFLOWER IS FREE.",
     .scene = 11,
     .site = {9.0f, 0.0f, 5.5f},
     .prerequisites = 0,
     .reward = reward(Item::Moonflower),
     .number = 8,
     .needs = Item::Shears,
     .keeps = true},
    {.hint = "HESTER: BRING A BLUE MUSHROOM FROM THE GROVE.",
     .success = "HESTER: THIS DRAUGHT WILL QUIET VORN'S DRAGON.",
     .scene = 9,
     .site = {9.0f, 0.0f, 5.5f},
     .prerequisites = 0,
     .reward = reward(Item::Potion),
     .number = 9,
     .needs = Item::Mushroom,
     .keeps = false},
    {.hint = "THE DRAGON GUARDS A LANTERN AND THE GARDEN.",
     .success = "SNOOOORE. TAKE THE LANTERN. WALK QUIETLY.",
     .scene = 22,
     .site = {9.0f, 0.0f, 5.5f},
     .prerequisites = 0,
     .reward = reward(Item::Lantern),
     .number = 10,
     .needs = Item::Potion,
     .keeps = false},
    {.hint = "THE FORGE IS COLD. COAL LIES IN THE CELLAR.",
     .success = "A COPPER KEY, FIT FOR A SUNKEN LOCK.",
     .scene = 20,
     .site = {9.0f, 0.0f, 5.5f},
     .prerequisites = 0,
     .reward = reward(Item::CopperKey),
     .number = 11,
     .needs = Item::Coal,
     .keeps = false},
    {.hint = "A PEARL IS BURIED UNDER THE CORAL SAND.",
     .success = "THE SPADE UNCOVERS A PERFECT PEARL.",
     .scene = 14,
     .site = {9.0f, 0.0f, 5.5f},
     .prerequisites = 0,
     .reward = reward(Item::Pearl),
     .number = 12,
     .needs = Item::Spade,
     .keeps = true},
    {.hint = "THE SHIP'S CHEST IS NAILED SHUT.",
     .success = "INSIDE: A BRASS COG. THE CLOCKMAKER KNOWS.",
     .scene = 15,
     .site = {9.0f, 0.0f, 5.5f},
     .prerequisites = 0,
     .reward = reward(Item::Cog),
     .number = 13,
     .needs = Item::Crowbar,
     .keeps = true},
    {.hint = "MERMAID: A PEARL FOR MY LOST LIGHTHOUSE LENS.",
     .success = "A FAIR TRADE. TAKE THE LENS TO THE COAST.",
     .scene = 16,
     .site = {9.0f, 0.0f, 5.5f},
     .prerequisites = 0,
     .reward = reward(Item::Lens),
     .number = 14,
     .needs = Item::Pearl,
     .keeps = false},
    {.hint = "SILT BLOCKS A BUBBLE VENT. A SPADE MAY HELP.",
     .success = "BUBBLES RISE! THE SOUTH EXIT RETURNS ASHORE.",
     .scene = 17,
     .site = {9.0f, 0.0f, 5.5f},
     .prerequisites = 0,
     .reward = no_reward,
     .number = 15,
     .needs = Item::Spade,
     .keeps = true},
    {.hint = "A COPPER LOCK GUARDS MARROWIND CLAPPER.",
     .success = "THE VAULT OPENS! THE LOST CLAPPER IS HERE.",
     .scene = 18,
     .site = {9.0f, 0.0f, 5.5f},
     .prerequisites = 0,
     .reward = reward(Item::Clapper),
     .number = 16,
     .needs = Item::CopperKey,
     .keeps = false},
    {.hint = "QUIMBY: LIRRA LOVED MOONFLOWERS. BRING ME ONE.",
     .success = "QUIMBY: THIS CRYSTAL MAY FREE HER. TRY THE CHAPEL.",
     .scene = 23,
     .site = {13.5f, 3.6f, side_on_z},
     .prerequisites = 0,
     .reward = reward(Item::Crystal),
     .number = 17,
     .needs = Item::Moonflower,
     .keeps = false},
    {.hint = "TOCK: THE WRECK HOLDS MY CLOCK'S MISSING COG.",
     .success = "TOCK: BEACON DRIVE REPAIRED! TAKE THE TOWER CLOCK.",
     .scene = 24,
     .site = {9.0f, 0.0f, 5.5f},
     .prerequisites = 0,
     .reward = reward(Item::Clockwork),
     .number = 18,
     .needs = Item::Cog,
     .keeps = false},
    {.hint = "MOONLIGHT MUST FILL THE EMPTY STONE SOCKET.",
     .success = "A ROPE OF LIGHT! VORN CANNOT CUT THIS ONE.",
     .scene = 25,
     .site = {9.0f, 0.0f, 5.5f},
     .prerequisites = flag_bit(StoryFlag::BeaconLit),
     .reward = reward(Item::BellRope),
     .number = 19,
     .needs = Item::Crystal,
     .keeps = false},
    {.hint = "THE LIGHTHOUSE HAS LOST ITS FOCUSING LENS.",
     .success = "THE BEAM REACHES THE CHAPEL. ITS ALTAR AWAKENS.",
     .scene = 27,
     .site = {13.5f, 3.6f, side_on_z},
     .prerequisites = flag_bit(StoryFlag::DriveRepaired),
     .reward = no_reward,
     .number = 20,
     .needs = Item::Lens,
     .keeps = false},
    {.hint = "THE CLOCKWORK STAIR GATE HAS STOPPED.",
     .success = "TICK TOCK! THE WAY TO THE BELFRY IS OPEN.",
     .scene = 28,
     .site = {9.0f, 0.0f, 5.5f},
     .prerequisites = 0,
     .reward = no_reward,
     .number = 21,
     .needs = Item::Clockwork,
     .keeps = false},
    {.hint = "THE GREAT BELL HAS NO CLAPPER.",
     .success = "LIRRA: THE SOUND HURTS HIM! TIE THE BELL ROPE.",
     .scene = 29,
     .site = {9.0f, 0.0f, 5.5f},
     .prerequisites = 0,
     .reward = no_reward,
     .number = 22,
     .needs = Item::Clapper,
     .keeps = false},
    {.hint = "FIT CLAPPER, LIGHT BEACON, TIE ROPE. FACE VORN!",
     .success = "LIRRA: YOU FOUND ME! THE VILLAGE WAKES TO THE BELL.",
     .scene = 29,
     .site = {9.0f, 0.0f, 5.5f},
     .prerequisites = flag_bits({StoryFlag::BeaconLit, StoryFlag::ClapperFitted}),
     .reward = no_reward,
     .number = 23,
     .needs = Item::BellRope,
     .keeps = false},
    {.hint = "AN OPEN WELL. LOWER AN EMPTY BUCKET.",
     .success = "COLD WATER! SOMETHING TO QUENCH THE MINE FIRE.",
     .scene = 3,
     .site = {9.0f, 0.0f, 3.8f},
     .prerequisites = flag_bit(StoryFlag::WellOpened),
     .reward = reward(Item::Water),
     .number = 24,
     .needs = Item::Bucket,
     .keeps = false},
    {.hint = "FIRE BLOCKS THE HIGH PASSAGE. BRING WATER.",
     .success = "HISSS! THE SHUTTER OPENS. KEEP THE BUCKET.",
     .scene = 4,
     .site = {15.5f, 3.6f, side_on_z},
     .prerequisites = 0,
     .reward = reward(Item::Bucket),
     .number = 25,
     .needs = Item::Water,
     .keeps = false},
}};

constexpr bool numbered_in_order() {
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (table[i].number != i) return false;
    }
    return true;
}
static_assert(table.size() == puzzle_count);
static_assert(numbered_in_order(), "a puzzle's number is its row and its story flag bit");

constexpr uint8_t no_puzzle = 255;

// The puzzle each scene stands for away from any site, and what it stands for
// once that one is solved (the well after its lid, the mine after its cart,
// the belfry after its clapper).
struct Standing {
    uint8_t first = no_puzzle;
    uint8_t then = no_puzzle;
};
constexpr std::array<Standing, room_count> standing{{
    /* 0 */ {},
    /* 1 */ {.first = 2},
    /* 2 */ {.first = 3},
    /* 3 */ {.first = 0, .then = 24},
    /* 4 */ {.first = 1, .then = 25},
    /* 5 */ {},
    /* 6 */ {},
    /* 7 */ {.first = 6},
    /* 8 */ {.first = 5},
    /* 9 */ {.first = 9},
    /* 10 */ {.first = 7},
    /* 11 */ {.first = 8},
    /* 12 */ {.first = 4},
    /* 13 */ {},
    /* 14 */ {.first = 12},
    /* 15 */ {.first = 13},
    /* 16 */ {.first = 14},
    /* 17 */ {.first = 15},
    /* 18 */ {.first = 16},
    /* 19 */ {},
    /* 20 */ {.first = 11},
    /* 21 */ {},
    /* 22 */ {.first = 10},
    /* 23 */ {.first = 17},
    /* 24 */ {.first = 18},
    /* 25 */ {.first = 19},
    /* 26 */ {},
    /* 27 */ {.first = 20},
    /* 28 */ {.first = 21},
    /* 29 */ {.first = 22, .then = 23},
}};
static_assert(standing.size() == room_count);

constexpr bool standing_in_own_scene() {
    for (std::size_t scene = 0; scene < standing.size(); ++scene) {
        for (uint8_t n : {standing[scene].first, standing[scene].then}) {
            if (n != no_puzzle && table[n].scene != scene) return false;
        }
    }
    return true;
}
static_assert(standing_in_own_scene());

}  // namespace

std::span<const Puzzle> puzzles() {
    return table;
}

std::string_view puzzle_hint(uint8_t number) {
    return number < puzzle_count ? table[number].hint : std::string_view{};
}

std::string_view puzzle_success(uint8_t number) {
    return number < puzzle_count ? table[number].success : std::string_view{};
}

bool site_in_reach(const Game& game, const Puzzle& puzzle) {
    const float dx = puzzle.site.x - game.hero.pos.x;
    const float dz = puzzle.site.z - game.hero.pos.z;
    return std::sqrt(dx * dx + dz * dz) < 1.8f &&
           std::fabs(puzzle.site.y - game.hero.pos.y) < 1.35f;
}

std::optional<uint8_t> current_puzzle(const Game& game) {
    for (const Puzzle& puzzle : table) {
        if (puzzle.scene == game.room && !story_flag(game, puzzle.number) &&
            site_in_reach(game, puzzle)) {
            return puzzle.number;
        }
    }
    if (game.room >= room_count) return std::nullopt;
    const Standing& scene = standing[game.room];
    for (uint8_t n : {scene.first, scene.then}) {
        if (n != no_puzzle && !story_flag(game, n)) return n;
    }
    return std::nullopt;
}

void solve(Game& game, uint8_t number) {
    if (number >= puzzle_count) return;
    const Puzzle& puzzle = table[number];
    if (number == 23) {
        game.boss.rings = 3;
        game.boss.phase = BossPhase::Done;
    }
    game.story_flags |= uint32_t{1} << number;
    game.well_opened = story_flag(game, StoryFlag::WellOpened);
    game.cart_moved = story_flag(game, StoryFlag::CartMoved);
    game.bridge_mended = story_flag(game, StoryFlag::BridgeMended);
    if (puzzle.reward != no_reward) {
        const float z = is_side_on(puzzle.scene) ? side_on_z : puzzle.site.z + 0.7f;
        game.floor_objects.push_back({.room = puzzle.scene,
                                      .pos = {puzzle.site.x, puzzle.site.y, z},
                                      .item = static_cast<Item>(puzzle.reward)});
    }
    game.finished = number == 23;
    game.set_message(puzzle.success);
    game.push_cue(number == 23 ? SoundCue::Fanfare : SoundCue::Solve);
}

}  // namespace pelko
