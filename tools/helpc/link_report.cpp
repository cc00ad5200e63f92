/*
 * Renders a LinkGraph as a plain-text report or as a Graphviz dot graph. Both walk the topics in
 * ascending number and label each one with its number and its name converted to UTF-8. Both also
 * call reachableFrom with the caller's roots to pick out topics that have text but that no root
 * leads to.
 */
#include "link_report.h"

#include "text_codec.h"

namespace vellor::helpc {

namespace {

std::string label(const LinkGraph& graph, uint16_t t) {
    // A named topic reads as `12 "Intro"`, a number with no topic as "12 (missing)", and an
    // unnamed topic as just its number.
    if (t == 0) return "index";
    std::string out = std::to_string(t);
    auto it = graph.topics().find(t);
    if (it != graph.topics().end() && it->second.named && !it->second.name.empty())
        out += " \"" + cp437ToUtf8(it->second.name) + "\"";
    else if (it == graph.topics().end())
        out += " (missing)";
    return out;
}

template <typename Numbers>
std::string listOf(const LinkGraph& graph, const Numbers& numbers) {
    std::string out;
    // Labels are joined with ", ", and an empty list reads "nothing".
    for (uint16_t t : numbers) out += (out.empty() ? "" : ", ") + label(graph, t);
    return out.empty() ? "nothing" : out;
}

// Quotes and backslashes are escaped for a dot string: a"b becomes "a\"b".
std::string dotQuoted(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

// Dot node ids are "index" or "t" followed by the number, so the label is free to hold any text.
std::string dotNode(uint16_t t) {
    return t == 0 ? std::string("index") : "t" + std::to_string(t);
}

}  // namespace

std::string linksAsText(const LinkGraph& graph, const std::vector<uint16_t>& roots,
                        const std::string& rootsDescription) {
    std::string out;
    if (!graph.index().empty())
        out += "index\n  lists: " + listOf(graph, graph.index()) + "\n" +
               "  referred to by: " + listOf(graph, graph.referrersOf(0)) + "\n";
    for (const auto& [number, topic] : graph.topics()) {
        out += "topic " + label(graph, number) + (topic.hasText ? "" : " (no text)") +
               (topic.hidden ? " (hidden)" : "") + "\n";
        out += "  refers to: " + listOf(graph, graph.targetsOf(number)) + "\n";
        if (const uint16_t exercise = graph.exerciseOf(number))
            out += "  exercise (F2): " + label(graph, exercise) + "\n";
        out += "  referred to by: " + listOf(graph, graph.referrersOf(number)) + "\n";
    }
    const auto reachable = graph.reachableFrom(roots);
    std::vector<uint16_t> unreachable;
    // Only topics with text can be listed as unreachable; topics without text appear above but
    // never here.
    for (const auto& [number, topic] : graph.topics())
        if (topic.hasText && !reachable.count(number)) unreachable.push_back(number);
    out += "unreachable from " + rootsDescription + ": ";
    out += unreachable.empty() ? "none" : listOf(graph, unreachable);
    out += "\n";
    return out;
}

std::string linksAsDot(const LinkGraph& graph, const std::vector<uint16_t>& roots) {
    const auto reachable = graph.reachableFrom(roots);
    std::string out = "digraph links {\n  node [shape=box];\n";
    // The index node is declared when it has entries or is referred to, so that it is drawn as an
    // ellipse.
    if (!graph.index().empty() || graph.referrersOf(0).size())
        out += "  index [shape=ellipse, label=\"index\"];\n";
    for (const auto& [number, topic] : graph.topics()) {
        std::string attrs = "label=" + dotQuoted(label(graph, number));
        // A topic without text is dashed, and one that has text but cannot be reached is grey.
        if (!topic.hasText)
            attrs += ", style=dashed";
        else if (!reachable.count(number))
            attrs += ", style=filled, fillcolor=lightgrey";
        out += "  " + dotNode(number) + " [" + attrs + "];\n";
    }
    for (uint16_t t : graph.index()) out += "  index -> " + dotNode(t) + ";\n";
    for (const auto& [number, topic] : graph.topics()) {
        // One edge is drawn per distinct target, so repeated references to the same topic draw a
        // single arrow.
        for (uint16_t target : graph.targetsOf(number))
            out += "  " + dotNode(number) + " -> " + dotNode(target) + ";\n";
        if (const uint16_t exercise = graph.exerciseOf(number))
            out += "  " + dotNode(number) + " -> " + dotNode(exercise) +
                   " [style=dashed, label=\"F2\"];\n";
    }
    out += "}\n";
    return out;
}

}  // namespace vellor::helpc
