/*
 * Wraps a read-only POSIX descriptor in DOS-style calls that return a DOS error code, or 0 on
 * success. open refuses directories, may take a shared non-blocking flock for the deny-write mode,
 * and records the file's device, inode, size and modification time; changedSinceAsked compares
 * against that record and drops the cached bytes when it differs. Reads of up to kSmallRead bytes
 * come from four kBlockSize blocks, with the least recently used one replaced; larger reads go
 * straight to pread. The position lives in the object, because every read uses pread at an
 * explicit offset.
 */
#include "help/dosfile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/dos.h"
#include "platform/errorcodes.h"

namespace vellor {

namespace {

// Any errno not listed, such as EACCES or EIO, becomes access denied.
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
    // Reopening releases the previous descriptor, its lock and its blocks first; the ECNOTOPEN
    // that close returns when nothing was open is ignored.
    close();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return dosErrorFromErrno(errno);
    struct stat st {};
    // A directory opens with O_RDONLY here but cannot be read as a file, so it is refused as
    // access denied.
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        ::close(fd);
        return DOSACCESSDENIED;
    }
    // Only the sharing bits 0x70 are compared, so 0x22 counts as deny-write; every other mode
    // takes no lock.
    if ((shareMode & 0x70) == DOSSHAREDENYWRITE && ::flock(fd, LOCK_SH | LOCK_NB) != 0) {
        const int err = errno;
        ::close(fd);
        // errno is saved first because the close call may overwrite it.
        return err == EWOULDBLOCK ? DOSSHARINGVIOLATION : dosErrorFromErrno(err);
    }
    fd_ = fd;
    position_ = 0;
    dropBlocks();
    identify(identity_);
    return 0;
}

bool DosFile::identify(Identity& id) const {
    struct stat st {};
    if (::fstat(fd_, &st) != 0) return false;
    id = Identity{static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino),
                  static_cast<uint64_t>(st.st_size), static_cast<int64_t>(st.st_mtim.tv_sec),
                  static_cast<int64_t>(st.st_mtim.tv_nsec)};
    return true;
}

void DosFile::dropBlocks() {
    for (Block& b : blocks_) b = Block{};
}

bool DosFile::changedSinceAsked() {
    if (fd_ < 0) return false;
    Identity now;
    // A failed fstat also counts as a change.
    if (identify(now) && now == identity_) return false;
    identity_ = now;
    dropBlocks();
    return true;
}

uint16_t DosFile::seek(uint32_t position) {
    if (fd_ < 0) return ECNOTOPEN;
    // Any position is accepted; a position past the end fails on the next read.
    position_ = position;
    return 0;
}

size_t DosFile::readUpTo(uint64_t position, uint8_t* out, size_t count) const {
    size_t done = 0;
    while (done < count) {
        const ssize_t n =
            ::pread(fd_, out + done, count - done, static_cast<off_t>(position + done));
        // An interrupted call is retried at the same offset.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;  // the end of the file, or an error: what was read so far
        done += static_cast<size_t>(n);
    }
    return done;
}

const DosFile::Block* DosFile::blockAt(uint32_t position) {
    // Blocks are aligned: position 5000 gives start 5000 - 904 = 4096.
    const uint32_t start = position - position % kBlockSize;
    Block* slot = &blocks_[0];
    for (Block& b : blocks_) {
        if (!b.bytes.empty() && b.start == start) {
            // A block cut short by the end of the file is read again past it: the file may
            // have grown since.
            if (position - start < b.length) {
                b.lastUse = ++uses_;
                return &b;
            }
            // The short block is reloaded in place rather than taking another slot.
            slot = &b;
            break;
        }
        // The slot with the smallest lastUse is replaced; a cleared slot has 0 and is taken first,
        // and ties keep the earlier slot.
        if (b.lastUse < slot->lastUse) slot = &b;
    }
    Block& b = *slot;
    b.bytes.resize(kBlockSize);
    const size_t got = readUpTo(start, b.bytes.data(), kBlockSize);
    // Nothing at start: the slot is emptied so that a later lookup does not match it.
    if (got == 0) {
        b.bytes.clear();
        b.lastUse = 0;
        return nullptr;
    }
    b.start = start;
    b.length = got;
    b.lastUse = ++uses_;
    return &b;
}

uint16_t DosFile::read(void* buffer, size_t count) {
    if (fd_ < 0) return ECNOTOPEN;
    auto* out = static_cast<uint8_t*>(buffer);
    if (count > kSmallRead) {
        // The position advances only when every byte arrived.
        if (readUpTo(position_, out, count) != count) return DOSREADERROR;
        position_ += count;
        return 0;
    }
    size_t done = 0;
    while (done < count) {
        const uint64_t at = position_ + done;
        // Block starts are 32-bit, so the cached path stops at that limit.
        if (at > UINT32_MAX) return DOSREADERROR;
        const Block* b = blockAt(static_cast<uint32_t>(at));
        if (!b) return DOSREADERROR;
        const size_t offset = static_cast<size_t>(at - b->start);
        // A block shorter than kBlockSize ends at the file's end.
        if (offset >= b->length) return DOSREADERROR;  // past the end
        const size_t take = std::min(count - done, b->length - offset);
        std::memcpy(out + done, b->bytes.data() + offset, take);
        done += take;
    }
    position_ += count;
    return 0;
}

uint16_t DosFile::fileSize(uint32_t& bytes) const {
    bytes = 0;
    if (fd_ < 0) return ECNOTOPEN;
    struct stat st {};
    if (::fstat(fd_, &st) != 0) return DOSACCESSDENIED;
    // Sizes above 32 bits are clamped to 0xFFFFFFFF.
    bytes = st.st_size > 0xFFFFFFFF ? 0xFFFFFFFFu : static_cast<uint32_t>(st.st_size);
    return 0;
}

uint16_t DosFile::close() {
    if (fd_ < 0) return ECNOTOPEN;
    ::close(fd_);  // closing drops the lock as well
    fd_ = -1;
    // So that a later open cannot be served bytes of this file.
    dropBlocks();
    return 0;
}

}  // namespace vellor
