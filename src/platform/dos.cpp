#include "platform/dos.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace vellor {

namespace {
char currentDrive = 'C';
std::optional<int32_t> freeBlockOverride;
int parameters = 0;

// MemAvailable of /proc/meminfo in bytes; 0 when it cannot be read. Read with one call: it is
// asked at every start.
long long availableMemory() {
    const std::string_view field = "MemAvailable:";
    char text[4096];
    ssize_t n = -1;
    if (const int fd = ::open("/proc/meminfo", O_RDONLY | O_CLOEXEC); fd >= 0) {
        n = ::read(fd, text, sizeof(text) - 1);
        ::close(fd);
    }
    if (n > 0) {
        text[n] = '\0';
        const std::string_view all(text, static_cast<size_t>(n));
        for (size_t at = 0; at < all.size();) {
            const size_t end = std::min(all.find('\n', at), all.size());
            if (all.compare(at, field.size(), field) == 0)
                return std::strtoll(text + at + field.size(), nullptr, 10) * 1024;
            at = end + 1;
        }
    }
    long pages = sysconf(_SC_AVPHYS_PAGES);
    long size = sysconf(_SC_PAGESIZE);
    return pages > 0 && size > 0 ? static_cast<long long>(pages) * size : 0;
}
bool isRegularFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string absoluteDirectory(const std::string& dir) {
    std::error_code ec;
    std::filesystem::path abs = std::filesystem::absolute(dir.empty() ? "." : dir, ec);
    if (ec) return dir;
    std::string normal = abs.lexically_normal().string();
    if (normal.empty() || normal.back() != '/') normal += '/';
    return normal;
}

// File names are compared byte by byte with only the ASCII letters folded: a name in another
// encoding must not match by accident.
bool sameLettersIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               auto fold = [](char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; };
               return fold(x) == fold(y);
           });
}

// The file `base` in `dir` (which ends in '/'): the exact name first, then one that differs only
// in letter case.
bool findInDirectory(const std::string& dir, const std::string& base, std::string& found) {
    if (isRegularFile(dir + base)) {
        found = dir + base;
        return true;
    }
    DIR* d = ::opendir(dir.c_str());
    if (d == nullptr) return false;
    std::string best;
    while (const dirent* e = ::readdir(d)) {
        const std::string entry = e->d_name;
        if (!sameLettersIgnoringCase(entry, base) || !isRegularFile(dir + entry)) continue;
        if (best.empty() || entry < best) best = entry;
    }
    ::closedir(d);
    if (best.empty()) return false;
    found = dir + best;
    return true;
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

namespace {

// Each directory searched for the file name, in order, until visit says stop (true); whether it
// did. Each is made absolute only when its turn comes: the file is mostly in the first.
template <class Visit>
bool visitSearchDirectories(const std::string& name, Visit&& visit) {
    if (name.empty()) return false;
    const size_t slash = name.rfind('/');
    const std::string named =
        slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
    std::vector<std::string> seen;
    auto offer = [&](const std::string& dir) {
        std::string abs = absoluteDirectory(dir);
        if (std::find(seen.begin(), seen.end(), abs) != seen.end()) return false;
        seen.push_back(abs);
        return visit(seen.back());
    };
    if (offer(named)) return true;
    if (name.front() == '/') return false;
    const std::string programDir = programDirectory();
    if ((dosVersion() & 0xFF) >= 3 && offer(programDir + named)) return true;
    // PATH entries are separated by ':' here; an empty entry is the working directory.
    const std::string path = pathVariable();
    size_t begin = 0;
    while (!path.empty() && begin <= path.size()) {
        size_t end = path.find(':', begin);
        if (end == std::string::npos) end = path.size();
        std::string dir = end > begin ? path.substr(begin, end - begin) : std::string(".");
        if (dir.back() != '/') dir += '/';
        if (offer(dir + named)) return true;
        begin = end + 1;
    }
    // Found from the program's own place, so that an install under any prefix, moved or
    // unpacked elsewhere, still finds its data.
    return offer(programDir + "../share/vellor/" + named);
}

}  // namespace

std::vector<std::string> fileSearchDirectories(const std::string& name) {
    std::vector<std::string> dirs;
    visitSearchDirectories(name, [&](const std::string& dir) {
        dirs.push_back(dir);
        return false;
    });
    return dirs;
}

bool searchFile(const std::string& name, std::string& fullName) {
    if (name.empty()) return false;
    const size_t slash = name.rfind('/');
    const std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
    if (base.empty()) return false;
    return visitSearchDirectories(
        name, [&](const std::string& dir) { return findInDirectory(dir, base, fullName); });
}

void resetDosForTests() {
    currentDrive = 'C';
    freeBlockOverride.reset();
    parameters = 0;
}

}  // namespace vellor
