// Link-time wrappers (ld --wrap) around the screen services that write cells. Calls between
// functions of the screen module itself are not wrapped, so nothing is counted twice.
#include "write_counter.h"

#include <dlfcn.h>
#include <execinfo.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "platform/crt.h"

namespace vellor::bench {
namespace {

uint64_t written = 0;
uint64_t byService[static_cast<size_t>(ScreenService::Count)] = {};

bool tracing = false;
// Callers (return addresses above the wrapper) -> cells written.
std::map<std::vector<void*>, uint64_t> traced;

void trace(uint64_t cells) {
    void* frames[8];
    const int n = backtrace(frames, 8);
    // frames[0] is this function, [1] add..., [2] the wrapper
    std::vector<void*> callers;
    for (int i = 3; i < n && callers.size() < 4; ++i) callers.push_back(frames[i]);
    traced[callers] += cells;
}

bool toPhysicalScreen() {
    return outputReachesScreen();
}

void add(ScreenService s, long cells) {
    if (cells > 0 && toPhysicalScreen()) {
        written += static_cast<uint64_t>(cells);
        byService[static_cast<size_t>(s)] += static_cast<uint64_t>(cells);
        if (tracing) trace(static_cast<uint64_t>(cells));
    }
}

void addCopied(size_t cells) {
    written += cells;
    byService[static_cast<size_t>(ScreenService::MoveScreen)] += cells;
    if (tracing) trace(cells);
}

}  // namespace

uint64_t screenCellsWritten() {
    return written;
}

const char* serviceName(ScreenService s) {
    static const char* const names[] = {"fastWrite", "fastWriteAttr",   "fastText",  "fastVert",
                                        "fastFill",  "changeAttribute", "flexWrite", "moveScreen"};
    return names[static_cast<size_t>(s)];
}

uint64_t cellsWrittenBy(ScreenService s) {
    return byService[static_cast<size_t>(s)];
}

void setTracing(bool on) {
    tracing = on;
    if (on) traced.clear();
}

std::string traceReport() {
    char exe[4096];
    const ssize_t len = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (len <= 0) return {};
    exe[len] = '\0';
    std::string report;
    for (const auto& [callers, cells] : traced) {
        std::string cmd = std::string("addr2line -f -C -s -e '") + exe + "'";
        char addr[32];
        for (void* a : callers) {
            // A return address points after the call; step back into it.
            // addr2line wants offsets into the file of a position-independent program.
            Dl_info info{};
            const char* base =
                dladdr(a, &info) ? static_cast<const char*>(info.dli_fbase) : nullptr;
            std::snprintf(addr, sizeof addr, " 0x%lx",
                          static_cast<unsigned long>(static_cast<char*>(a) - 1 - base));
            cmd += addr;
        }
        std::string names;
        if (FILE* p = popen(cmd.c_str(), "r")) {
            char buf[512];
            bool function = true;
            while (std::fgets(buf, sizeof buf, p)) {
                std::string l(buf);
                if (!l.empty() && l.back() == '\n') l.pop_back();
                if (function) {
                    const size_t paren = l.find('(');
                    names += (names.empty() ? "" : " <- ") + l.substr(0, paren);
                } else {
                    names += " [" + l + "]";
                }
                function = !function;
            }
            pclose(p);
        }
        report += "    " + std::to_string(cells) + " cells: " + names + "\n";
    }
    return report;
}

}  // namespace vellor::bench

using vellor::CellWord;
using vellor::bench::add;
using vellor::bench::addCopied;
using vellor::bench::ScreenService;

#define WRAP(mangled) __wrap_##mangled
#define REAL(mangled) __real_##mangled

