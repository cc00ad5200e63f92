// Writing helpc's output files whole or not at all.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace vellor::helpc {

// Checks the bytes as they were read back from the temporary file; false with a reason refuses
// them.
using WrittenFileCheck =
    std::function<bool(std::span<const uint8_t> written, std::string& problem)>;

// Writes `data` to a new temporary file in the directory of `path` (created exclusively under a
// unique name, so that nothing planted there is followed), reads it back for `check`, and only
// then renames it over `path`. On failure removes the temporary file, leaves `path` as it was,
// and sets `problem`.
bool writeFileReplacing(const std::string& path, std::span<const uint8_t> data,
                        const WrittenFileCheck& check, std::string& problem);

}  // namespace vellor::helpc
