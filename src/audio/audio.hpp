// SPDX-License-Identifier: MIT
// The game's side of the audio: the cue channel (and, from audio_cells.hpp, the three shared
// cells). Written by the shell on the main thread, read by the mixer on the audio thread;
// no locks, no devices.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>

#include "audio/audio_cells.hpp"
#include "world/types.hpp"

namespace pelko {

inline constexpr uint32_t cue_capacity = 32;

// A bounded ring of cue bytes with one sending thread (the shell) and one receiving thread
// (the mixer). Neither end ever waits: a full ring drops the new cue.
struct CueChannel {
    std::array<uint8_t, cue_capacity> slots{};
    std::atomic<uint32_t> sent{0};   // cues ever put in; only the sender writes it
    std::atomic<uint32_t> taken{0};  // cues ever taken out; only the receiver writes it
    std::atomic<bool> receiver_open{true};
};

struct CueSender {
    std::shared_ptr<CueChannel> channel;
};

// The receiving end. Releasing it closes the channel, so later sends are dropped.
struct CueReceiver {
    std::shared_ptr<CueChannel> channel;

    CueReceiver() = default;
    explicit CueReceiver(std::shared_ptr<CueChannel> c) : channel(std::move(c)) {}
    CueReceiver(CueReceiver&&) = default;
    CueReceiver& operator=(CueReceiver&& other) {
        close();
        channel = std::move(other.channel);
        return *this;
    }
    ~CueReceiver() { close(); }
    void close() {
        if (channel) channel->receiver_open.store(false, std::memory_order_release);
        channel.reset();
    }
};

struct CueEnds {
    CueSender sender;
    CueReceiver receiver;
};
CueEnds make_cue_channel();

// Never blocks. The cue is dropped, silently, when 32 cues are waiting or no one listens.
void send_cue(const CueSender& sender, SoundCue cue);
// The oldest waiting cue, if any; never blocks and never allocates.
std::optional<SoundCue> take_cue(const CueReceiver& receiver);

}  // namespace pelko
