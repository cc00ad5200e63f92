#include "help/dosfile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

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

}  // namespace

bool findFileOnPath(const std::string& name, std::string& fullName) {
    return searchFile(name, fullName);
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
