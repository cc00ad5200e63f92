// Finds every fault of a help file that the reader or the help window would trip over.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vellor::helpc {

// What a check found: damage (anything that could make a reader fail, read outside the file or
// show garbage) and content that is odd but safe. One message per finding.
struct CheckReport {
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
};

CheckReport checkHelpFileReport(std::span<const uint8_t> file);

// The damage alone; empty when the file is sound.
std::vector<std::string> checkHelpFile(std::span<const uint8_t> file);

}  // namespace vellor::helpc
