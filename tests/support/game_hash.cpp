// SPDX-License-Identifier: MIT
#include "support/game_hash.hpp"

#include <cstring>
#include <string_view>
#include <type_traits>

#include "world/bit_cast.hpp"

namespace pelko::test {

namespace {

// FNV-1a over 64 bits, fed one value at a time so that padding never enters,
// and each value least significant byte first whatever the machine's byte
// order, so that a state hashes the same on every architecture.
struct Hasher {
    // FNV-1a's fixed 64-bit starting value; every hash begins from it.
    uint64_t state = 0xcbf29ce484222325ull;

    // Xor first, then multiply by the FNV prime: the order that makes it FNV-1a.
    void byte(unsigned char b) {
        state ^= b;
        state *= 0x100000001b3ull;
    }
    // Feeds raw bytes in memory order; it is used only for text, whose bytes have no byte order.
    void bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) byte(p[i]);
    }
    template <class T>
    requires std::is_integral_v<T> || std::is_enum_v<T>
    void add(T value) {
        // A bool goes in as exactly one byte, 0 or 1, whatever its stored representation.
        if constexpr (std::is_same_v<T, bool>) {
            byte(value ? 1 : 0);
        } else if constexpr (std::is_enum_v<T>) {
            // Enums hash as their underlying integer, so an enum and an integer of the same type
            // and value feed the same bytes.
            add(static_cast<std::underlying_type_t<T>>(value));
        } else {
            // Signed values go through the unsigned type of the same size, so int32_t -1 becomes
            // four 0xFF bytes; shifting by 8 * i then emits the lowest byte first, so uint16_t
            // 0x1234 feeds 0x34 then 0x12.
            const auto bits = static_cast<std::make_unsigned_t<T>>(value);
            for (std::size_t i = 0; i < sizeof bits; ++i)
                byte(static_cast<unsigned char>(bits >> 8 * i));
        }
    }
    // Floats hash by their bit pattern, so 0.0f and -0.0f hash differently.
    void add(float value) { add(pelko::bit_cast<uint32_t>(value)); }
    void add(const Pos& pos) {
        add(pos.x);
        add(pos.y);
        add(pos.z);
    }
    // The length prefix keeps neighbouring strings apart: "ab" then "c" differs from "a" then
    // "bc".
    void add(std::string_view text) {
        add(static_cast<uint64_t>(text.size()));
        bytes(text.data(), text.size());
    }
};

}  // namespace

// The fields go in a fixed order; moving or adding one changes every hash.
uint64_t hash_game(const Game& game) {
    Hasher h;
    h.add(game.room);
    h.add(game.hero.pos);
    h.add(game.hero.vy);
    h.add(game.hero.tumble);
    h.add(game.hero.on_ground);
    h.add(game.hero.rolling);
    h.add(game.hero.facing);
    h.add(game.hero.travel_dir);
    h.add(game.hero.step_target);
    h.add(game.hero.step_dir);
    h.add(game.hero.walk_frame);
    h.add(game.hero.walk_distance);
    h.add(game.hero.jump_buffered);
    h.add(game.hero.jump_dir);
    h.add(game.hero.steer_window);

    // Each list is prefixed with its size so that the boundary between one list and the next field
    // cannot shift.
    h.add(static_cast<uint64_t>(game.satchel.size()));
    for (Item item : game.satchel) h.add(item);
    h.add(game.lifo);
    h.add(static_cast<uint64_t>(game.floor_objects.size()));
    for (const FloorObject& object : game.floor_objects) {
        h.add(object.room);
        h.add(object.pos);
        h.add(object.item);
    }
    h.add(static_cast<uint64_t>(game.coins.size()));
    for (const Coin& coin : game.coins) {
        h.add(coin.room);
        h.add(coin.pos);
    }
    h.add(game.coins_collected);

    h.add(game.story_flags);
    h.add(game.well_opened);
    h.add(game.cart_moved);
    h.add(game.bridge_mended);
    h.add(game.visited);

    h.add(game.checkpoint_room);
    h.add(game.checkpoint_pos);
    h.add(game.shells);
    h.add(game.falls);
    h.add(game.life);
    h.add(game.down_ticks);
    h.add(game.down_cause);
    h.add(game.down_final);
    h.add(game.air);
    h.add(game.grace_timer);
    h.add(game.notice_cooldown);

    h.add(game.boss.phase);
    h.add(game.boss.ticks);
    h.add(game.boss.rings);
    h.add(game.boss.target);
    h.add(std::string_view(game.message));
    h.add(game.message_timer);
    h.add(game.clock);
    h.add(static_cast<uint64_t>(game.cues.size()));
    for (SoundCue cue : game.cues) h.add(cue);
    h.add(game.finished);
    return h.state;
}

}  // namespace pelko::test
