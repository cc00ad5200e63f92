// The parsed form of lesson sources: topics with their text lines, the index, the text width.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "diagnostics.h"

namespace vellor::helpc {

inline constexpr int kDefaultWidth = 62;

struct TextLine {
    SourceLocation loc;
    std::string text;  // CP437 bytes with markup still in it; a leading "##" already made '#'
};

struct TopicSource {
    uint16_t number = 0;
    bool named = false;
    bool hidden = false;  // declared with #hidden: not found by name searches
    std::string name;     // CP437
    SourceLocation loc;
    std::vector<TextLine> lines;
    bool endMarked = false;  // #end seen: trailing blank lines are kept
    bool wide = false;       // #wide seen: lines may be wider than #width
};

// Topic numbers a source may give; those above the format's 32760 draw a warning.
inline constexpr long kHighestSourceTopic = 65535;

struct IndexEntry {
    SourceLocation loc;
    bool byNumber = false;
    uint16_t number = 0;
    std::string name;  // CP437
};

struct HelpSource {
    int width = kDefaultWidth;
    bool widthGiven = false;
    SourceLocation widthLoc;
    std::vector<TopicSource> topics;
    std::vector<IndexEntry> index;
};

// Reads the given files (and what they include) in order. Errors go to `diags`; the result is
// meaningful only when none were reported.
void readHelpSources(const std::vector<std::string>& files, HelpSource& out, Diagnostics& diags);

// Parses source text held in memory; `fileName` names it in messages and anchors includes.
void parseHelpSourceText(std::string_view text, const std::string& fileName, HelpSource& out,
                         Diagnostics& diags);

}  // namespace vellor::helpc
