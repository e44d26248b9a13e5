// The real output through SDL: a silent run without a device, and the disk driver capturing
// exactly what the mixer plays.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "audio/mixer.hpp"
#include "audio/output.hpp"

namespace pelko {
namespace {

namespace fs = std::filesystem;

TEST(AudioOutput, WithoutADeviceTheGameRunsSilent) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    ::testing::internal::CaptureStderr();
    AudioOutput output = start_audio();
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(output.stream);
    EXPECT_EQ(err.rfind("Audio unavailable: ", 0), 0u) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    ASSERT_TRUE(output.cells);
    EXPECT_EQ(output.cells->music_volume.load(), 30);
    // Cues, volume and mute do nothing and raise nothing.
    for (int i = 0; i < 100; ++i) send_cue(output, SoundCue::Coin);
    EXPECT_EQ(output.cues.channel->sent.load(), 0u);
    output.cells->muted = 1;
    output.cells->music_volume = 100;
    report_audio_errors(output);
    release_audio(output);
}

std::vector<float> read_floats(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<float> out(bytes.size() / sizeof(float));
    std::memcpy(out.data(), bytes.data(), out.size() * sizeof(float));
    return out;
}

// Polls the recording's size until it holds `bytes`, or the deadline passes.
bool wait_for_recording(const fs::path& file, uintmax_t bytes, std::chrono::seconds deadline) {
    const auto give_up = std::chrono::steady_clock::now() + deadline;
    for (;;) {
        std::error_code error;
        if (fs::file_size(file, error) >= bytes && !error) return true;
        if (std::chrono::steady_clock::now() >= give_up) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

TEST(AudioOutput, TheDiskDriverRecordsTheMixedMusic) {
    const fs::path file =
        fs::temp_directory_path() / ("pelko-audio-" + std::to_string(::getpid()) + ".raw");
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);

    ::testing::internal::CaptureStderr();
    AudioOutput output = start_audio();
    const std::string err = ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(output.stream) << err;
    EXPECT_EQ(err.find("Audio"), std::string::npos) << err;  // SDL's own notices aside
    // The disk driver paces itself in real time. Wait until it has recorded well past
    // the tune's first frame, which is silent: a third of a second of stereo floats.
    ASSERT_TRUE(wait_for_recording(file, 2 * sizeof(float) * 44'100 / 3, std::chrono::seconds(30)))
        << "the disk driver recorded too little within 30 s";
    report_audio_errors(output);
    release_audio(output);

    const std::vector<float> recorded = read_floats(file);
    fs::remove(file);
    // Asked for 44.1 kHz stereo floats, which the disk driver grants as they are.
    ASSERT_GT(recorded.size(), 2u * 44'100 / 10);
    ASSERT_EQ(recorded.size() % 2, 0u);

    // The same mixer run offline at the start volume gives the same samples, bit for bit.
    // SDL's audio thread may write a buffer or two of silence before the device is
    // unpaused, so line the two up by their first sound.
    auto [sender, receiver] = make_cue_channel();
    Mixer offline = make_mixer(std::move(receiver), std::make_shared<AudioCells>(), 2, 44'100.0f);
    std::vector<float> expected(recorded.size());
    mix_buffer(offline, std::span(expected));
    auto first_sound = [](const std::vector<float>& samples) {
        return size_t(std::find_if(samples.begin(), samples.end(), [](float x) { return x != 0; }) -
                      samples.begin());
    };
    const size_t heard = first_sound(recorded);
    const size_t played = first_sound(expected);
    ASSERT_LT(heard, recorded.size());
    ASSERT_GE(heard, played);
    const size_t lead = heard - played;
    EXPECT_EQ(lead % 2, 0u);
    EXPECT_LT(lead, recorded.size() / 2);
    size_t sounding = 0;
    for (size_t i = 0; i + lead < recorded.size(); i += 2) {
        ASSERT_EQ(recorded[lead + i], expected[i]) << "frame " << i / 2;
        ASSERT_EQ(recorded[lead + i + 1], recorded[lead + i]) << "frame " << i / 2;
        if (recorded[lead + i] != 0.0f) ++sounding;
    }
    EXPECT_GT(sounding, recorded.size() / 4);
}

}  // namespace
}  // namespace pelko
