// SPDX-License-Identifier: MIT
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
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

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

// SDL's dummy driver takes the samples and throws them away: the game treats it
// as having no device, like a driver that does not exist at all.
TEST(AudioOutput, TheDummyDriverIsNoDeviceAndTheGameRunsSilentWithOneMessage) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ::testing::internal::CaptureStderr();
    AudioOutput output = start_audio();
    for (int i = 0; i < 100; ++i) send_cue(output, SoundCue::Jump);
    report_audio_errors(output);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(output.stream);
    EXPECT_EQ(err, "Audio unavailable: No output device\n");
    EXPECT_EQ(output.cues.channel->sent.load(), 0u);
    release_audio(output);
}

// Standard error sent to a file that can be read while the test goes on.
class StderrFile {
  public:
    StderrFile()
        : path_(fs::temp_directory_path() / ("pelko-stderr-" + std::to_string(::getpid()))) {
        std::fflush(stderr);
        saved_ = ::dup(2);
        const int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(fd, 2);
        ::close(fd);
    }
    ~StderrFile() {
        std::fflush(stderr);
        ::dup2(saved_, 2);
        ::close(saved_);
        fs::remove(path_);
    }
    StderrFile(const StderrFile&) = delete;
    StderrFile& operator=(const StderrFile&) = delete;
    std::string text() const {
        std::fflush(stderr);
        std::ifstream in(path_);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

  private:
    fs::path path_;
    int saved_ = -1;
};

size_t count_of(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// Points SDL's disk driver at `file`: the device then plays into it in real time.
void use_disk_driver(const std::string& file) {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
}

// A recording file of this run's own under the temporary folder.
fs::path recording_file(std::string_view name) {
    return fs::temp_directory_path() /
           (std::string(name) + "-" + std::to_string(::getpid()) + ".raw");
}

// The disk driver writing to /dev/full opens and starts like any device, then
// fails at its first buffer: a device lost while the game runs.
TEST(AudioOutput, ADeviceThatFailsWhilePlayingIsReportedOnceAndTheGameGoesOn) {
    use_disk_driver("/dev/full");
    StderrFile err;
    AudioOutput output = start_audio();
    ASSERT_TRUE(output.stream) << err.text();
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (err.text().find("Audio: ") == std::string::npos &&
           std::chrono::steady_clock::now() < give_up) {
        report_audio_errors(output);  // once a frame, as the main loop does
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Frames go on: cues, volume and mute as ever, and the loss is not told again.
    const auto frames_start = std::chrono::steady_clock::now();
    for (int frame = 0; frame < 200; ++frame) {
        for (int i = 0; i < 3; ++i) send_cue(output, SoundCue::Coin);
        output.cells->music_volume = static_cast<uint8_t>(frame % 100);
        output.cells->muted = static_cast<uint8_t>(frame % 2);
        report_audio_errors(output);
    }
    EXPECT_LT(std::chrono::steady_clock::now() - frames_start, std::chrono::seconds(5));
    const std::string text = err.text();
    EXPECT_EQ(count_of(text, "Audio: "), 1u) << text;
    EXPECT_NE(text.find("Audio: the output device was lost\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("Audio unavailable"), std::string::npos) << text;
    const CueChannel& channel = *output.cues.channel;
    EXPECT_LE(channel.sent.load() - channel.taken.load(), cue_capacity);
    release_audio(output);
}

// One frame raising far more cues than the channel holds: the sends return at
// once, the channel keeps at most 32, and the playing device drains them.
TEST(AudioOutput, MoreCuesInOneFrameThanTheChannelHoldsAreDroppedWithoutBlocking) {
    const fs::path file = recording_file("pelko-cues");
    use_disk_driver(file);
    ::testing::internal::CaptureStderr();
    AudioOutput output = start_audio();
    const std::string err = ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(output.stream) << err;
    const CueChannel& channel = *output.cues.channel;

    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 1000; ++i) send_cue(output, SoundCue(i % sound_cue_count));
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_LT(took, std::chrono::seconds(1));  // a waiting send would take a buffer per cue
    const uint32_t kept = channel.sent.load();
    EXPECT_LE(kept - channel.taken.load(), cue_capacity);
    EXPECT_LT(kept, 1000u);  // the rest were dropped

    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (channel.taken.load() != kept && std::chrono::steady_clock::now() < give_up) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(channel.taken.load(), kept) << "the playing device stopped taking cues";
    release_audio(output);
    fs::remove(file);
}

std::vector<float> read_floats(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<float> out(bytes.size() / sizeof(float));
    std::memcpy(out.data(), bytes.data(), out.size() * sizeof(float));
    return out;
}

// Where the first sample that is not silence lies, or the count when all are.
size_t first_sound(const std::vector<float>& samples) {
    return size_t(std::find_if(samples.begin(), samples.end(), [](float x) { return x != 0; }) -
                  samples.begin());
}

// How much is compared after the first sound: a fifth of a second of stereo frames.
constexpr size_t compared_samples = 2 * 44'100 / 5;

// Polls the recording until it holds `compared_samples` after its first sound,
// or the deadline passes.
bool wait_for_sound(const fs::path& file, std::chrono::seconds deadline) {
    const auto give_up = std::chrono::steady_clock::now() + deadline;
    for (;;) {
        const std::vector<float> samples = read_floats(file);
        if (samples.size() - first_sound(samples) >= compared_samples) return true;
        if (std::chrono::steady_clock::now() >= give_up) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

TEST(AudioOutput, TheDiskDriverRecordsTheMixedMusic) {
    const fs::path file = recording_file("pelko-audio");
    use_disk_driver(file);

    ::testing::internal::CaptureStderr();
    AudioOutput output = start_audio();
    const std::string err = ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(output.stream) << err;
    EXPECT_EQ(err.find("Audio"), std::string::npos) << err;  // SDL's own notices aside
    // The disk driver paces itself in real time, and SDL's audio thread may write
    // silence for a while before the device is unpaused (the tune's first frame is
    // silent too): wait for the span compared after the first sound, however late.
    ASSERT_TRUE(wait_for_sound(file, std::chrono::seconds(30)))
        << "the disk driver recorded too little sound within 30 s";
    report_audio_errors(output);
    release_audio(output);

    const std::vector<float> recorded = read_floats(file);
    fs::remove(file);
    // Asked for 44.1 kHz stereo floats, which the disk driver grants as they are.
    ASSERT_EQ(recorded.size() % 2, 0u);

    // The same mixer run offline at the start volume gives the same samples, bit for
    // bit, once the two are lined up by their first sound.
    auto [sender, receiver] = make_cue_channel();
    Mixer offline = make_mixer(std::move(receiver), std::make_shared<AudioCells>(), 2, 44'100.0f);
    std::vector<float> expected(recorded.size());
    mix_buffer(offline, std::span(expected));
    const size_t heard = first_sound(recorded);
    const size_t played = first_sound(expected);
    ASSERT_GE(recorded.size() - heard, compared_samples);
    ASSERT_GE(heard, played);
    EXPECT_EQ((heard - played) % 2, 0u);  // whole frames of silence ahead
    size_t sounding = 0;
    for (size_t i = 0; heard + i + 1 < recorded.size(); i += 2) {
        ASSERT_EQ(recorded[heard + i], expected[played + i]) << "frame " << i / 2;
        ASSERT_EQ(recorded[heard + i + 1], recorded[heard + i]) << "frame " << i / 2;
        if (i < compared_samples && recorded[heard + i] != 0.0f) ++sounding;
    }
    EXPECT_GT(sounding, compared_samples / 4);  // most of the span is music, not silence
}

}  // namespace
}  // namespace pelko
