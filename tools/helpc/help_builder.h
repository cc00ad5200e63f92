// Lesson sources -> the bytes of a help file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "diagnostics.h"
#include "help_source.h"
#include "link_graph.h"

namespace vellor::helpc {

struct BuildOptions {
    // Where readers start, for the warning about topics nothing leads to; 0 is the index.
    std::vector<uint16_t> roots = programRootTopics();
    std::string rootsDescription = "the program's start topics and the index";
};

// Builds the help file. Returns false after reporting every error found; `file` is then empty.
// Warnings about the content go to `diags` as warnings and do not stop the build.
bool buildHelpFile(const HelpSource& source, Diagnostics& diags, std::vector<uint8_t>& file,
                   const BuildOptions& options = {});

}  // namespace vellor::helpc
