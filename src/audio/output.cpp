// SPDX-License-Identifier: MIT
// The audio output through SDL's audio subsystem: the default device in its preferred
// configuration, with the mixer in the device callback.
#include "audio/output.hpp"

#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <span>
#include <string>

#include "audio/mixer.hpp"

namespace pelko {

enum class SampleType : uint8_t { Signed16, Unsigned16, Float32 };

struct AudioStream {
    SDL_AudioDeviceID device = 0;
    SampleType type = SampleType::Float32;
    Mixer mixer;
    bool loss_reported = false;
};

namespace {

// SDL's audio thread calls this for every buffer while the device plays.
void fill_buffer(void* user, Uint8* bytes, int length) {
    auto& stream = *static_cast<AudioStream*>(user);
    const auto size = size_t(std::max(length, 0));
    switch (stream.type) {
        case SampleType::Float32:
            mix_buffer(stream.mixer, std::span(reinterpret_cast<float*>(bytes), size / 4));
            break;
        case SampleType::Signed16:
            mix_buffer(stream.mixer, std::span(reinterpret_cast<int16_t*>(bytes), size / 2));
            break;
        case SampleType::Unsigned16:
            mix_buffer(stream.mixer, std::span(reinterpret_cast<uint16_t*>(bytes), size / 2));
            break;
    }
}

std::optional<SampleType> sample_type_of(SDL_AudioFormat format) {
    if (format == AUDIO_S16SYS) return SampleType::Signed16;
    if (format == AUDIO_U16SYS) return SampleType::Unsigned16;
    if (format == AUDIO_F32SYS) return SampleType::Float32;
    return std::nullopt;
}

AudioOutput fail(AudioOutput output, const std::string& error) {
    std::fprintf(stderr, "Audio unavailable: %s\n", error.c_str());
    std::fflush(stderr);
    return output;
}

}  // namespace

void AudioStreamRelease::operator()(AudioStream* stream) const {
    if (!stream) return;
    // Closing waits for a running callback to finish, so the mixer is free afterwards.
    if (stream->device != 0) SDL_CloseAudioDevice(stream->device);
    delete stream;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

AudioOutput start_audio() {
    auto [sender, receiver] = make_cue_channel();
    AudioOutput output{
        .stream = nullptr, .cues = std::move(sender), .cells = std::make_shared<AudioCells>()};

    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail(std::move(output), SDL_GetError());
    // From here on, leaving without a stream must also quit the subsystem.
    auto give_up = [&](const std::string& error) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return fail(std::move(output), error);
    };
    // SDL's dummy driver stands in for having no sound device at all: it takes
    // the samples and throws them away. The game says so and runs silent.
    const char* driver = SDL_GetCurrentAudioDriver();
    if (SDL_GetNumAudioDevices(0) == 0 ||
        (driver != nullptr && std::strcmp(driver, "dummy") == 0)) {
        return give_up("No output device");
    }

    // The device's preferred configuration. Some backends cannot tell it (ALSA, dummy,
    // disk): there, ask for 44.1 kHz stereo floats and take the rate and channels granted.
    SDL_AudioSpec wanted{};
    wanted.freq = 44'100;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    char* name = nullptr;
    SDL_AudioSpec preferred{};
    if (SDL_GetDefaultAudioInfo(&name, &preferred, 0) == 0) {
        SDL_free(name);
        if (preferred.channels == 0) return give_up("Device does not support output");
        wanted.freq = preferred.freq;
        wanted.channels = preferred.channels;
        // A format the mixer cannot write (8-bit, 32-bit integers, the other byte order)
        // is reached through SDL's converter from floats rather than left silent.
        if (sample_type_of(preferred.format)) wanted.format = preferred.format;
    }
    wanted.samples = 0;  // SDL's default buffer size for the rate
    wanted.callback = fill_buffer;

    auto stream = std::unique_ptr<AudioStream, AudioStreamRelease>(new AudioStream{});
    wanted.userdata = stream.get();
    SDL_AudioSpec granted{};
    const SDL_AudioDeviceID device =
        SDL_OpenAudioDevice(nullptr, 0, &wanted, &granted,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (device == 0) {
        const std::string error = SDL_GetError();
        delete stream.release();  // not open: nothing of SDL's to close
        return give_up(error);
    }
    stream->device = device;
    const auto type = sample_type_of(granted.format);
    if (!type || granted.channels == 0 || granted.freq <= 0) {
        stream.reset();  // closes the device and quits the subsystem
        return fail(std::move(output), "Unsupported sample format");
    }
    // The device opens paused, so the callback does not run before the mixer is ready.
    stream->type = *type;
    stream->mixer =
        make_mixer(std::move(receiver), output.cells, granted.channels, float(granted.freq));
    SDL_PauseAudioDevice(device, 0);
    output.stream = std::move(stream);
    return output;
}

void report_audio_errors(AudioOutput& output) {
    AudioStream* stream = output.stream.get();
    if (!stream || stream->loss_reported) return;
    if (SDL_GetAudioDeviceStatus(stream->device) == SDL_AUDIO_STOPPED) {
        // SDL keeps the lost device open and feeds it silence; it has no text of its own.
        stream->loss_reported = true;
        std::fprintf(stderr, "Audio: the output device was lost\n");
        std::fflush(stderr);
    }
}

void release_audio(AudioOutput& output) {
    output.stream.reset();
}

}  // namespace pelko
