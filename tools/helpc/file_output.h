// Writing helpc's output files whole or not at all.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace vellor::helpc {

// Checks the bytes as they were read back from the temporary file; false with a reason refuses
// them.
using WrittenFileCheck =
    std::function<bool(std::span<const uint8_t> written, std::string& problem)>;

// An output file written through a new temporary file in the same directory, created
// exclusively under a unique name (so that nothing planted there is followed), and renamed over
// the output only by commit(). Until then the output stays as it was; a writer destroyed
// without a commit removes its temporary file.
class ReplacingFile {
  public:
    explicit ReplacingFile(std::string path) : path_(std::move(path)) {}
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    bool create();
    bool append(std::span<const uint8_t> data);
    bool append(std::string_view text) {
        return append({reinterpret_cast<const uint8_t*>(text.data()), text.size()});
    }
    // Syncs and closes the file; with a check, reads it back (at most `expectedSize` bytes)
    // and lets the check refuse it; then renames it over the output.
    bool commit(const WrittenFileCheck& check = nullptr);
    // Why the last operation failed.
    const std::string& problem() const { return problem_; }

  private:
    bool fail(const std::string& what);

    std::string path_;
    std::string temp_;
    int fd_ = -1;
    uint64_t size_ = 0;
    std::string problem_;
};

// Writes `data` whole through a ReplacingFile.
bool writeFileReplacing(const std::string& path, std::span<const uint8_t> data,
                        const WrittenFileCheck& check, std::string& problem);

}  // namespace vellor::helpc
