// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// How a save puts the new list file in place on Linux: what the user has
// (links, modes, an open reader's view) stays, and no new file is left
// beside the list file.
#include "CoreTestSupport.h"
#include "FailingSystemCall.h"
#include "LineFiles.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <set>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

using test_support::FilesIn;

struct Status {
    ino_t inode;
    mode_t mode;
};

Status StatusOf(const std::string& name)
{
    struct stat status{};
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
    int writeOpens = 0;
    {
        const test_support::BeforeSystemCall counting(test_support::SystemCall::WriteOpen,
                                                      [&] { ++writeOpens; });
        Save(target);
    }
    // Some file systems refuse a write open without truncation or fetch
    // the whole file for one; a replace needs none.
    EXPECT_EQ(writeOpens, c.inPlace ? 1 : 0) << "the old file opened for writing";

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

// A folder that takes no new file because it is read-only, while the
// list file itself may be written: in place. A full disk or quota is an
// error that keeps the old file: writing in place would empty it first
// and then run out of room.
TEST_F(PosixReplaceTest, AFolderThatCanMakeNoNewFileGetsTheDataInPlaceUnlessItIsFull)
{
    for (const int error : {EROFS, EDQUOT, ENOSPC}) {
        OldFile(target, Shared);
        const Status before = StatusOf(target);
        int code = 0;
        {
            const test_support::FailingSystemCall failing(test_support::SystemCall::NamelessFile,
                                                          error);
            code = test_support::ErrorCodeOf([&] { Save(target); });
        }
        const bool full = error != EROFS;
        EXPECT_EQ(code, full ? error : 0) << "errno " << error;
        EXPECT_EQ(test_support::ReadBytes(target), full ? "old content\r\n" : "new\r\n")
            << "errno " << error;
        EXPECT_EQ(StatusOf(target).inode, before.inode) << "errno " << error;
        EXPECT_EQ(FilesIn(folder / ""), (std::set<std::string>{"10d_1.txt"}));
    }
}

// Leftovers of saves that were killed before their rename go with the
// next save of that file: ours, of one name, with the marker, unlocked.
// One that another save holds stays, and so do names that only look
// alike, the user's own copies among them.
TEST_F(PosixReplaceTest, TheNextSaveRemovesLeftoversOfKilledSaves)
{
    OldFile(target, Shared);
    const std::set<std::string> stay{".10d_1.txt.~fajl~held00", ".10d_1.txt.~fajl~short",
                                     ".10d_2.txt.~fajl~aB3xYz", "10d_1.txt.~fajl~aB3xYz",
                                     ".10d_1.txt.backup",       ".10d_1.txt.2024v1",
                                     ".10d_1.txt.Masolt",       ".10d_1.txt.keep12",
                                     ".10d_1.txt.~fajl~linked", ".10d_1.txt.~fajl~LINK2"};
    for (const std::string& name : stay) {
        test_support::WriteBytes(folder / name, "left\r\n");
    }
    ASSERT_EQ(unlink((folder / ".10d_1.txt.~fajl~LINK2").c_str()), 0);
    ASSERT_EQ(link((folder / ".10d_1.txt.~fajl~linked").c_str(),
                   (folder / ".10d_1.txt.~fajl~LINK2").c_str()),
              0);
    for (const char* name : {".10d_1.txt.~fajl~aB3xYz", ".10d_1.txt.~fajl~000000"}) {
        test_support::WriteBytes(folder / name, "left\r\n");
    }
    const int holder = open((folder / ".10d_1.txt.~fajl~held00").c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(holder, 0);
    flock lock{};
    lock.l_type = F_WRLCK;
    ASSERT_EQ(fcntl(holder, F_OFD_SETLK, &lock), 0);
    Save(target);
    close(holder);
    std::set<std::string> expected = stay;
    expected.insert("10d_1.txt");
    EXPECT_EQ(FilesIn(folder / ""), expected);
}

// A save whose new file has just got its marked name, before the rename,
// is no killed save: when the user removes the list file meanwhile and a
// second save makes it anew, that save's sweep leaves the first one's
// file, whichever way it was made, and the later rename wins.
TEST_F(PosixReplaceTest, ASaveInProgressKeepsItsFileFromAnotherSavesSweep)
{
    for (const bool nameless : {true, false}) {
        OldFile(target, Shared);
        std::optional<test_support::FailingSystemCall> noNameless;
        if (!nameless) {
            noNameless.emplace(test_support::SystemCall::NamelessFile, EOPNOTSUPP);
        }
        bool swept = false;
        int first = -1;
        {
            const test_support::BeforeSystemCall secondSave(test_support::SystemCall::Rename, [&] {
                if (swept || FilesIn(folder / "").size() < 2) {
                    return;  // the nameless file has no name yet
                }
                swept = true;
                ASSERT_EQ(unlink(target.c_str()), 0);
                core::SaveListFile(test_support::ListOf({"1:second"}), target);
            });
            first = test_support::ErrorCodeOf([&] { Save(target); });
        }
        EXPECT_TRUE(swept) << "nameless " << nameless;
        EXPECT_EQ(first, 0) << "nameless " << nameless;
        EXPECT_EQ(test_support::ReadBytes(target), "new\r\n") << "nameless " << nameless;
        EXPECT_EQ(FilesIn(folder / ""), std::set<std::string>{"10d_1.txt"});
    }
}

// What a command prints about a file, without the lines naming it; empty
// where the command fails.
std::string Output(const std::string& command)
{
    std::string output;
    FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
    if (pipe == nullptr) {
        return output;
    }
    char line[1024];
    while (std::fgets(line, sizeof line, pipe) != nullptr) {
        if (line[0] != '#') {
            output += line;
        }
    }
    return pclose(pipe) == 0 ? output : std::string();
}

bool Succeeds(const std::string& command)
{
    return std::system(("(" + command + ") >/dev/null 2>&1").c_str()) == 0;
}

// The access control list and every extended attribute, as the
// system's own tools print them.
std::string Attributes(const std::string& name)
{
    return Output("getfacl -cp '" + name + "'") + Output("getfattr -dh -m - '" + name + "'");
}

// ACLs and extended attributes stay with the list file: copied to the
// new file, or, where they can't be set, the file is written in place.
struct AttributeCase {
    const char* name;
    const char* command;  // run with the file's name after it
    bool onTheFolder;     // run on the folder instead, after the file is made
    bool refused;         // setting extended attributes fails
};

class WhatTheFileHas : public PosixReplaceTest,
                       public testing::WithParamInterface<AttributeCase> {};

TEST_P(WhatTheFileHas, StaysWithIt)
{
    const AttributeCase& c = GetParam();
    if (!Succeeds("command -v setfacl && command -v getfattr")) {
        GTEST_SKIP() << "setfacl and getfattr are missing (Debian's acl and attr packages)";
    }
    OldFile(target, Shared);
    if (!Succeeds(std::string(c.command) + " '" + (c.onTheFolder ? folder / "" : target) + "'")) {
        GTEST_SKIP() << "the temporary folder's file system takes no " << c.name;
    }
    const std::string before = Attributes(target);
    const Status status = StatusOf(target);
    {
        std::optional<test_support::FailingSystemCall> refusing;
        if (c.refused) {
            refusing.emplace(test_support::SystemCall::SetAttribute, EPERM);
        }
        Save(target);
    }
    EXPECT_EQ(test_support::ReadBytes(target), "new\r\n") << c.name;
    EXPECT_EQ(Attributes(target), before) << c.name;
    EXPECT_EQ(StatusOf(target).mode, status.mode) << c.name;
    EXPECT_EQ(StatusOf(target).inode == status.inode, c.refused) << c.name;
    EXPECT_EQ(FilesIn(folder / ""), (std::set<std::string>{"10d_1.txt"})) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WhatTheFileHas,
    testing::Values(AttributeCase{"ACL", "setfacl -m u:65534:rw-,g::r--", false, false},
                    AttributeCase{"extended attribute", "setfattr -n user.note -v kept", false,
                                  false},
                    AttributeCase{"default ACL", "setfacl -d -m u:65534:r--", true, false},
                    AttributeCase{"ACL that can't be set", "setfacl -m u:65534:rw-", false, true},
                    AttributeCase{"extended attribute that can't be set",
                                  "setfattr -n user.note -v kept", false, true}),
    test_support::NameFromDescription());

// A list file that is a mount of its own (a single file bound there) can't
// be renamed over: it is written in place. Needs root for its own mount
// namespace, in a child, so that the mount goes with it.
TEST_F(PosixReplaceTest, ABindMountedListFileIsWrittenInPlace)
{
    const std::string source = folder / "source.txt";
    OldFile(source, Shared);
    OldFile(target, Shared);
    const pid_t child = fork();
    if (child == 0) {
        alarm(10);
        if (unshare(CLONE_NEWNS) != 0 ||
            mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount(source.c_str(), target.c_str(), nullptr, MS_BIND, nullptr) != 0) {
            _exit(77);
        }
        int code = 0;
        code = test_support::ErrorCodeOf([&] { Save(target); });
        _exit(code == 0 && test_support::ReadBytes(target) == "new\r\n" ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77) {
        GTEST_SKIP() << "no file can be bound here (needs root)";
    }
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the save through the mount failed";
    EXPECT_EQ(test_support::ReadBytes(source), "new\r\n");
    EXPECT_EQ(test_support::ReadBytes(target), "old content\r\n");
    EXPECT_EQ(FilesIn(folder / ""), (std::set<std::string>{"10d_1.txt", "source.txt"}));
}

}  // namespace
