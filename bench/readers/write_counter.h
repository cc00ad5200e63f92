// How many cells the program writes to the physical screen, whether or not their content changes.
// The screen services are wrapped at link time (see CMakeLists.txt): each call that targets the
// physical screen adds the cells it covers. The help text view writes its cells itself and keeps
// its own count, which the caller adds.
#pragma once

#include <cstdint>
#include <string>

namespace vellor::bench {

uint64_t screenCellsWritten();

// The same count split by screen service, for finding what a command redraws.
enum class ScreenService {
    FastWrite,
    FastWriteAttr,
    FastText,
    FastVert,
    FastFill,
    ChangeAttribute,
    FlexWrite,
    MoveScreen,
    Count
};
static_assert(static_cast<int>(ScreenService::Count) == 8);
const char* serviceName(ScreenService s);
uint64_t cellsWrittenBy(ScreenService s);

// While tracing, each counted call records its callers; traceReport() names them (through
// addr2line on this program) with the cells each chain of callers wrote.
void setTracing(bool on);
std::string traceReport();

}  // namespace vellor::bench
