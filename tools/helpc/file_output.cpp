/*
 * Replaces a file without leaving it half-written. The data goes into a temporary file in the same
 * directory, which is synced and closed, optionally read back and checked, and then renamed over
 * the target. The order of calls is create, then append any number of times, then commit. fail and
 * the destructor both remove the temporary, so any failure leaves the target untouched.
 * writeFileReplacing runs this sequence and compares the bytes read back before applying the
 * caller's check.
 */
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

mode_t defaultFileMode() {
    // umask can only be read by setting it, so it is set to 0 and restored at once. With a mask of
    // 022 the mode is 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

ReplacingFile::~ReplacingFile() {
    if (fd_ >= 0) ::close(fd_);
    // If commit did not complete, the temporary file is removed here.
    if (!temp_.empty()) ::unlink(temp_.c_str());
}

bool ReplacingFile::fail(const std::string& what) {
    problem_ = what;
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temp_.empty()) ::unlink(temp_.c_str());
    temp_.clear();
    return false;
}

bool ReplacingFile::create() {
    namespace fs = std::filesystem;
    const fs::path target(path_);
    const fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
    // The temporary is named ".name.XXXXXX" in the target's own directory, so the final rename
    // does not cross filesystems.
    const std::string pattern = (dir / ("." + target.filename().string() + ".XXXXXX")).string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    // mkostemp creates with O_EXCL: an existing file or link of that name is never opened.
    fd_ = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd_ < 0) {
        return fail(std::string("cannot create a temporary file in '") + dir.string() +
                    "': " + std::strerror(errno));
    }
    temp_ = name.data();
    // mkostemp creates the file with mode 0600; this gives it the mode an ordinary new file would
    // get.
    if (::fchmod(fd_, defaultFileMode()) != 0)
        return fail("cannot set the mode of '" + temp_ + "': " + std::strerror(errno));
    return true;
}

bool ReplacingFile::append(std::span<const uint8_t> data) {
    if (fd_ < 0) return false;
    size_t done = 0;
    // write may store fewer bytes than asked, so the loop continues from where it stopped.
    while (done < data.size()) {
        const ssize_t n = ::write(fd_, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail("cannot write '" + temp_ + "': " + std::strerror(errno));
        }
        done += static_cast<size_t>(n);
    }
    // The total written, used as the read-back limit in commit.
    size_ += data.size();
    return true;
}

bool ReplacingFile::commit(const WrittenFileCheck& check) {
    if (fd_ < 0) return false;
    if (::fsync(fd_) != 0) return fail("cannot write '" + temp_ + "': " + std::strerror(errno));
    const int fd = fd_;
    // Cleared before close, so fail does not close the descriptor a second time.
    fd_ = -1;
    if (::close(fd) != 0) return fail("cannot write '" + temp_ + "': " + std::strerror(errno));
    if (check) {
        std::string back;
        std::string readProblem;
        // Read back with size_ as the limit, so a file that has grown beyond what was written
        // fails as too large.
        if (!readRegularFile(temp_, size_, back, readProblem))
            return fail("cannot read back '" + temp_ + "': " + readProblem);
        std::string checkProblem;
        if (!check({reinterpret_cast<const uint8_t*>(back.data()), back.size()}, checkProblem))
            return fail(checkProblem);
    }
    if (std::rename(temp_.c_str(), path_.c_str()) != 0) {
        return fail("cannot rename '" + temp_ + "' to '" + path_ + "': " + std::strerror(errno));
    }
    // Cleared so the destructor does not unlink that name after the rename.
    temp_.clear();
    return true;
}

bool writeFileReplacing(const std::string& path, std::span<const uint8_t> data,
                        const WrittenFileCheck& check, std::string& problem) {
    ReplacingFile out(path);
    // What is read back must be what was written.
    const auto sameThenCheck = [&](std::span<const uint8_t> written, std::string& why) {
        if (!std::equal(written.begin(), written.end(), data.begin(), data.end())) {
            why = "the file written does not hold what was written to it";
            return false;
        }
        return !check || check(written, why);
    };
    if (out.create() && out.append(data) && out.commit(sameThenCheck)) return true;
    problem = out.problem();
    return false;
}

}  // namespace vellor::helpc
