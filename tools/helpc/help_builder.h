// Lesson sources -> the bytes of a help file.
#pragma once

#include <cstdint>
#include <vector>

#include "diagnostics.h"
#include "help_source.h"

namespace vellor::helpc {

// Builds the help file. Returns false after reporting every error found; `file` is then empty.
bool buildHelpFile(const HelpSource& source, Diagnostics& diags, std::vector<uint8_t>& file);

}  // namespace vellor::helpc
