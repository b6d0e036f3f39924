// How a save puts the new list file in place on Linux: what the user has
// (links, modes, an open reader's view) stays, and no new file is left
// beside the list file.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <set>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "CoreTestSupport.h"
#include "LineFiles.h"

namespace {

namespace fs = std::filesystem;

using test_support::FilesIn;

struct Status {
    ino_t inode;
    mode_t mode;
};

Status StatusOf(const std::string& name)
{
    struct stat status {};
    EXPECT_EQ(stat(name.c_str(), &status), 0) << name;
    return {status.st_ino, status.st_mode & 07777};
}

class PosixReplaceTest : public testing::Test {
protected:
    void Save(const std::string& name)
    {
        core::SaveListFile(test_support::ListOf({"1:new"}), name);
    }

    test_support::TempFolder folder;
    const std::string target = folder / "10d_1.txt";
};

struct ReplaceCase {
    const char* name;
    // Makes 10d_1.txt in the folder; returns the file that holds its data.
    std::string (*make)(const test_support::TempFolder& folder);
    bool inPlace;  // the data's file keeps its inode
    std::set<std::string> files;
};

class WhatTheUserHas : public PosixReplaceTest, public testing::WithParamInterface<ReplaceCase> {};

TEST_P(WhatTheUserHas, StaysAndNothingIsLeftBeside)
{
    const ReplaceCase& c = GetParam();
    const std::string data = c.make(folder);
    const Status before = StatusOf(data);
    const bool wasLink = fs::is_symlink(target);

    Save(target);

    EXPECT_EQ(test_support::ReadBytes(target), "new\r\n") << c.name;
    EXPECT_EQ(test_support::ReadBytes(data), "new\r\n") << c.name;
    EXPECT_EQ(fs::is_symlink(target), wasLink) << c.name;
    const Status after = StatusOf(data);
    EXPECT_EQ(after.mode, before.mode) << c.name;
    EXPECT_EQ(after.inode == before.inode, c.inPlace) << c.name;
    EXPECT_EQ(FilesIn(folder / ""), c.files) << c.name;
}

std::string OldFile(const std::string& name, fs::perms mode)
{
    test_support::WriteBytes(name, "old content\r\n");
    fs::permissions(name, mode);
    return name;
}

constexpr auto OwnerOnly = fs::perms::owner_read | fs::perms::owner_write;
constexpr auto Shared =
    OwnerOnly | fs::perms::group_read | fs::perms::group_write | fs::perms::others_read;

INSTANTIATE_TEST_SUITE_P(
    Cases, WhatTheUserHas,
    testing::Values(ReplaceCase{"a plain file is replaced, its mode kept",
                                [](auto& f) { return OldFile(f / "10d_1.txt", Shared); },
                                false,
                                {"10d_1.txt"}},
                    ReplaceCase{"a private file stays private",
                                [](auto& f) { return OldFile(f / "10d_1.txt", OwnerOnly); },
                                false,
                                {"10d_1.txt"}},
                    ReplaceCase{"a link stays, its target is replaced",
                                [](auto& f) {
                                    fs::create_directory(f / "real");
                                    fs::create_symlink("real/data.txt", f / "10d_1.txt");
                                    return OldFile(f / "real/data.txt", Shared);
                                },
                                false,
                                {"10d_1.txt", "real"}},
                    ReplaceCase{"a file of two names is written in place",
                                [](auto& f) {
                                    OldFile(f / "other.txt", Shared);
                                    fs::create_hard_link(f / "other.txt", f / "10d_1.txt");
                                    return f / "other.txt";
                                },
                                true,
                                {"10d_1.txt", "other.txt"}}),
    test_support::NameFromDescription());

TEST_F(PosixReplaceTest, ALinkToNothingYetGetsItsTarget)
{
    fs::create_symlink("data.txt", target);
    Save(target);
    EXPECT_TRUE(fs::is_symlink(target));
    EXPECT_EQ(test_support::ReadBytes(folder / "data.txt"), "new\r\n");
    EXPECT_EQ(FilesIn(folder / ""), (std::set<std::string>{"10d_1.txt", "data.txt"}));
}

TEST_F(PosixReplaceTest, ANewFileGetsTheUsualModeLessTheUmask)
{
    const mode_t old = umask(027);
    Save(target);
    umask(old);
    EXPECT_EQ(StatusOf(target).mode, 0640u);
}

TEST_F(PosixReplaceTest, AReaderOfTheOldFileKeepsReadingIt)
{
    test_support::WriteBytes(target, "old content\r\n");
    const int reader = open(target.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    Save(target);
    char bytes[64] = {};
    const ssize_t got = read(reader, bytes, sizeof bytes);
    close(reader);
    EXPECT_EQ(std::string(bytes, got > 0 ? static_cast<std::size_t>(got) : 0), "old content\r\n");
    EXPECT_EQ(test_support::ReadBytes(target), "new\r\n");
}

// A folder that takes no new file while its list file may be written: the
// file is written in place. File modes don't stop root, so a child gives
// up root first.
TEST_F(PosixReplaceTest, AFolderThatTakesNoNewFileGetsTheDataInPlace)
{
    const std::string locked = folder / "locked";
    fs::create_directory(locked);
    const std::string name = locked + "/10d_1.txt";
    OldFile(name, fs::perms::all);
    fs::permissions(locked, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec);
    const pid_t child = fork();
    if (child == 0) {
        int status = 1;
        try {
            if (geteuid() != 0 || (setgid(65534) == 0 && setuid(65534) == 0)) {
                Save(name);
                status = 0;
            }
        } catch (...) {
        }
        _exit(status);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the save failed";
    EXPECT_EQ(test_support::ReadBytes(name), "new\r\n");
    EXPECT_EQ(FilesIn(locked), (std::set<std::string>{"10d_1.txt"}));
    fs::permissions(locked, fs::perms::owner_all);
}

}  // namespace
