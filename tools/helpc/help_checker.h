// Finds every fault of a help file that the reader or the help window would trip over.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vellor::helpc {

// One message per fault; empty when the file is sound.
std::vector<std::string> checkHelpFile(std::span<const uint8_t> file);

}  // namespace vellor::helpc
