// Room geometry and placements as tables, and the pure queries over them.
#include "world/geometry.hpp"

#include <array>

namespace pelko {

namespace {

constexpr std::array<Coin, room_count> coin_table = [] {
    std::array<Coin, room_count> table{};
    for (RoomId room = 0; room < room_count; ++room) {
        Pos pos{15.5f, 0.0f, 8.0f};
        if (room == 0) pos = {14.0f, 1.2f, 3.0f};
        if (room == 4 || room == 21 || room == 23 || room == 27) pos = {15.5f, 3.6f, 6.0f};
        if (room == 5) pos = {14.0f, 2.4f, 6.0f};
        if (room == 28) pos = {7.5f, 4.8f, 6.0f};
        table[room] = {.room = room, .pos = pos};
    }
    return table;
}();

constexpr std::array<FloorObject, 8> object_table{{
    {.room = 0, .pos = {6.0f, 0.0f, 6.0f}, .item = Item::Crowbar},
    {.room = 3, .pos = {4.0f, 0.0f, 6.0f}, .item = Item::Bucket},
    {.room = 1, .pos = {4.5f, 1.1f, 2.0f}, .item = Item::Oil},
    {.room = 5, .pos = {11.0f, 1.8f, 6.0f}, .item = Item::Rope},
    {.room = 11, .pos = {5.0f, 0.0f, 6.0f}, .item = Item::Mushroom},
    {.room = 19, .pos = {5.0f, 0.0f, 6.0f}, .item = Item::Spade},
    {.room = 21, .pos = {10.0f, 2.4f, 6.0f}, .item = Item::Coal},
    {.room = 26, .pos = {14.0f, 0.0f, 6.0f}, .item = Item::Sail},
}};

}  // namespace

std::span<const Coin> start_coins() {
    return coin_table;
}
std::span<const FloorObject> start_objects() {
    return object_table;
}

}  // namespace pelko
