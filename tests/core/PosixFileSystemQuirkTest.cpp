// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What file systems refuse that a local disk takes, forced through the
// seam as they refuse it (seen with strace on the real ones): the save
// asks for no more than it needs, in an order that leaves nothing behind.
#include "CoreTestSupport.h"
#include "FailingSystemCall.h"
#include "LineFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <list>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>

namespace {

using test_support::SystemCall;

struct QuirkCase {
    const char* name;
    std::vector<std::pair<SystemCall, int>> refusals;  // every use fails with that error
    bool noLinkCounts;
    mode_t oldMode;  // 0: no list file before the save
    mode_t mode;     // the list file's after it
    bool inPlace;    // the old file keeps its inode, and no new file is made
};

class FileSystemQuirk : public testing::TestWithParam<QuirkCase> {};

TEST_P(FileSystemQuirk, SavesAndLeavesNothingBeside)
{
    const QuirkCase& c = GetParam();
    test_support::TempFolder folder;
    const std::string list = folder / "10d_1.txt";
    const mode_t umaskBefore = umask(022);
    struct stat before{};
    if (c.oldMode != 0) {
        test_support::WriteBytes(list, "old\r\n");
        ASSERT_EQ(chmod(list.c_str(), c.oldMode), 0);
        ASSERT_EQ(stat(list.c_str(), &before), 0);
    }
    int code = 0;
    std::vector<std::string> calls;
    {
        std::list<test_support::FailingSystemCall> refusing;
        for (const auto& [call, error] : c.refusals) {
            refusing.emplace_back(call, error);
        }
        std::optional<test_support::NoLinkCounts> noLinks;
        if (c.noLinkCounts) {
            noLinks.emplace();
        }
        const test_support::CallAtIndex seam;
        code = test_support::ErrorCodeOf(
            [&] { core::SaveListFile(test_support::ListOf({"1:new"}), list); });
        calls = seam.Calls();
    }
    umask(umaskBefore);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(test_support::ReadBytes(list), "new\r\n");
    struct stat after{};
    ASSERT_EQ(stat(list.c_str(), &after), 0);
    EXPECT_EQ(after.st_mode & 07777, c.mode);
    EXPECT_EQ(test_support::FilesIn(folder / ""), std::set<std::string>{"10d_1.txt"});
    if (c.oldMode != 0 && !c.inPlace) {
        EXPECT_NE(after.st_ino, before.st_ino) << "written in place, not replaced";
    }
    if (c.inPlace) {
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                                [](const std::string& call) {
                                    return call == "openat(nameless)" || call == "openat(create)";
                                }),
                  0)
            << "a new file was made before the save chose to write in place";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FileSystemQuirk,
    testing::Values(QuirkCase{"gvfs takes no write open without truncation",
                              {{SystemCall::WriteOpen, EOPNOTSUPP}},
                              false,
                              0644,
                              0644,
                              false},
                    QuirkCase{"gvfs over SMB sets no mode",
                              {{SystemCall::SetMode, EOPNOTSUPP}},
                              false,
                              0600,
                              0600,
                              false},
                    QuirkCase{"gvfs over SMB sets no owner, new list file",
                              {{SystemCall::SetOwner, ENOSYS}},
                              false,
                              0,
                              0644,
                              false},
                    QuirkCase{"gvfs over SMB sets no mode, new list file",
                              {{SystemCall::SetMode, EOPNOTSUPP}},
                              false,
                              0,
                              0644,
                              false},
                    QuirkCase{"fusefat sets no mode, not even the one the file has",
                              {{SystemCall::SetMode, ENOSYS}},
                              false,
                              0600,
                              0600,
                              false},
                    QuirkCase{"archivemount counts no links", {}, true, 0644, 0644, false},
                    // In place, a full remote would leave a part of the list (1).
                    QuirkCase{"rclone lists no attributes, replaced all the same",
                              {{SystemCall::ListAttributes, EIO}},
                              false,
                              0644,
                              0644,
                              false},
                    // Neither the flag nor a link: a plain rename where the name is free.
                    QuirkCase{"archivemount refuses the flag and links, new list file",
                              {{SystemCall::NamelessFile, EOPNOTSUPP},
                               {SystemCall::NoReplaceRename, EINVAL},
                               {SystemCall::Link, ENOENT}},
                              true,
                              0,
                              0644,
                              false},
                    QuirkCase{"rclone refuses the flag and links, new list file",
                              {{SystemCall::NamelessFile, EOPNOTSUPP},
                               {SystemCall::NoReplaceRename, EINVAL},
                               {SystemCall::Link, EIO}},
                              false,
                              0,
                              0644,
                              false}),
    test_support::NameFromDescription());

// rclone's streaming mode fails an upload only when the new file is
// closed, after its writes and flush succeeded: the list file's name must
// not be given to it before, or a full remote turns the old list into a
// file that can't be read.
struct LostCase {
    const char* name;
    bool existing;  // a list file is there before the save
};

class LostOnClose : public testing::TestWithParam<LostCase> {};

TEST_P(LostOnClose, KeepsTheOldListAndSaysSo)
{
    const bool existing = GetParam().existing;
    test_support::TempFolder folder;
    const std::string list = folder / "10d_1.txt";
    if (existing) {
        test_support::WriteBytes(list, "old\r\n");
    }
    int code = 0;
    {
        const test_support::FailingSystemCall named(SystemCall::NamelessFile, EOPNOTSUPP);
        const test_support::FailingSystemCall lost(SystemCall::Close, EIO);
        code = test_support::ErrorCodeOf(
            [&] { core::SaveListFile(test_support::ListOf({"1:new"}), list); });
    }
    EXPECT_EQ(code, 1117);
    if (existing) {
        EXPECT_EQ(test_support::ReadBytes(list), "old\r\n");
    }
    EXPECT_EQ(test_support::FilesIn(folder / ""),
              existing ? std::set<std::string>{"10d_1.txt"} : std::set<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Cases, LostOnClose,
                         testing::Values(LostCase{"over an old list file", true},
                                         LostCase{"new list file", false}),
                         test_support::NameFromDescription());

// GNOME's bridge fails a new file's writes once it was asked for its
// flags (ENOTTY): where the old file's file system keeps none, the new
// file is not asked.
TEST(FileSystemBridge, AsksNoFlagsOfANewFileWhereTheOldFileHasNone)
{
    test_support::TempFolder folder;
    const std::string list = folder / "10d_1.txt";
    test_support::WriteBytes(list, "old\r\n");
    int asked = 0;
    int code = 0;
    {
        const test_support::FailingSystemCall noFlags(SystemCall::FileFlags, ENOTTY);
        const test_support::BeforeSystemCall counting(SystemCall::FileFlags, [&] { ++asked; });
        code = test_support::ErrorCodeOf(
            [&] { core::SaveListFile(test_support::ListOf({"1:new"}), list); });
    }
    EXPECT_EQ(code, 0);
    EXPECT_EQ(test_support::ReadBytes(list), "new\r\n");
    EXPECT_EQ(asked, 1) << "the new file was asked for its flags";
}

}  // namespace
