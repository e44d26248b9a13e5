// SPDX-License-Identifier: MIT
#include "world/types.hpp"

#include <array>

namespace pelko {

namespace {
// Two names per item: the display text and the variant text, e.g. "OIL CAN" and "Oil".
struct ItemNames {
    std::string_view display;
    std::string_view variant;
};
// Looked up by the Item's underlying value, so row n must describe the Item whose value is n, in
// enum order; there are item_count (26) rows.
constexpr std::array<ItemNames, item_count> item_names{{
    {"CROWBAR", "Crowbar"},
    {"OIL CAN", "Oil"},
    {"OLD PLANK", "Plank"},
    {"BRASS KEY", "Key"},
    {"COIL OF ROPE", "Rope"},
    {"SNORKEL", "Snorkel"},
    {"SAILCLOTH", "Sail"},
    {"FLOUR", "Flour"},
    {"BREAD", "Bread"},
    {"SHEARS", "Shears"},
    {"MOONFLOWER", "Moonflower"},
    {"MUSHROOM", "Mushroom"},
    {"SLEEP DRAUGHT", "Potion"},
    {"LANTERN", "Lantern"},
    {"COAL", "Coal"},
    {"COPPER KEY", "CopperKey"},
    {"SPADE", "Spade"},
    {"PEARL", "Pearl"},
    {"BRASS COG", "Cog"},
    {"LENS", "Lens"},
    {"BELL CLAPPER", "Clapper"},
    {"MOON CRYSTAL", "Crystal"},
    {"CLOCKWORK", "Clockwork"},
    {"BELL ROPE", "BellRope"},
    {"EMPTY BUCKET", "Bucket"},
    {"COLD WATER", "Water"},
}};
}  // namespace

// Indexes the table directly by the enum's value, with no range test.
std::string_view item_name(Item item) {
    return item_names[static_cast<size_t>(item)].display;
}
std::string_view item_variant(Item item) {
    return item_names[static_cast<size_t>(item)].variant;
}

// Returns the name of each of the four directions; every other byte, None included, falls out of
// the switch.
std::string_view facing_name(Facing f) {
    switch (f) {
        case Facing::Left:
            return "Left";
        case Facing::Right:
            return "Right";
        case Facing::Back:
            return "Back";
        case Facing::Front:
            return "Front";
        case Facing::None:
            break;
    }
    // The one result for None and for any value the switch does not name.
    return "None";
}

}  // namespace pelko
