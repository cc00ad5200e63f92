// The program in a web page: the page has fetched VELLOR.OVL into the working directory of the
// in-memory file system before this starts, and its script shows the end of the run.

#include <emscripten/heap.h>

#include <algorithm>
#include <climits>
#include <cstdint>

#include "app/program.h"
#include "platform/dos.h"
#include "platform/web_console.h"

using namespace vellor;

int main() {
    // A page has no operating system to ask for free memory: what the module may still grow
    // by is what the program can count on.
    size_t max = emscripten_get_heap_max();
    size_t now = emscripten_get_heap_size();
    size_t growth = max > now ? max - now : 0;
    setLargestFreeBlockOverride(static_cast<int32_t>(std::min<size_t>(growth, INT32_MAX)));

    WebConsole page;
    return runProgram(page, 1);
}
