#include "platform/dos.h"

#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace vellor {

namespace {
char currentDrive = 'C';
std::optional<int32_t> freeBlockOverride;
int parameters = 0;

// MemAvailable of /proc/meminfo in bytes; 0 when it cannot be read.
long long availableMemory() {
    std::ifstream in("/proc/meminfo");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("MemAvailable:", 0) == 0) {
            std::istringstream fields(line.substr(13));
            long long kb = 0;
            fields >> kb;
            return kb * 1024;
        }
    }
    long pages = sysconf(_SC_AVPHYS_PAGES);
    long size = sysconf(_SC_PAGESIZE);
    return pages > 0 && size > 0 ? static_cast<long long>(pages) * size : 0;
}
}  // namespace

char defaultDrive() {
    return currentDrive;
}

void selectDrive(char drive) {
    if (drive >= 'a' && drive <= 'z') drive = static_cast<char>(drive - 'a' + 'A');
    if (drive >= 'A' && drive <= 'Z') currentDrive = drive;
}

int32_t largestFreeBlock() {
    if (freeBlockOverride) return *freeBlockOverride;
    long long bytes = availableMemory();
    if (bytes > INT32_MAX) return INT32_MAX;
    return static_cast<int32_t>(bytes);
}

void setLargestFreeBlockOverride(std::optional<int32_t> bytes) {
    freeBlockOverride = bytes;
}

uint16_t dosVersion() {
    return static_cast<uint16_t>(3 | (30 << 8));
}

std::string programDirectory() {
    char buf[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof(buf) - 1);
    if (n <= 0) return "./";
    std::string path(buf, static_cast<size_t>(n));
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? "./" : path.substr(0, slash + 1);
}

std::string pathVariable() {
    const char* p = std::getenv("PATH");
    return p ? std::string(p) : std::string();
}

int paramCount() {
    return parameters;
}

void setCommandLine(int argc) {
    parameters = argc > 1 ? argc - 1 : 0;
}

void resetDosForTests() {
    currentDrive = 'C';
    freeBlockOverride.reset();
    parameters = 0;
}

}  // namespace vellor
