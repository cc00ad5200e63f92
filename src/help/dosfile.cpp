#include "help/dosfile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "platform/dos.h"
#include "platform/errorcodes.h"

namespace vellor {

namespace {

uint16_t dosErrorFromErrno(int err) {
    switch (err) {
        case ENOENT:
            return ECFILENOTFOUND;
        case ENOTDIR:
        case ENAMETOOLONG:
        case ELOOP:
            return DOSPATHNOTFOUND;
        case EMFILE:
        case ENFILE:
            return DOSTOOMANYFILES;
        case EWOULDBLOCK:
            return DOSSHARINGVIOLATION;
        default:
            return DOSACCESSDENIED;
    }
}

bool isRegularFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string absoluteName(const std::string& path) {
    std::error_code ec;
    auto abs = std::filesystem::absolute(path, ec);
    if (ec) return path;
    return abs.lexically_normal().string();
}

}  // namespace

bool findFileOnPath(const std::string& name, std::string& fullName) {
    if (name.empty()) return false;
    if (isRegularFile(name)) {
        fullName = absoluteName(name);
        return true;
    }
    if (name.front() == '/') return false;  // an absolute name is only looked for where it says
    const uint16_t version = dosVersion();
    if ((version & 0xFF) >= 3) {
        std::string beside = programDirectory();
        beside.append(name);
        if (isRegularFile(beside)) {
            fullName = absoluteName(beside);
            return true;
        }
    }
    // PATH entries are separated by ':' on this system; an empty entry is the working directory.
    const std::string path = pathVariable();
    if (path.empty()) return false;
    size_t begin = 0;
    while (begin <= path.size()) {
        size_t end = path.find(':', begin);
        if (end == std::string::npos) end = path.size();
        std::string dir = end > begin ? path.substr(begin, end - begin) : std::string(1, '.');
        if (dir.back() != '/') dir += '/';
        std::string candidate = dir;
        candidate.append(name);
        if (isRegularFile(candidate)) {
            fullName = absoluteName(candidate);
            return true;
        }
        begin = end + 1;
    }
    return false;
}

uint16_t DosFile::open(const std::string& path, uint8_t shareMode) {
    close();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return dosErrorFromErrno(errno);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        ::close(fd);
        return DOSACCESSDENIED;
    }
    if ((shareMode & 0x70) == DOSSHAREDENYWRITE && ::flock(fd, LOCK_SH | LOCK_NB) != 0) {
        const int err = errno;
        ::close(fd);
        return err == EWOULDBLOCK ? DOSSHARINGVIOLATION : dosErrorFromErrno(err);
    }
    fd_ = fd;
    return 0;
}

uint16_t DosFile::seek(uint32_t position) {
    if (fd_ < 0) return ECNOTOPEN;
    if (::lseek(fd_, static_cast<off_t>(position), SEEK_SET) < 0) return DOSSEEKERROR;
    return 0;
}

uint16_t DosFile::read(void* buffer, size_t count) {
    if (fd_ < 0) return ECNOTOPEN;
    auto* out = static_cast<uint8_t*>(buffer);
    size_t done = 0;
    while (done < count) {
        const ssize_t n = ::read(fd_, out + done, count - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return DOSREADERROR;
        }
        if (n == 0) return DOSREADERROR;
        done += static_cast<size_t>(n);
    }
    return 0;
}

uint16_t DosFile::fileSize(uint32_t& bytes) const {
    bytes = 0;
    if (fd_ < 0) return ECNOTOPEN;
    struct stat st {};
    if (::fstat(fd_, &st) != 0) return DOSACCESSDENIED;
    bytes = st.st_size > 0xFFFFFFFF ? 0xFFFFFFFFu : static_cast<uint32_t>(st.st_size);
    return 0;
}

uint16_t DosFile::close() {
    if (fd_ < 0) return ECNOTOPEN;
    ::close(fd_);  // closing drops the lock as well
    fd_ = -1;
    return 0;
}

}  // namespace vellor
