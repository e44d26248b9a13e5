#include "world/file_writer.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace pelko {

std::string describe_os_error(const std::error_code& error) {
    return error.message() + " (os error " + std::to_string(error.value()) + ")";
}

FileWriter::FileWriter(const std::string& path) : file_(std::fopen(path.c_str(), "wb")) {
    if (!file_) {
        set_error(errno);
        return;
    }
    // Unbuffered at the C level: buffer_ is the one 8 KiB buffer.
    std::setvbuf(file_, nullptr, _IONBF, 0);
}

FileWriter::~FileWriter() {
    if (file_) std::fclose(file_);
}

void FileWriter::put(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    // A block at least as big as the buffer goes to the file in one write,
    // after whatever is pending: copying it through 8 KiB would only cost
    // one system call per 8 KiB.
    if (size >= buffer_.size()) {
        flush();
        if (!error_ && std::fwrite(bytes, 1, size, file_) != size) set_error(errno);
        return;
    }
    while (size > 0 && !error_) {
        const std::size_t n = std::min(buffer_.size() - used_, size);
        std::memcpy(buffer_.data() + used_, bytes, n);
        used_ += n;
        bytes += n;
        size -= n;
        if (used_ == buffer_.size()) flush();
    }
}

void FileWriter::put_u16(uint16_t value) {
    const uint8_t bytes[2] = {uint8_t(value), uint8_t(value >> 8)};
    put(bytes, 2);
}

void FileWriter::put_u32(uint32_t value) {
    const uint8_t bytes[4] = {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16),
                              uint8_t(value >> 24)};
    put(bytes, 4);
}

void FileWriter::flush() {
    if (error_ || used_ == 0) return;
    if (std::fwrite(buffer_.data(), 1, used_, file_) != used_) set_error(errno);
    used_ = 0;
}

void FileWriter::set_error(int code) {
    if (!error_) error_ = std::error_code(code ? code : EIO, std::generic_category());
}

Status FileWriter::finish() {
    flush();
    if (file_) {
        if (std::fclose(file_) != 0) set_error(errno);
        file_ = nullptr;
    }
    if (error_) return describe_os_error(*error_);
    return success();
}

}  // namespace pelko
