/*
 * Builds the cross-reference graph of a help file from decompressed topic texts. The constructor
 * scans each text once for reference markers, filling references_ per referring topic in text
 * order, with line numbers, and referrers_ per target, where 0 stands for the index. The lookups
 * read those two maps, and reachableFrom walks breadth-first over index entries, references and
 * exercise topics.
 */
#include "link_graph.h"

#include <deque>

#include "app/motor.h"
#include "help/helpfile_format.h"

namespace vellor::helpc {

namespace {

constexpr uint16_t kExerciseOffset = 1000;

bool startsWithExerciseLine(const std::vector<uint8_t>& text) {
    static const std::string kMark = "EXERCISE";
    // The text must hold more than the mark, and the mark must be followed at once by a line, page
    // or section end, so "EXERCISES" does not count.
    if (text.size() <= kMark.size()) return false;
    if (!std::equal(kMark.begin(), kMark.end(), text.begin())) return false;
    const uint8_t after = text[kMark.size()];
    return after == LINEBRKMARK || after == PAGEBRKMARK || after == SECTENDMARK;
}

}  // namespace

LinkGraph::LinkGraph(std::map<uint16_t, LinkTopic> topics, std::vector<uint16_t> index)
    : topics_(std::move(topics)), index_(std::move(index)) {
    // Each index entry records the index (0) as a referrer of the topic it lists.
    for (uint16_t t : index_) referrers_[t].insert(0);
    for (const auto& [number, topic] : topics_) {
        const auto& text = topic.text;
        int line = 1;
        // The scan stops at the first section end. A marker needs both bytes of its little-endian
        // target before the end of the text, and those bytes are skipped so that they are never
        // read as markers. Targets need not exist in topics_.
        for (size_t i = 0; i < text.size() && text[i] != SECTENDMARK; ++i) {
            if (text[i] == LINEBRKMARK || text[i] == PAGEBRKMARK) {
                ++line;
            } else if (text[i] == INDEXMARKER && i + 2 < text.size()) {
                const uint16_t target = readLe16(&text[i + 1]);
                references_[number].push_back({target, line});
                referrers_[target].insert(number);
                i += 2;
            }
        }
    }
}

const std::vector<Reference>& LinkGraph::referencesOf(uint16_t topic) const {
    static const std::vector<Reference> none;
    auto it = references_.find(topic);
    return it == references_.end() ? none : it->second;
}

std::set<uint16_t> LinkGraph::targetsOf(uint16_t topic) const {
    std::set<uint16_t> targets;
    for (const auto& r : referencesOf(topic)) targets.insert(r.target);
    return targets;
}

std::set<uint16_t> LinkGraph::referrersOf(uint16_t topic) const {
    auto it = referrers_.find(topic);
    return it == referrers_.end() ? std::set<uint16_t>{} : it->second;
}

uint16_t LinkGraph::exerciseOf(uint16_t topic) const {
    // 0xFFFF - 1000 = 64535; adding 1000 to any larger number would wrap around.
    if (topic > 0xFFFF - kExerciseOffset) return 0;
    const auto candidate = static_cast<uint16_t>(topic + kExerciseOffset);
    auto it = topics_.find(candidate);
    if (it == topics_.end() || !it->second.hasText) return 0;
    return startsWithExerciseLine(it->second.text) ? candidate : 0;
}

std::set<uint16_t> LinkGraph::reachableFrom(const std::vector<uint16_t>& roots) const {
    std::set<uint16_t> seen;
    std::deque<uint16_t> queue;
    auto visit = [&](uint16_t t) {
        // Targets that are not topics are skipped, but 0 is always visited; `seen` stops revisits,
        // so cycles of references end the walk.
        if (t != 0 && !topics_.count(t)) return;
        if (seen.insert(t).second) queue.push_back(t);
    };
    for (uint16_t r : roots) visit(r);
    while (!queue.empty()) {
        const uint16_t t = queue.front();
        queue.pop_front();
        // The index is expanded into the topics it lists.
        if (t == 0) {
            for (uint16_t entry : index_) visit(entry);
            continue;
        }
        for (const auto& r : referencesOf(t)) visit(r.target);
        if (const uint16_t exercise = exerciseOf(t)) visit(exercise);
    }
    return seen;
}

std::vector<uint16_t> programRootTopics() {
    // The numbers the program hands to its lesson loop: start 30, neighbours 31 and 32, F9 on 9,
    // the lessons 10 to 23 of F7 and F8.
    std::vector<uint16_t> roots = {30, 31, 32, 9};
    // 10 to 23 inclusive makes 14 lesson roots.
    for (uint16_t t = 10; t <= 23; ++t) roots.push_back(t);
    roots.push_back(INTEGRITYTOPIC);
    roots.push_back(0);
    return roots;
}

}  // namespace vellor::helpc
