// Reading a file the way a DOS program does: the help file's path search, and open, seek, read
// and close that report DOS error codes instead of errno values.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace vellor {

// DOS error codes as the run time reports them (2 and 103 are ECFILENOTFOUND and ECNOTOPEN).
inline constexpr uint16_t DOSPATHNOTFOUND = 3;
inline constexpr uint16_t DOSTOOMANYFILES = 4;
inline constexpr uint16_t DOSACCESSDENIED = 5;
inline constexpr uint16_t DOSSHARINGVIOLATION = 32;
inline constexpr uint16_t DOSREADERROR = 100;  // fewer bytes than asked for: read past the end
inline constexpr uint16_t DOSSEEKERROR = 25;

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
    uint16_t close();
    bool isOpen() const { return fd_ >= 0; }

  private:
    int fd_ = -1;
};

}  // namespace vellor
