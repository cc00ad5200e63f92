// Finds every fault of a help file that the reader or the help window would trip over.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "link_graph.h"

namespace vellor::helpc {

// What a check found: damage (anything that could make a reader fail, read outside the file or
// show garbage) and content that is odd but safe. One message per finding.
struct CheckReport {
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
};

struct CheckOptions {
    // Where readers start, for the warning about topics nothing leads to; 0 is the index.
    std::vector<uint16_t> roots = programRootTopics();
    std::string rootsDescription = "the program's start topics and the index";
    // Exercises that the practice window could not run are errors of a file's content, not
    // damage of its format: the compiler's check of its own output leaves them out.
    bool exercises = true;
};

// Content warnings are worked out only for a file without damage.
CheckReport checkHelpFileReport(std::span<const uint8_t> file, const CheckOptions& options = {});

struct HelpImage;
// The topics and references of a file taken apart (only topics with a name or a text).
LinkGraph linkGraphOf(const HelpImage& image);

// The damage of the format alone; empty when the file is sound.
std::vector<std::string> checkHelpFile(std::span<const uint8_t> file);

}  // namespace vellor::helpc
