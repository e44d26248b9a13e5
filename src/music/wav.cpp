// The music preview WAV: a canonical 44-byte RIFF header and 16-bit mono samples.
#include "music/wav.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <system_error>

#include "music/tune.hpp"

namespace pelko {

namespace {

// An 8 KiB buffered writer that remembers the first error.
class WavWriter {
  public:
    explicit WavWriter(std::FILE* file) : file_(file) {}

    void put(const void* data, size_t size) {
        const auto* bytes = static_cast<const uint8_t*>(data);
        while (size > 0 && !error_) {
            const size_t n = std::min(buffer_.size() - used_, size);
            std::memcpy(buffer_.data() + used_, bytes, n);
            used_ += n;
            bytes += n;
            size -= n;
            if (used_ == buffer_.size()) flush();
        }
    }
    void put_text(const char (&text)[5]) { put(text, 4); }
    void put_u16(uint16_t v) {
        const uint8_t b[2] = {uint8_t(v), uint8_t(v >> 8)};
        put(b, 2);
    }
    void put_u32(uint32_t v) {
        const uint8_t b[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
        put(b, 4);
    }
    void flush() {
        if (error_ || used_ == 0) return;
        if (std::fwrite(buffer_.data(), 1, used_, file_) != used_) set_error(errno);
        used_ = 0;
    }
    void set_error(int code) {
        if (!error_) error_ = std::error_code(code ? code : EIO, std::generic_category());
    }
    const std::optional<std::error_code>& error() const { return error_; }

  private:
    std::FILE* file_;
    std::array<uint8_t, 8192> buffer_{};
    size_t used_ = 0;
    std::optional<std::error_code> error_;
};

std::string describe(const std::error_code& error) {
    return error.message() + " (os error " + std::to_string(error.value()) + ")";
}

}  // namespace

Status write_music_wav(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return describe(std::error_code(errno, std::generic_category()));
    // The file is unbuffered at the C level: WavWriter is the one 8 KiB buffer.
    std::setvbuf(file, nullptr, _IONBF, 0);

    constexpr uint32_t data_bytes = 2 * preview_samples;
    constexpr uint16_t channels = 1;
    constexpr uint16_t bits = 16;
    WavWriter out(file);
    out.put_text("RIFF");
    out.put_u32(36 + data_bytes);
    out.put_text("WAVE");
    out.put_text("fmt ");
    out.put_u32(16);
    out.put_u16(1);  // integer PCM
    out.put_u16(channels);
    out.put_u32(preview_sample_rate);
    out.put_u32(preview_sample_rate * channels * bits / 8);
    out.put_u16(channels * bits / 8);
    out.put_u16(bits);
    out.put_text("data");
    out.put_u32(data_bytes);

    MusicPlayer player;
    for (uint32_t i = 0; i < preview_samples && !out.error(); ++i) {
        const float x = next_music_sample(player, float(preview_sample_rate), preview_volume);
        const float scaled = std::clamp(x * 32767.0f, -32768.0f, 32767.0f);
        out.put_u16(uint16_t(int16_t(scaled)));  // truncated toward zero
    }
    out.flush();
    if (std::fclose(file) != 0) out.set_error(errno);
    if (out.error()) return describe(*out.error());
    return success();
}

}  // namespace pelko
