/*
 * Turns a `helpc dump` listing into numbered topics and strips their markup for the other readers.
 * parseDump splits the dump into DumpedTopic records, and plainLine removes escapes, highlights
 * and references from one line while reporting the references. plainTopicText and infoFileFor
 * build on plainLine; the latter makes each referred topic an Info node and rewrites its labels as
 * cross-references.
 */
#include "topic_text.h"

#include <cctype>
#include <set>
#include <sstream>

namespace vellor::bench {

std::map<int, DumpedTopic> parseDump(const std::string& dump) {
    std::map<int, DumpedTopic> topics;
    std::istringstream in(dump);
    std::string line;
    DumpedTopic* current = nullptr;
    while (std::getline(in, line)) {
        // A header "#topic 12 Name" gives the number and then, after whitespace, the name; a
        // repeated number replaces the earlier topic, and current points into the map, whose nodes
        // stay put.
        if (line.rfind("#topic ", 0) == 0) {
            std::istringstream head(line.substr(7));
            DumpedTopic t;
            head >> t.number;
            std::getline(head >> std::ws, t.name);
            current = &(topics[t.number] = t);
        } else if (line.rfind("## ", 0) == 0 || line == "##") {
            if (current) current->lines.push_back(line.substr(1));
        } else if (!line.empty() && line[0] == '#') {
            continue;  // other directives and comments
        } else if (current) {
            current->lines.push_back(line);
        }
    }
    // Trailing blank lines are trimmed so they do not count in a topic's length.
    for (auto& [number, topic] : topics) {
        while (!topic.lines.empty() && topic.lines.back().empty()) topic.lines.pop_back();
    }
    return topics;
}

std::string plainLine(const std::string& line, std::vector<TextReference>* refs) {
    std::string out;
    // For each open brace: -1 a highlight, otherwise the index of the reference it opened.
    std::vector<long> open;
    std::vector<size_t> labelStart;
    std::vector<TextReference> found;
    // Example: "{=12|see here} and {b bold}" gives "see here and bold" with one reference {12,
    // "see here"}; "{{" and "}}" give literal braces, and a "}" with nothing open is copied as it
    // is.
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        const char next = i + 1 < line.size() ? line[i + 1] : '\0';
        if (c == '{' && next == '{') {
            out += '{';
            ++i;
        } else if (c == '}' && next == '}') {
            out += '}';
            ++i;
        } else if (c == '{' && next == '=') {
            size_t j = i + 2;
            std::string target;
            while (j < line.size() && line[j] != '|' && line[j] != '}') target += line[j++];
            TextReference ref;
            // A target not starting with a digit becomes 0, the index; stoi reads only the leading
            // digits.
            ref.target =
                std::isdigit(static_cast<unsigned char>(target[0])) ? std::stoi(target) : 0;
            if (j < line.size() && line[j] == '}') {
                // {=Name}: the name is the text shown
                out += target;
                ref.label = target;
                found.push_back(ref);
                i = j;
            } else {
                // With a label after '|', i stops on the '|' and the loop's ++i skips it; the
                // label is the plain text produced up to the matching brace, and stays empty if
                // the line ends first.
                found.push_back(ref);
                open.push_back(static_cast<long>(found.size() - 1));
                labelStart.push_back(out.size());
                i = j;
            }
        } else if (c == '{' && (next == 'a' || next == 'b' || next == 'c') && i + 2 < line.size() &&
                   line[i + 2] == ' ') {
            // "{a ", "{b " and "{c " open a highlight: the three characters are dropped, and its
            // closing brace emits nothing.
            open.push_back(-1);
            labelStart.push_back(out.size());
            i += 2;
        } else if (c == '}' && !open.empty()) {
            if (open.back() >= 0) {
                found[static_cast<size_t>(open.back())].label = out.substr(labelStart.back());
            }
            open.pop_back();
            labelStart.pop_back();
        } else {
            out += c;
        }
    }
    if (refs) refs->insert(refs->end(), found.begin(), found.end());
    return out;
}

std::string plainTopicText(const DumpedTopic& topic) {
    std::string text;
    for (const std::string& l : topic.lines) text += plainLine(l) + "\n";
    return text;
}

namespace {

// Info node names may not hold these; the rest of the label stays as it is.
std::string nodeNameFor(const std::string& label) {
    std::string name;
    for (char c : label) {
        if (c == '.' || c == ',' || c == ':' || c == '(' || c == ')') continue;
        name += c;
    }
    while (!name.empty() && name.front() == ' ') name.erase(0, 1);
    return name.empty() ? "Topic" : name;
}

}  // namespace

std::string infoFileFor(const DumpedTopic& topic, const std::map<int, DumpedTopic>& topics,
                        const std::string& fileName) {
    // One node per referred topic, named after the label of its first reference.
    std::map<int, std::string> nodeOf;
    // "Top" is reserved for the topic itself, so a label that reduces to Top, or to a name already
    // given, gets the target number appended, as in "Top 12".
    std::set<std::string> used{"Top"};
    std::vector<int> order;
    std::string body;
    for (const std::string& l : topic.lines) {
        std::vector<TextReference> refs;
        std::string plain = plainLine(l, &refs);
        // Rewrite each reference label in place as an Info reference.
        size_t from = 0;
        for (const TextReference& r : refs) {
            // References to the index, or to topics absent from the dump, keep their plain label.
            if (r.target == 0 || !topics.count(r.target)) continue;
            if (!nodeOf.count(r.target)) {
                std::string name = nodeNameFor(r.label);
                if (used.count(name)) name += " " + std::to_string(r.target);
                used.insert(name);
                nodeOf[r.target] = name;
                order.push_back(r.target);
            }
            // Searching from the end of the previous note makes two references with the same label
            // replace successive occurrences rather than the first one twice.
            const size_t at = plain.find(r.label, from);
            if (at == std::string::npos) continue;
            const std::string note = "*note " + nodeOf[r.target] + "::";
            plain.replace(at, r.label.size(), note);
            from = at + note.size();
        }
        body += plain + "\n";
    }
    std::string out =
        "This is " + fileName + ", made from the tutorial's lessons for a benchmark.\n\n";
    out += "\x1f\nFile: " + fileName + ",  Node: Top,  Up: (dir)\n\n" + body + "\n";
    // Referred topics follow Top in the order of their first reference; their text is plain, so
    // references inside them are not rewritten.
    for (int number : order) {
        out += "\x1f\nFile: " + fileName + ",  Node: " + nodeOf[number] + ",  Up: Top\n\n";
        out += plainTopicText(topics.at(number)) + "\n";
    }
    out += "\x1f\n";
    return out;
}

int longestTopicIn(const std::map<int, DumpedTopic>& topics, int first, int last) {
    int best = 0;
    size_t bestLines = 0;
    for (const auto& [number, topic] : topics) {
        if (number < first || number > last) continue;
        // Strict > keeps the lowest number on a tie, since the map iterates in ascending order;
        // topics with no lines are never chosen, so 0 also comes back when every topic in range is
        // empty.
        if (topic.lines.size() > bestLines) {
            best = number;
            bestLines = topic.lines.size();
        }
    }
    return best;
}

}  // namespace vellor::bench
