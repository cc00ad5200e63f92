// Reading a file the way a DOS program does: the help file's path search, and open, seek, read
// and close that report DOS error codes instead of errno values.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vellor {

// DOS error codes as the run time reports them (2 and 103 are ECFILENOTFOUND and ECNOTOPEN).
inline constexpr uint16_t DOSPATHNOTFOUND = 3;
inline constexpr uint16_t DOSTOOMANYFILES = 4;
inline constexpr uint16_t DOSACCESSDENIED = 5;
inline constexpr uint16_t DOSSHARINGVIOLATION = 32;
inline constexpr uint16_t DOSREADERROR = 100;  // fewer bytes than asked for: read past the end

// Sharing modes of an open, as the DOS open call takes them.
inline constexpr uint8_t DOSSHARECOMPAT = 0x00;
inline constexpr uint8_t DOSSHAREDENYWRITE = 0x20;

// Looks for `name` where searchFile() looks (platform/dos.h): as named, beside the program, along
// PATH, then the installed data directory. Only regular files count. On success `fullName` is
// the absolute name under which it was found.
bool findFileOnPath(const std::string& name, std::string& fullName);

class DosFile {
  public:
    DosFile() = default;
    ~DosFile() { close(); }
    DosFile(const DosFile&) = delete;
    DosFile& operator=(const DosFile&) = delete;

    // Opens for reading. A deny-write sharing mode takes a shared lock, so that a cooperating
    // writer that asks for an exclusive lock is refused while the file is open.
    uint16_t open(const std::string& path, uint8_t shareMode);
    uint16_t seek(uint32_t position);
    // Reads exactly `count` bytes at the current position; fewer gives DOSREADERROR.
    uint16_t read(void* buffer, size_t count);
    uint16_t fileSize(uint32_t& bytes) const;
    // Whether the file has changed (size, time or identity) since it was opened or last asked;
    // the bytes kept from it are dropped then, so that what follows reads it afresh.
    bool changedSinceAsked();
    uint16_t close();
    bool isOpen() const { return fd_ >= 0; }

  private:
    // Small reads (an index record, a topic's name) come from a few blocks kept in memory:
    // the help file's tables sit together near its start, and each read of them would
    // otherwise cost the kernel a seek and a read.
    static constexpr size_t kBlockSize = 2048;
    static constexpr size_t kSmallRead = 512;
    struct Block {
        uint32_t start = 0;
        size_t length = 0;  // short at the end of the file
        uint64_t lastUse = 0;
        std::vector<uint8_t> bytes;
    };
    const Block* blockAt(uint32_t position);
    // Reads up to count bytes at position; fewer where the file ends or reading fails.
    size_t readUpTo(uint64_t position, uint8_t* out, size_t count) const;

    struct Identity {
        uint64_t device = 0, inode = 0, size = 0;
        int64_t seconds = 0, nanoseconds = 0;
        bool operator==(const Identity&) const = default;
    };
    bool identify(Identity& id) const;
    void dropBlocks();

    int fd_ = -1;
    Identity identity_;
    uint64_t position_ = 0;
    std::array<Block, 4> blocks_{};
    uint64_t uses_ = 0;
};

}  // namespace vellor
