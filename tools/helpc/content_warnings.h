// Content that is safe to show but probably not what the author meant: references to topics
// without text, topics nothing leads to, odd index entries, lines wider than the layout and
// ragged wrapping. The same findings for a compiled file and for sources being built.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "link_graph.h"

namespace vellor::helpc {

struct ContentFinding {
    enum class Where { file, topic, line, indexEntry };
    Where where = Where::file;
    uint16_t topic = 0;
    int line = 0;           // 1-based, for Where::line
    size_t indexEntry = 0;  // 0-based, for Where::indexEntry
    std::string message;
};

struct ContentOptions {
    int width = 62;                // the layout width
    bool reportWideLines = true;   // off while building: the width is then checked per topic
    std::vector<uint16_t> roots;   // where readers start; 0 stands for the index
    std::string rootsDescription;  // for the unreachable message, e.g. "the program's topics"
};

std::vector<ContentFinding> findContentProblems(const LinkGraph& graph,
                                                const ContentOptions& options);

// The lines of a text as shown (markup removed), in order.
std::vector<std::string> visibleLines(const std::vector<uint8_t>& text);

// Ragged wrapping: 1-based numbers of the prose lines that end well short of the width although
// the next line's first word would have fitted. See docs/authoring.md for the rule.
std::vector<int> raggedLines(const std::vector<std::string>& lines, int width);

}  // namespace vellor::helpc
