/*
 * Reads a whole regular file, up to a byte limit, through a descriptor that FileDescriptor closes
 * on every return path. The kind of file and its size are taken from fstat on the opened
 * descriptor itself. The size is checked once before reading and again after each chunk.
 */
#include "file_input.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vellor::helpc {

namespace {

// Owns a descriptor and closes it when it leaves scope; copying is deleted so the close happens
// once.
class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }

  private:
    int fd_;
};

}  // namespace

bool readRegularFile(const std::string& path, uint64_t limit, std::string& bytes,
                     std::string& problem) {
    bytes.clear();
    // Non-blocking, so that opening a FIFO without a writer does not hang before it is refused.
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0) {
        problem = std::strerror(errno);
        return false;
    }
    struct stat st {};
    // Checks the descriptor already opened, so the file tested is the one that will be read.
    if (::fstat(fd.get(), &st) != 0) {
        problem = std::strerror(errno);
        return false;
    }
    if (S_ISDIR(st.st_mode)) {
        problem = "it is a directory";
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        problem = "it is not a regular file (a device, pipe or socket may never end)";
        return false;
    }
    // Clears bytes too, so every failing return leaves bytes empty.
    const auto tooLarge = [&] {
        problem = "it is larger than " + std::to_string(limit) + " bytes, the limit for this input";
        bytes.clear();
        return false;
    };
    if (static_cast<uint64_t>(st.st_size) > limit) return tooLarge();
    // The size from fstat only sizes the buffer; the loop below still enforces the limit.
    bytes.reserve(static_cast<size_t>(st.st_size));
    char chunk[65536];
    for (;;) {
        const ssize_t n = ::read(fd.get(), chunk, sizeof chunk);
        if (n < 0) {
            // A read interrupted by a signal is retried.
            if (errno == EINTR) continue;
            problem = std::strerror(errno);
            bytes.clear();
            return false;
        }
        // A read of 0 bytes means end of file.
        if (n == 0) break;
        // The file may grow while it is read.
        if (bytes.size() + static_cast<size_t>(n) > limit) return tooLarge();
        bytes.append(chunk, static_cast<size_t>(n));
    }
    return true;
}

}  // namespace vellor::helpc
