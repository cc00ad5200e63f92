// Where a file is looked for: as named, beside the program, along PATH, then the installed data
// directory found from the program's own place; in each directory a name that differs only in
// letter case stands in for the exact one.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/dos.h"

namespace vellor {
namespace {

namespace fs = std::filesystem;

class FileSearchTest : public ::testing::Test {
  protected:
    void SetUp() override {
        oldCwd_ = fs::current_path();
        if (const char* p = std::getenv("PATH")) oldPath_ = p;
        root_ = fs::path(::testing::TempDir()) / ("vellor_search_" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "cwd");
        fs::create_directories(root_ / "path1");
        fs::create_directories(root_ / "path2");
        fs::current_path(root_ / "cwd");
        ::setenv("PATH", ((root_ / "path1").string() + ":" + (root_ / "path2").string()).c_str(),
                 1);
        unique_ = "vellor-search-" + std::to_string(::getpid()) + ".ovl";
        beside_ = programDirectory();
        data_ = fs::path(beside_ + "../share/vellor/").lexically_normal().string();
    }
    void TearDown() override {
        fs::current_path(oldCwd_);
        ::setenv("PATH", oldPath_.c_str(), 1);
        for (const auto& f : madeOutside_) fs::remove(f);
        if (madeInData_) {
            // Only the test that made the data directory takes it away, and only when empty.
            std::error_code ec;
            fs::remove(data_, ec);
            fs::remove(fs::path(data_).parent_path().parent_path(), ec);
        }
        fs::remove_all(root_);
    }
    void make(const fs::path& file) {
        fs::create_directories(file.parent_path());
        std::ofstream(file) << "x";
        if (file.string().rfind(root_.string(), 0) != 0) madeOutside_.push_back(file);
        if (file.string().rfind(data_, 0) == 0) madeInData_ = true;
    }
    std::string found(const std::string& name) {
        std::string full;
        return searchFile(name, full) ? full : std::string("(none)");
    }

    fs::path oldCwd_;
    std::string oldPath_;
    fs::path root_;
    std::string unique_, beside_, data_;
    std::vector<fs::path> madeOutside_;
    bool madeInData_ = false;
};

TEST_F(FileSearchTest, TheDirectoriesInOrder) {
    const std::vector<std::string> expected = {(root_ / "cwd").string() + "/", beside_,
                                               (root_ / "path1").string() + "/",
                                               (root_ / "path2").string() + "/", data_};
    EXPECT_EQ(fileSearchDirectories(unique_), expected);
    // A directory named twice is looked in once; an empty PATH entry is the working directory.
    ::setenv("PATH", ((root_ / "path1").string() + "::" + (root_ / "path1/").string()).c_str(), 1);
    const std::vector<std::string> once = {(root_ / "cwd").string() + "/", beside_,
                                           (root_ / "path1").string() + "/", data_};
    EXPECT_EQ(fileSearchDirectories(unique_), once);
    // An absolute name is looked for only where it says.
    EXPECT_EQ(fileSearchDirectories("/somewhere/else/X.OVL"),
              std::vector<std::string>{"/somewhere/else/"});
}

TEST_F(FileSearchTest, TheFirstPlaceThatHoldsTheFileWins) {
    struct Place {
        const char* what;
        fs::path file;
    };
    const Place places[] = {
        {"as named", root_ / "cwd" / unique_},
        {"beside the program", fs::path(beside_) / unique_},
        {"first PATH directory", root_ / "path1" / unique_},
        {"second PATH directory", root_ / "path2" / unique_},
        {"the installed data directory", fs::path(data_) / unique_},
    };
    for (const Place& p : places) make(p.file);
    for (const Place& p : places) {
        SCOPED_TRACE(p.what);
        EXPECT_EQ(found(unique_), p.file.string());
        fs::remove(p.file);
    }
    EXPECT_EQ(found(unique_), "(none)");
}

TEST_F(FileSearchTest, ANameThatDiffersOnlyInCaseIsTakenWhereTheExactOneIsMissing) {
    std::string upper = unique_;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // Only a lower-case copy, on PATH: found under the name asked for in capitals.
    make(root_ / "path2" / unique_);
    EXPECT_EQ(found(upper), (root_ / "path2" / unique_).string());
    // In one directory the exact name wins over another spelling.
    make(root_ / "path1" / unique_);
    make(root_ / "path1" / upper);
    EXPECT_EQ(found(upper), (root_ / "path1" / upper).string());
    // An earlier directory with another spelling comes before a later exact name.
    make(root_ / "cwd" / unique_);
    EXPECT_EQ(found(upper), (root_ / "cwd" / unique_).string());
    // A directory of that name does not count, in any spelling.
    fs::remove(root_ / "cwd" / unique_);
    fs::create_directories(root_ / "cwd" / upper);
    fs::remove(root_ / "path1" / upper);
    fs::remove(root_ / "path1" / unique_);
    EXPECT_EQ(found(upper), (root_ / "path2" / unique_).string());
    // Letters only: a name that differs in anything else is another file.
    EXPECT_EQ(found(upper + "X"), "(none)");
}

TEST_F(FileSearchTest, ANameWithADirectoryKeepsItEverywhere) {
    make(root_ / "path2" / "sub" / unique_);
    EXPECT_EQ(found("sub/" + unique_), (root_ / "path2" / "sub" / unique_).string());
    make(root_ / "cwd" / "sub" / unique_);
    EXPECT_EQ(found("sub/" + unique_), (root_ / "cwd" / "sub" / unique_).string());
    // As given, with its own directory only.
    const fs::path absolute = root_ / "path1" / unique_;
    make(absolute);
    EXPECT_EQ(found(absolute.string()), absolute.string());
    fs::remove(absolute);
    EXPECT_EQ(found(absolute.string()), "(none)");
}

}  // namespace
}  // namespace vellor
