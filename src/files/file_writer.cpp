// SPDX-License-Identifier: MIT
#include "files/file_writer.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace pelko {

std::string describe_os_error(const std::error_code& error) {
    return error.message() + " (os error " + std::to_string(error.value()) + ")";
}

std::string write_error(const std::string& path, const std::error_code& error) {
    return "Could not write " + path + ": " + describe_os_error(error);
}

// An existing file is not truncated on opening but overwritten from the start
// and cut to length when done: the file ends the same, and it is much
// cheaper (truncating first frees every block only to take it again, and
// ext4 then forces the rewrite to disk when the file is closed).
FileWriter::FileWriter(const std::string& path)
    : path_(path), fd_(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666)) {
    if (fd_ >= 0) return;  // a new file: nothing older to cut off
    if (errno == EEXIST) fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (fd_ < 0) {
        set_error(errno);
        return;
    }
    struct stat status {};
    if (::fstat(fd_, &status) == 0 && S_ISREG(status.st_mode)) {
        old_size_ = static_cast<std::size_t>(status.st_size);
    }
}

void FileWriter::put(const void* data, std::size_t size) {
    if (error_) return;
    const auto* bytes = static_cast<const uint8_t*>(data);
    if (size < buffer_.size() - used_) {
        std::memcpy(buffer_.data() + used_, bytes, size);
        used_ += size;
        return;
    }
    // The buffer would fill: what it holds and all of this go out together.
    write_out(bytes, size);
    used_ = 0;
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
    write_out(nullptr, 0);
    used_ = 0;
}

// The buffer's bytes and then `size` more from `bytes`, in as few writes as
// the system allows (one, as a rule), or the first error.
void FileWriter::write_out(const uint8_t* bytes, std::size_t size) {
    std::array<iovec, 2> parts{{{buffer_.data(), used_}, {const_cast<uint8_t*>(bytes), size}}};
    iovec* part = parts.data();
    int count = 2;
    while (count > 0 && !error_) {
        if (part->iov_len == 0) {
            ++part;
            --count;
            continue;
        }
        const ssize_t n = ::writev(fd_, part, count);
        if (n < 0) {
            if (errno != EINTR) set_error(errno);
            continue;
        }
        if (n == 0) set_error(EIO);  // no progress and no reason given
        auto done = static_cast<std::size_t>(n);
        written_ += done;
        while (count > 0 && done >= part->iov_len) {
            done -= part->iov_len;
            ++part;
            --count;
        }
        if (count > 0) {
            part->iov_base = static_cast<uint8_t*>(part->iov_base) + done;
            part->iov_len -= done;
        }
    }
}

void FileWriter::set_error(int code) {
    if (!error_) error_ = std::error_code(code ? code : EIO, std::generic_category());
}

// Cuts off what is left of an older, longer file: after a failure too, so
// that the file holds exactly what was written (then as best it can).
void FileWriter::cut_to_length() {
    if (old_size_ <= written_) return;
    if (::ftruncate(fd_, static_cast<off_t>(written_)) != 0) set_error(errno);
    old_size_ = written_;
}

FileWriter::~FileWriter() {
    if (fd_ >= 0) {
        cut_to_length();
        ::close(fd_);
    }
}

Status FileWriter::finish() {
    flush();
    if (fd_ >= 0) {
        cut_to_length();
        if (::close(fd_) != 0) set_error(errno);
        fd_ = -1;
    }
    if (error_) return write_error(path_, *error_);
    return success();
}

}  // namespace pelko
