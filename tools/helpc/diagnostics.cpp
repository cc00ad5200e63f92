#include "diagnostics.h"

namespace vellor::helpc {

std::string formatLocation(const SourceLocation& loc) {
    if (loc.line <= 0) return loc.file;
    return loc.file + ":" + std::to_string(loc.line);
}

void Diagnostics::error(const SourceLocation& loc, const std::string& message) {
    error(formatLocation(loc) + ": error: " + message);
}

void Diagnostics::error(const std::string& message) {
    if (messages_.size() >= kMaxMessages) {
        if (!truncated_) messages_.push_back("helpc: too many errors, stopping here");
        truncated_ = true;
        return;
    }
    messages_.push_back(message);
}

}  // namespace vellor::helpc
