// The keys of each reader for every kind of key measured: groups that start and end at the top
// of the measured text, repeated until each kind has its number of measured keys.
#pragma once

#include <vector>

#include "kind_bench.h"

namespace vellor::bench {

std::vector<ScriptStep> vellorScript(int perKind);
std::vector<ScriptStep> lessScript(int perKind);
std::vector<ScriptStep> infoScript(int perKind);

}  // namespace vellor::bench
