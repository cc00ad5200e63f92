// Takes the text away from topics of a help file while their names and index entries stay: a
// file the help file format allows (an index entry may name a topic without text) but that the
// help compiler never writes, so the tests make it from a good one.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "help/helpfile_format.h"

namespace vellor::testing {

// Marks each topic's file index record "no text". Returns an empty string, or what was wrong
// (a file too short for its header or its file index, a topic the file does not have).
inline std::string killTopics(std::vector<uint8_t>& bytes, const std::vector<uint16_t>& topics) {
    if (bytes.size() < HELPHEADERSIZE) return "the file is shorter than a help file header";
    const HelpHeader h = HelpHeader::fromBytes(
        std::span<const uint8_t, HELPHEADERSIZE>(bytes.data(), HELPHEADERSIZE));
    const size_t index = helpSectionInfo(h, HWFILEINDEX).offset;
    for (const uint16_t t : topics) {
        if (t == 0 || t > h.highestTopic) return "no topic " + std::to_string(t) + " in the file";
        const size_t at = index + HELPINDEXRECSIZE * (t - 1u);
        if (at + HELPINDEXRECSIZE > bytes.size())
            return "the file index ends before topic " + std::to_string(t);
        HelpIndexRec none;
        none.toBytes(std::span<uint8_t, HELPINDEXRECSIZE>(bytes.data() + at, HELPINDEXRECSIZE));
    }
    return {};
}

}  // namespace vellor::testing
