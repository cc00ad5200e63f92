#include "file_output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "file_input.h"

namespace vellor::helpc {

namespace {

bool writeAll(int fd, std::span<const uint8_t> data) {
    size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

mode_t defaultFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

bool writeFileReplacing(const std::string& path, std::span<const uint8_t> data,
                        const WrittenFileCheck& check, std::string& problem) {
    namespace fs = std::filesystem;
    const fs::path target(path);
    const fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::string temp = (dir / ("." + target.filename().string() + ".XXXXXX")).string();
    std::vector<char> name(temp.begin(), temp.end());
    name.push_back('\0');
    // mkostemp creates with O_EXCL: an existing file or link of that name is never opened.
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
        problem = std::string("cannot create a temporary file in '") + dir.string() +
                  "': " + std::strerror(errno);
        return false;
    }
    temp = name.data();
    const auto fail = [&](const std::string& what) {
        problem = what;
        ::unlink(temp.c_str());
        return false;
    };
    const bool written =
        ::fchmod(fd, defaultFileMode()) == 0 && writeAll(fd, data) && ::fsync(fd) == 0;
    const int writeErrno = errno;
    if (::close(fd) != 0 || !written)
        return fail(std::string("cannot write '") + temp +
                    "': " + std::strerror(written ? errno : writeErrno));

    std::string back;
    std::string readProblem;
    if (!readRegularFile(temp, data.size(), back, readProblem))
        return fail("cannot read back '" + temp + "': " + readProblem);
    if (back.size() != data.size() || std::memcmp(back.data(), data.data(), data.size()) != 0)
        return fail("'" + temp + "' does not hold what was written to it");
    std::string checkProblem;
    if (check && !check({reinterpret_cast<const uint8_t*>(back.data()), back.size()}, checkProblem))
        return fail(checkProblem);

    if (std::rename(temp.c_str(), path.c_str()) != 0)
        return fail("cannot rename '" + temp + "' to '" + path + "': " + std::strerror(errno));
    return true;
}

}  // namespace vellor::helpc
