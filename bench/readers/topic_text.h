// The text of a topic as `helpc dump` prints it, turned into what the other readers get: plain
// text for a pager, and an Info file whose nodes are the topic and the topics it refers to.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace vellor::bench {

struct DumpedTopic {
    int number = 0;
    std::string name;
    std::vector<std::string> lines;  // with markup
};

struct TextReference {
    int target = 0;     // topic number, 0 for the index
    std::string label;  // the text shown
};

// All topics of a dump, by number.
std::map<int, DumpedTopic> parseDump(const std::string& dump);

// A line without markup; the references it holds are appended to refs when given.
std::string plainLine(const std::string& line, std::vector<TextReference>* refs = nullptr);

// The topic as plain text, one line per line of the topic.
std::string plainTopicText(const DumpedTopic& topic);

// An Info file: the topic as node Top, each topic it refers to as a node of its own, and each
// reference as an Info cross-reference to that node.
std::string infoFileFor(const DumpedTopic& topic, const std::map<int, DumpedTopic>& topics,
                        const std::string& fileName);

// The topic with the most lines among first..last (the lowest number on a tie); 0 if none.
int longestTopicIn(const std::map<int, DumpedTopic>& topics, int first, int last);

}  // namespace vellor::bench
