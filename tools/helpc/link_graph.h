// The cross-references between the topics of a help file, and which topics a reader can reach.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace vellor::helpc {

struct LinkTopic {
    bool named = false;
    bool hidden = false;
    std::string name;           // CP437
    std::vector<uint8_t> text;  // decompressed, ending in 0; empty when the topic has no text
    bool hasText = false;
};

struct Reference {
    uint16_t target = 0;  // 0: the topic index
    int line = 0;         // 1-based line of the referring text
};

class LinkGraph {
  public:
    // Topics that exist (a name or a text), by number, and the index entries in display order.
    LinkGraph(std::map<uint16_t, LinkTopic> topics, std::vector<uint16_t> index);

    const std::map<uint16_t, LinkTopic>& topics() const { return topics_; }
    const std::vector<uint16_t>& index() const { return index_; }
    // Every reference of a topic's text, in text order.
    const std::vector<Reference>& referencesOf(uint16_t topic) const;
    // Distinct targets of a topic (0 for the index), ascending.
    std::set<uint16_t> targetsOf(uint16_t topic) const;
    // The topics whose texts refer to `topic` (0: the index, which lists it), ascending.
    std::set<uint16_t> referrersOf(uint16_t topic) const;
    // The exercise of a lesson topic T is topic T + 1000 whose text starts with the line
    // EXERCISE; F2 on T opens it. 0 when T has none.
    uint16_t exerciseOf(uint16_t topic) const;

    // Topics reachable from the roots (0 stands for the index) by the index, cross-references
    // and exercise keys; the index itself is in the set as 0 when it is reached.
    std::set<uint16_t> reachableFrom(const std::vector<uint16_t>& roots) const;

  private:
    std::map<uint16_t, LinkTopic> topics_;
    std::vector<uint16_t> index_;
    std::map<uint16_t, std::vector<Reference>> references_;
    std::map<uint16_t, std::set<uint16_t>> referrers_;
};

// The topics the program opens by itself: the start topic and its two neighbours, the F9 topic,
// the lesson sequence of F7 and F8, the integrity topic, and the index (0).
std::vector<uint16_t> programRootTopics();

}  // namespace vellor::helpc
