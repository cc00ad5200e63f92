// A help file -> lesson source that builds the same file again.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vellor::helpc {

struct DumpResult {
    bool ok = false;                    // false: the file could not be taken apart
    std::string source;                 // UTF-8 lesson source
    std::vector<std::string> problems;  // why it could not be dumped, or why a rebuild differs
};

// `fileName` only appears in the comment at the top of the source.
DumpResult dumpHelpFile(std::span<const uint8_t> file, const std::string& fileName);

}  // namespace vellor::helpc
