// SPDX-License-Identifier: MIT
// FileWriter: writes a new file through one 8 KiB buffer with little-endian
// integers and keeps the first I/O error; used by the BMP and WAV exports.
// A put that would fill the buffer goes to the file at once, together with
// what the buffer holds, straight from the caller's memory: a whole image
// costs one write. Knows nothing of what the bytes mean.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <system_error>

#include "world/status.hpp"

namespace pelko {

// The operating system's text for an error, as every export reports it,
// e.g. "No such file or directory (os error 2)".
std::string describe_os_error(const std::error_code& error);

// What an export reports when it could not write its file: the path and the
// operating system's text, e.g. "Could not write a/b.bmp: Not a directory (os error 20)".
std::string write_error(const std::string& path, const std::error_code& error);

class FileWriter {
  public:
    // Creates the file, or rewrites an existing one from its start and cuts it
    // to what was written; a failure is kept as the first error.
    explicit FileWriter(const std::string& path);
    ~FileWriter();
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;

    // Small pieces gather in the buffer; a piece that would fill it goes to the
    // file at once, after what the buffer holds.
    void put(const void* data, std::size_t size);
    void put_u16(uint16_t value);
    void put_u32(uint32_t value);
    bool failed() const { return error_.has_value(); }
    // Flushes and closes; the first error of any step as write_error gives
    // it, or success. Whatever was written before an error stays on disk.
    Status finish();

  private:
    void flush();
    void write_out(const uint8_t* bytes, std::size_t size);
    void cut_to_length();
    void set_error(int code);

    std::string path_;
    int fd_ = -1;
    std::size_t old_size_ = 0;  // an existing regular file's length when opened
    std::size_t written_ = 0;
    std::array<uint8_t, 8192> buffer_{};
    std::size_t used_ = 0;
    std::optional<std::error_code> error_;
};

}  // namespace pelko
