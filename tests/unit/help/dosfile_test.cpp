// Reads of the help file: small ones come from blocks kept in memory, large ones straight from
// the file; either way exactly the bytes asked for, or an error where the file ends first.
#include "help/dosfile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/errorcodes.h"

namespace vellor {
namespace {

class DosFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char name[] = "/tmp/vellor_dosfile_XXXXXX";
        const int fd = mkstemp(name);
        ASSERT_GE(fd, 0);
        path_ = name;
        // Every byte tells its position, so a read from the wrong place shows.
        bytes_.resize(10000);
        for (size_t i = 0; i < bytes_.size(); ++i)
            bytes_[i] = static_cast<uint8_t>(i * 7 + i / 251);
        ASSERT_EQ(::write(fd, bytes_.data(), bytes_.size()), static_cast<ssize_t>(bytes_.size()));
        ::close(fd);
        ASSERT_EQ(file_.open(path_, DOSSHAREDENYWRITE), 0);
    }
    void TearDown() override {
        file_.close();
        std::remove(path_.c_str());
    }
    std::vector<uint8_t> expected(size_t at, size_t count) const {
        return {bytes_.begin() + static_cast<long>(at),
                bytes_.begin() + static_cast<long>(at + count)};
    }

    std::string path_;
    std::vector<uint8_t> bytes_;
    DosFile file_;
};

TEST_F(DosFileTest, ReadsExactlyTheBytesAskedForWhereverTheyLie) {
    struct Case {
        uint32_t at;
        size_t count;
    };
    // Inside a block, across one and two block boundaries, up to the very end, large reads
    // that bypass the blocks, and blocks evicted and read again.
    const Case cases[] = {{0, 6},     {3807, 6},   {4094, 4},   {92, 2},   {8190, 5},
                          {9990, 10}, {0, 1},      {4000, 600}, {1, 9999}, {12288 - 4096, 300},
                          {2424, 8},  {7000, 512}, {3000, 513}, {5000, 1}, {9999, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "at " << c.at << ", " << c.count << " bytes");
        std::vector<uint8_t> got(c.count);
        ASSERT_EQ(file_.seek(c.at), 0);
        ASSERT_EQ(file_.read(got.data(), got.size()), 0);
        EXPECT_EQ(got, expected(c.at, c.count));
    }
}

TEST_F(DosFileTest, ReadsFollowOneAnother) {
    ASSERT_EQ(file_.seek(4090), 0);
    std::vector<uint8_t> got;
    for (size_t n : {1u, 7u, 600u, 3u}) {
        std::vector<uint8_t> part(n);
        ASSERT_EQ(file_.read(part.data(), n), 0);
        got.insert(got.end(), part.begin(), part.end());
    }
    EXPECT_EQ(got, expected(4090, 611));
}

TEST_F(DosFileTest, AReadPastTheEndIsAnErrorAndLeavesTheFileUsable) {
    for (size_t count : {11u, 700u}) {
        std::vector<uint8_t> got(count);
        ASSERT_EQ(file_.seek(static_cast<uint32_t>(10000 - count + 1)), 0);
        EXPECT_EQ(file_.read(got.data(), count), DOSREADERROR) << count;
    }
    uint8_t one = 0;
    ASSERT_EQ(file_.seek(20000), 0);
    EXPECT_EQ(file_.read(&one, 1), DOSREADERROR);
    ASSERT_EQ(file_.seek(9999), 0);
    ASSERT_EQ(file_.read(&one, 1), 0);
    EXPECT_EQ(one, bytes_[9999]);
}

TEST_F(DosFileTest, AClosedFileIsNotOpen) {
    file_.close();
    uint8_t one = 0;
    EXPECT_EQ(file_.seek(0), ECNOTOPEN);
    EXPECT_EQ(file_.read(&one, 1), ECNOTOPEN);
    // Opened again, nothing read before is taken for the new file's bytes.
    {
        FILE* f = std::fopen(path_.c_str(), "wb");
        ASSERT_TRUE(f);
        std::fputs("new", f);
        std::fclose(f);
    }
    ASSERT_EQ(file_.open(path_, DOSSHARECOMPAT), 0);
    char text[4] = {};
    ASSERT_EQ(file_.read(text, 3), 0);
    EXPECT_STREQ(text, "new");
}

}  // namespace
}  // namespace vellor