// The real functions are weak references: should a service change its signature, its old name
// has no callers left and the build still links.
extern "C" {

// fastWrite(const std::string&, int, int, uint8_t)
[[gnu::weak]] void REAL(
    _ZN6vellor9fastWriteERKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEEiih)(
    const std::string&, int, int, uint8_t);
void WRAP(_ZN6vellor9fastWriteERKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEEiih)(
    const std::string& st, int row, int col, uint8_t attr) {
    add(ScreenService::FastWrite, static_cast<long>(st.size()));
    REAL(_ZN6vellor9fastWriteERKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEEiih)
    (st, row, col, attr);
}

// fastWriteAttr(const std::string&, int, int, const std::string&)
[[gnu::weak]] void REAL(
    _ZN6vellor13fastWriteAttrERKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEEiiS7_)(
    const std::string&, int, int, const std::string&);
void WRAP(_ZN6vellor13fastWriteAttrERKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEEiiS7_)(
    const std::string& st, int row, int col, const std::string& attrs) {
    add(ScreenService::FastWriteAttr, static_cast<long>(st.size()));
    REAL(_ZN6vellor13fastWriteAttrERKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEEiiS7_)
    (st, row, col, attrs);
}

// fastText(const std::string&, int, int)
[[gnu::weak]] void REAL(
    _ZN6vellor8fastTextERKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEEii)(
    const std::string&, int, int);
void WRAP(_ZN6vellor8fastTextERKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEEii)(
    const std::string& st, int row, int col) {
    add(ScreenService::FastText, static_cast<long>(st.size()));
    REAL(_ZN6vellor8fastTextERKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEEii)
    (st, row, col);
}

// fastVert(const std::string&, int, int, uint8_t)
[[gnu::weak]] void REAL(
    _ZN6vellor8fastVertERKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEEiih)(
    const std::string&, int, int, uint8_t);
void WRAP(_ZN6vellor8fastVertERKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEEiih)(
    const std::string& st, int row, int col, uint8_t attr) {
    add(ScreenService::FastVert, static_cast<long>(st.size()));
    REAL(_ZN6vellor8fastVertERKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEEiih)
    (st, row, col, attr);
}

// fastFill(int, char, int, int, uint8_t)
[[gnu::weak]] void REAL(_ZN6vellor8fastFillEiciih)(int, char, int, int, uint8_t);
void WRAP(_ZN6vellor8fastFillEiciih)(int number, char ch, int row, int col, uint8_t attr) {
    add(ScreenService::FastFill, number);
    REAL(_ZN6vellor8fastFillEiciih)(number, ch, row, col, attr);
}

// changeAttribute(int, int, int, uint8_t)
[[gnu::weak]] void REAL(_ZN6vellor15changeAttributeEiiih)(int, int, int, uint8_t);
void WRAP(_ZN6vellor15changeAttributeEiiih)(int number, int row, int col, uint8_t attr) {
    add(ScreenService::ChangeAttribute, number);
    REAL(_ZN6vellor15changeAttributeEiiih)(number, row, col, attr);
}

// flexWrite(const std::string&, int, int, const uint8_t*)
[[gnu::weak]] void REAL(
    _ZN6vellor9flexWriteERKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEEiiPKh)(
    const std::string&, int, int, const uint8_t*);
void WRAP(_ZN6vellor9flexWriteERKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEEiiPKh)(
    const std::string& st, int row, int col, const uint8_t* attrs) {
    add(ScreenService::FlexWrite, vellor::flexLen(st));
    REAL(_ZN6vellor9flexWriteERKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEEiiPKh)
    (st, row, col, attrs);
}

// moveScreen(const CellWord*, CellWord*, size_t): counted when it copies onto the physical
// screen (scrolling inside a window, restoring what a window covered).
[[gnu::weak]] void REAL(_ZN6vellor10moveScreenEPKtPtm)(const CellWord*, CellWord*, size_t);
void WRAP(_ZN6vellor10moveScreenEPKtPtm)(const CellWord* source, CellWord* dest, size_t words) {
    // The screen as output sees it: the physical one, or the copy a composed draw works on.
    const CellWord* screen = vellor::outputReachesScreen() ? vellor::virtualSegment : nullptr;
    const size_t cells =
        static_cast<size_t>(vellor::virtualWidth) * static_cast<size_t>(vellor::virtualHeight);
    if (screen != nullptr && dest >= screen && dest < screen + cells) {
        addCopied(words);
    }
    REAL(_ZN6vellor10moveScreenEPKtPtm)(source, dest, words);
}

}  // extern "C"
