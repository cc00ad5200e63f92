// One row of a command table: what is typed before, the line under test, and the exact screen
// lines DOS prints for it (without the blank line before the next prompt).
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "dos_test_support.h"

namespace vellor::dos::testing {

struct CommandCase {
    const char* name;
    bool workDisk;  // start in C:\WORK of Session::workDisk()
    std::vector<std::string> setup;
    std::string line;
    std::vector<std::string> expected;
    std::function<void(Session&)> check = nullptr;  // state afterwards
};

// Test lists show the case's name, not a dump of its bytes (a command line there, with its
// wildcards and dots, would be taken apart by test discovery).
inline void PrintTo(const CommandCase& c, std::ostream* os) {
    *os << c.name;
}

inline void runCase(const CommandCase& c) {
    Session s;
    if (c.workDisk) s.workDisk();
    for (const auto& line : c.setup) s.m.typeLine(line);
    std::vector<std::string> got = s.run(c.line);
    EXPECT_EQ(got, c.expected) << "typed: " << c.line;
    if (c.check) c.check(s);
}

inline std::string caseName(const ::testing::TestParamInfo<CommandCase>& info) {
    return info.param.name;
}

// Whether a full path names something on the machine's disk.
bool exists(Session& s, const std::string& fullPath);
std::string contents(Session& s, const std::string& fullPath);

}  // namespace vellor::dos::testing
