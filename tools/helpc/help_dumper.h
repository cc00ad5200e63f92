// A help file -> lesson source that builds the same file again.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vellor::helpc {

struct DumpResult {
    bool ok = false;                    // false: the file could not be taken apart
    std::string source;                 // UTF-8 lesson source (dumpHelpFile only)
    std::vector<std::string> problems;  // why it could not be dumped, or why a rebuild differs
};

// Receives the source piece by piece; returns false when it cannot take more (a write failed).
using SourceSink = std::function<bool(std::string_view)>;

// The source is compared with the file it came from by building it again only up to this size,
// so that memory stays bounded however much text a file shares between its topics.
inline constexpr size_t kMaxComparedSource = 32u << 20;

// Prints the file as source into `sink`, a topic at a time. A file that helpc check finds
// damaged is refused before anything is written, with the checker's messages as problems.
// `fileName` only appears in the comment at the top of the source.
DumpResult dumpHelpFileTo(std::span<const uint8_t> file, const std::string& fileName,
                          const SourceSink& sink);
// The same, collecting the source in DumpResult::source.
DumpResult dumpHelpFile(std::span<const uint8_t> file, const std::string& fileName);

}  // namespace vellor::helpc
