// Shared helpers of the help compiler tests: building from source text held in memory.
#pragma once

#include <string>
#include <vector>

#include "diagnostics.h"
#include "help_builder.h"
#include "help_source.h"

namespace vellor::helpc::testing {

struct Built {
    bool ok = false;
    std::vector<uint8_t> file;
    std::vector<std::string> errors;
};

inline Built buildFromText(const std::string& text, const std::string& fileName = "t.hs") {
    Built b;
    Diagnostics diags;
    HelpSource source;
    parseHelpSourceText(text, fileName, source, diags);
    buildHelpFile(source, diags, b.file);
    b.errors = diags.messages();
    b.ok = !diags.hasErrors();
    return b;
}

inline std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += l + "\n";
    return out;
}

}  // namespace vellor::helpc::testing
