// SPDX-License-Identifier: MIT
// The cue channel.
#include "audio/audio.hpp"

namespace pelko {

// Both ends share one CueChannel. send_cue fills a slot and then publishes it by advancing `sent`
// with release ordering; take_cue acquires `sent`, reads that slot, then frees it by advancing
// `taken`.
CueEnds make_cue_channel() {
    auto channel = std::make_shared<CueChannel>();
    return CueEnds{.sender = CueSender{channel}, .receiver = CueReceiver(channel)};
}

void send_cue(const CueSender& sender, SoundCue cue) {
    CueChannel* channel = sender.channel.get();
    if (!channel || !channel->receiver_open.load(std::memory_order_acquire)) return;
    const uint32_t sent = channel->sent.load(std::memory_order_relaxed);
    const uint32_t taken = channel->taken.load(std::memory_order_acquire);
    // The free-running counters may wrap; unsigned subtraction still counts the waiting cues (sent
    // 2, taken 4294967294 gives 4), and 32 divides 2^32, so slot indices stay continuous.
    if (sent - taken >= cue_capacity) return;
    channel->slots[sent % cue_capacity] = static_cast<uint8_t>(cue);
    channel->sent.store(sent + 1, std::memory_order_release);
}

std::optional<SoundCue> take_cue(const CueReceiver& receiver) {
    CueChannel* channel = receiver.channel.get();
    if (!channel) return std::nullopt;
    const uint32_t taken = channel->taken.load(std::memory_order_relaxed);
    if (taken == channel->sent.load(std::memory_order_acquire)) return std::nullopt;
    const auto cue = static_cast<SoundCue>(channel->slots[taken % cue_capacity]);
    // Releasing `taken` only after the read keeps the sender from overwriting this slot too early.
    channel->taken.store(taken + 1, std::memory_order_release);
    return cue;
}

}  // namespace pelko
