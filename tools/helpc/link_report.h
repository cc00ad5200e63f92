// `helpc links`: the link graph of a help file as text for a reader, or as a Graphviz graph.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "link_graph.h"

namespace vellor::helpc {

// For each topic its references and who refers to it, then the topics with text that cannot be
// reached from the roots (0: the index).
std::string linksAsText(const LinkGraph& graph, const std::vector<uint16_t>& roots,
                        const std::string& rootsDescription);

// The same graph in the dot language: an edge per reference, the index's entries as edges
// from the index, exercises as dashed edges, unreachable topics shaded.
std::string linksAsDot(const LinkGraph& graph, const std::vector<uint16_t>& roots);

}  // namespace vellor::helpc
