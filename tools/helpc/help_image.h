// A help file held in memory and taken apart without trusting any of its numbers.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "help/helpfile_format.h"

namespace vellor::helpc {

struct HelpImage {
    std::span<const uint8_t> file;
    HelpHeader header;
    std::vector<uint16_t> nameOffsets;  // one per topic, index 0 for topic 1
    std::span<const uint8_t> names;
    std::vector<uint16_t> pickTopics;
    std::vector<HelpIndexRec> fileIndex;  // one per topic
};

// Reads the header and the four sections. Returns false, with the reasons in `faults`, when the
// file is too short, has the wrong signature or a section lies beyond its end.
bool loadHelpImage(std::span<const uint8_t> file, HelpImage& image,
                   std::vector<std::string>& faults);

enum class NameStatus { none, ok, broken };
// The name of topic `t` (1-based). `broken`: the record lies outside the names section.
NameStatus imageTopicName(const HelpImage& image, uint16_t t, HelpName& name);

enum class TextStatus { none, ok, outsideFile, streamOverrun };
// The decompressed text of topic `t` (decoded without in-place limits).
TextStatus imageTopicText(const HelpImage& image, uint16_t t, std::vector<uint8_t>& text);

}  // namespace vellor::helpc
