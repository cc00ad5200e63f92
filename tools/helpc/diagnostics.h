// Error collection for the help compiler: every message names the file and line it is about.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vellor::helpc {

struct SourceLocation {
    std::string file;
    int line = 0;  // 1-based; 0 when the message is about the file as a whole
};

std::string formatLocation(const SourceLocation& loc);

// Makes text safe to show on a terminal: control characters (C0, DEL, C1) and bytes that are
// not UTF-8 become \xNN, so that a file name or source line cannot retitle, clear or recolour
// the screen it is reported on. Printable UTF-8 passes unchanged.
std::string escapeControls(std::string_view text);

class Diagnostics {
  public:
    void error(const SourceLocation& loc, const std::string& message);
    // A message about no particular line (for instance a file that cannot be read).
    void error(const std::string& message);
    // Content that builds but is probably not what the author meant (an error under --strict).
    void warning(const SourceLocation& loc, const std::string& message);
    bool hasErrors() const { return !messages_.empty(); }
    // The errors, in the order found.
    const std::vector<std::string>& messages() const { return messages_; }
    const std::vector<std::string>& warnings() const { return warnings_; }
    // Stops collecting after this many messages of a kind, so one broken file does not flood
    // the screen.
    static constexpr size_t kMaxMessages = 200;

  private:
    std::vector<std::string> messages_;
    std::vector<std::string> warnings_;
    bool truncated_ = false;
    bool warningsTruncated_ = false;
};

}  // namespace vellor::helpc
