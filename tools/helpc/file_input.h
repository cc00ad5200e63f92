// Reading helpc's input files with limits: only regular files, never more than a bound.
#pragma once

#include <cstdint>
#include <string>

namespace vellor::helpc {

// START is a signed 32-bit offset and COMPLEN a 16-bit length, so no byte that a reader can
// reach lies beyond this size.
inline constexpr uint64_t kMaxHelpFileBytes = 0x7FFFFFFFull + 0xFFFFull;
// Far above any set of lessons, low enough that a mistaken include cannot exhaust memory.
inline constexpr uint64_t kMaxSourceFileBytes = 64ull << 20;
inline constexpr uint64_t kMaxSourceTreeBytes = 256ull << 20;
inline constexpr int kMaxSourceFilesRead = 10000;

// Reads a whole regular file of at most `limit` bytes. Devices, pipes and directories are
// refused (they may never end). On failure returns false and sets `problem` to the reason.
bool readRegularFile(const std::string& path, uint64_t limit, std::string& bytes,
                     std::string& problem);

}  // namespace vellor::helpc
