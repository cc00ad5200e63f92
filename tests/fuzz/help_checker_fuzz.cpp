// Fuzz target: any bytes as a help file, through helpc's check and dump (which also rebuilds its
// own output). Neither may crash on a file it did not write.
#include <cstdint>
#include <span>

#include "help_checker.h"
#include "help_dumper.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> file(data, size);
    const auto faults = vellor::helpc::checkHelpFile(file);
    const auto dump = vellor::helpc::dumpHelpFile(file, "fuzz");
    // A file the check calls sound can always be taken apart by the dump.
    if (faults.empty() && !dump.ok) __builtin_trap();
    return 0;
}
