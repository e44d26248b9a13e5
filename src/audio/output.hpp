// SPDX-License-Identifier: MIT
// The audio output: opens the default device, runs the mixer in its callback, and hands the
// shell the cue sender and the shared cells. The header shows no SDL; output.cpp is the
// only audio code that includes it.
#pragma once

#include <memory>

#include "audio/audio.hpp"

namespace pelko {

struct AudioStream;  // the open device and its mixer
struct AudioStreamRelease {
    void operator()(AudioStream* stream) const;  // stops the sound and closes the device
};

struct AudioOutput {
    std::unique_ptr<AudioStream, AudioStreamRelease> stream;  // empty: the game runs silent
    CueSender cues;
    std::shared_ptr<AudioCells> cells;
};

// Never fails towards the caller: without a usable device it prints "Audio unavailable: {e}"
// to standard error and returns an output without a stream, whose cues are all dropped.
AudioOutput start_audio();

inline void send_cue(const AudioOutput& output, SoundCue cue) {
    send_cue(output.cues, cue);
}

// Prints "Audio: {err}" once if the running device has been lost; the game carries on
// silently. Cheap enough to call every frame.
void report_audio_errors(AudioOutput& output);

// Stops the sound and releases the device and the audio subsystem; the cells stay usable.
void release_audio(AudioOutput& output);

}  // namespace pelko
