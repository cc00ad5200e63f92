// Turns the marked-up lines of one topic into the bytes of a help text, refusing everything
// that the help window would show wrongly.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "diagnostics.h"
#include "help_source.h"

namespace vellor::helpc {

// What the encoder needs to know about all topics to resolve cross-references.
struct TopicDirectory {
    std::map<uint16_t, const TopicSource*> byNumber;
    std::map<std::string, std::vector<uint16_t>> byFoldedName;  // upper-cased CP437 name
    bool hasIndex = false;

    void add(const TopicSource& topic);
    // Resolves a cross-reference target (number, name or the word "index") to a topic number,
    // 0 for the index. Reports and returns false when it cannot.
    bool resolve(const std::string& target, const SourceLocation& loc, Diagnostics& diags,
                 uint16_t& number) const;
};

struct EncodedTopic {
    std::vector<uint8_t> text;  // lines joined by 13, ended by 0
    int longestLine = 0;        // displayable characters
};

// Encodes a topic that has text lines (or an #end). Returns false after reporting errors.
bool encodeTopicText(const TopicSource& topic, const TopicDirectory& directory, int width,
                     Diagnostics& diags, EncodedTopic& out);

}  // namespace vellor::helpc
