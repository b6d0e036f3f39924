// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Failures that Windows' own rules make possible: share modes, read-only
// files and its path lookup. Each is provoked for real (under Wine on
// Linux), and after each no handle is left on the file. (Wine's
// GetProcessHandleCount always says 0, so the files are asked instead.)
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include "CoreTestSupport.h"
#include "LineFiles.h"

#include <windows.h>

namespace {

using namespace std::string_literals;
using Lines = std::vector<std::string>;

constexpr int SharingViolation = 32;
constexpr int AccessDenied = 5;
constexpr DWORD ShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE;

using test_support::ErrorCodeOf;

// Another program's handle on an existing file.
class OtherHandle {
public:
    OtherHandle(const std::string& name, DWORD access, DWORD share)
        : handle_(CreateFileA(name.c_str(), access, share, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr))
        , error_(handle_ == INVALID_HANDLE_VALUE ? GetLastError() : 0)
    {}
    ~OtherHandle()
    {
        if (handle_ != INVALID_HANDLE_VALUE) {
            CloseHandle(handle_);
        }
    }
    OtherHandle(const OtherHandle&) = delete;
    OtherHandle& operator=(const OtherHandle&) = delete;

    // 0 when the open succeeded, else the system's error.
    DWORD Error() const { return error_; }

    // Whether no handle at all is open on the file: one that shares
    // nothing opens only then.
    static bool NoneOn(const std::string& name)
    {
        return OtherHandle(name, GENERIC_READ, 0).Error() == 0;
    }

private:
    HANDLE handle_;
    DWORD error_;
};

enum class Call { Open, Save };

class WindowsFailureTest : public testing::Test {
protected:
    // Opens name as the source, or saves two lines to it.
    void Run(Call call, const std::string& name)
    {
        if (call == Call::Open) {
            core::OpenSourceFile(list1, list2, name);
        } else {
            core::SaveListFile(test_support::ListOf({"1:first", "1:second"}), name);
        }
    }

    test_support::TempFolder folder;
    const std::string source = folder / "10_D.txt";
    const std::string target = folder / "10d_1.txt";
    core::VectorLineList list1;
    core::VectorLineList list2;
};

struct FailureCase {
    const char* name;
    Call call;
    std::string fileName;  // in the test's folder; empty for the empty name
    int code;
};

class FailingCall : public WindowsFailureTest, public testing::WithParamInterface<FailureCase> {};

TEST_P(FailingCall, RaisesItsCodeAndCreatesNothing)
{
    const FailureCase& c = GetParam();
    test_support::WriteBytes(folder / "file", "x");
    ASSERT_TRUE(CreateDirectoryA((folder / "folder").c_str(), nullptr));
    list1.Append("1 before");

    const std::string name = c.fileName.empty() ? "" : folder / c.fileName;
    EXPECT_EQ(ErrorCodeOf([&] { Run(c.call, name); }), c.code) << c.name;
    EXPECT_EQ(test_support::Lines(list1), (Lines{"1 before"}));
    EXPECT_EQ(list2.Count(), 0u);
    EXPECT_FALSE(std::filesystem::exists(folder / "none")) << "a missing folder was created";
    EXPECT_FALSE(std::filesystem::exists(target)) << "a file under a shorter name was created";
}

// Windows tells a missing folder (3) from a missing file (2), which POSIX
// cannot.
INSTANTIATE_TEST_SUITE_P(
    Cases, FailingCall,
    testing::Values(FailureCase{"missing source", Call::Open, "missing.txt", 2},
                    FailureCase{"source in a missing folder", Call::Open, "none\\10_D.txt", 3},
                    FailureCase{"list file in a missing folder", Call::Save, "none\\10d_1.txt", 3},
                    FailureCase{"list path through a file", Call::Save, "file\\10d_1.txt", 3},
                    FailureCase{"empty name", Call::Open, "", 3},
                    FailureCase{"name with a NUL byte", Call::Save, "10d_1.txt\0x"s, 3},
                    FailureCase{"source is a folder", Call::Open, "folder", 5},
                    FailureCase{"list file is a folder", Call::Save, "folder", 5},
                    FailureCase{"source is the NUL device", Call::Open, "NUL", 5}),
    test_support::NameFromDescription());

// A source or list file that another program holds open: the share modes
// decide, and a failed call leaves the file and the lists as they were.
struct ShareCase {
    const char* name;
    Call call;
    DWORD otherAccess;
    DWORD otherShare;
    int code;
};

class HeldElsewhere : public WindowsFailureTest, public testing::WithParamInterface<ShareCase> {};

TEST_P(HeldElsewhere, SharesAsTheModesSay)
{
    const ShareCase& c = GetParam();
    const std::string& file = c.call == Call::Open ? source : target;
    const std::string before = "1 old\r\n2 old\r\n";
    test_support::WriteBytes(file, before);
    {
        const OtherHandle other(file, c.otherAccess, c.otherShare);
        ASSERT_EQ(other.Error(), 0u) << c.name;
        EXPECT_EQ(ErrorCodeOf([&] { Run(c.call, file); }), c.code) << c.name;
    }
    EXPECT_TRUE(OtherHandle::NoneOn(file)) << c.name;
    EXPECT_EQ(test_support::FilesIn(folder / ""),
              std::set<std::string>{std::filesystem::path(file).filename().string()})
        << c.name << ": something left beside";
    if (c.code != 0) {
        EXPECT_EQ(test_support::ReadBytes(file), before) << c.name;
        EXPECT_EQ(list1.Count() + list2.Count(), 0u) << c.name;
    } else if (c.call == Call::Save) {
        EXPECT_EQ(test_support::ReadBytes(file), "first\r\nsecond\r\n") << c.name;
    } else {
        EXPECT_EQ(test_support::Lines(list1), (Lines{"1 old"})) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HeldElsewhere,
    testing::Values(ShareCase{"source being written, even sharing all", Call::Open, GENERIC_WRITE,
                              ShareAll, SharingViolation},
                    ShareCase{"source being read, sharing reads", Call::Open, GENERIC_READ,
                              FILE_SHARE_READ, 0},
                    ShareCase{"source being read, sharing nothing", Call::Open, GENERIC_READ, 0,
                              SharingViolation},
                    ShareCase{"list file being written, even sharing all", Call::Save,
                              GENERIC_WRITE, ShareAll, SharingViolation},
                    ShareCase{"list file being read, sharing reads only", Call::Save, GENERIC_READ,
                              FILE_SHARE_READ, SharingViolation},
                    ShareCase{"list file being read, sharing writes too", Call::Save, GENERIC_READ,
                              ShareAll, 0},
                    ShareCase{"list file being read, sharing reads and deletion", Call::Save,
                              GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, SharingViolation},
                    ShareCase{"list file being read, sharing everything", Call::Save, GENERIC_READ,
                              ShareAll | FILE_SHARE_DELETE, 0},
                    ShareCase{"list file held for deletion only, sharing everything", Call::Save,
                              DELETE, ShareAll | FILE_SHARE_DELETE, 0}),
    test_support::NameFromDescription());

// A list that runs a probe at the first line the save reads once its new
// file is in the folder (the marker in its name): the save holds the list
// file open by then, however often it reads the lines.
class ProbingList final : public core::LineList {
public:
    ProbingList(std::string folder, Lines lines, std::function<void()> probe)
        : folder_(std::move(folder))
        , lines_(std::move(lines))
        , probe_(std::move(probe))
    {}
    std::size_t Count() const override { return lines_.size(); }
    std::string_view Line(std::size_t index) const override
    {
        if (probe_ && SaveHasBegun()) {
            std::exchange(probe_, nullptr)();
        }
        return lines_.at(index);
    }
    // Its lines are ASCII.
    bool IsUtf8(std::size_t) const override { return true; }

protected:
    void AppendLine(core::LineBytes&& line) override { lines_.emplace_back(line.View()); }

private:
    bool SaveHasBegun() const
    {
        for (const std::string& name : test_support::FilesIn(folder_)) {
            if (name.find("~fajl~") != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    std::string folder_;
    Lines lines_;
    mutable std::function<void()> probe_;
};

TEST_F(WindowsFailureTest, WhileASaveHoldsTheListFileOthersMayReadButNotWrite)
{
    test_support::WriteBytes(target, "old\r\n");
    bool probed = false;
    const ProbingList list(folder / "", {"1:kept", "1:whole"}, [&] {
        probed = true;
        EXPECT_EQ(ErrorCodeOf([&] { Run(Call::Save, target); }), SharingViolation)
            << "a second save";
        EXPECT_EQ(OtherHandle(target, GENERIC_WRITE, ShareAll).Error(),
                  DWORD{ERROR_SHARING_VIOLATION})
            << "another writer";
        EXPECT_EQ(OtherHandle(target, GENERIC_READ, ShareAll).Error(), 0u) << "a reader";
    });
    core::SaveListFile(list, target);
    EXPECT_TRUE(probed);
    EXPECT_TRUE(OtherHandle::NoneOn(target));
    EXPECT_EQ(test_support::ReadBytes(target), "kept\r\nwhole\r\n");
}

// A list file that did not exist has no name until its content is whole,
// so a kill leaves none that is empty. A second save that gives it its
// name first keeps it; ours then fails with 32 and leaves nothing.
TEST_F(WindowsFailureTest, ANewListFileTakesItsNameOnlyWhenWhole)
{
    bool probed = false;
    const ProbingList list(folder / "", {"1:mine"}, [&] {
        probed = true;
        EXPECT_EQ(GetFileAttributesA(target.c_str()), INVALID_FILE_ATTRIBUTES)
            << "the name leads to a part";
        EXPECT_EQ(ErrorCodeOf([&] { Run(Call::Save, target); }), 0) << "a second save";
    });
    EXPECT_EQ(ErrorCodeOf([&] { core::SaveListFile(list, target); }), SharingViolation);
    EXPECT_TRUE(probed);
    EXPECT_EQ(test_support::ReadBytes(target), "first\r\nsecond\r\n");
    EXPECT_EQ(test_support::FilesIn(folder / ""), std::set<std::string>{"10d_1.txt"});
    EXPECT_FALSE(GetFileAttributesA(target.c_str()) & FILE_ATTRIBUTE_HIDDEN);
}

// A reader that comes while the old file is held, sharing writes but not
// deletion, keeps the file from being replaced: a true error, and the old
// content and nothing beside it stay.
TEST_F(WindowsFailureTest, AReaderThatComesDuringTheSaveKeepsTheOldFile)
{
    test_support::WriteBytes(target, "old\r\n");
    std::optional<OtherHandle> reader;
    const ProbingList list(folder / "", {"1:new"}, [&] {
        reader.emplace(target, GENERIC_READ, ShareAll);
        EXPECT_EQ(reader->Error(), 0u);
    });
    const int code = ErrorCodeOf([&] { core::SaveListFile(list, target); });
    EXPECT_EQ(code, SharingViolation);
    reader.reset();
    EXPECT_EQ(test_support::ReadBytes(target), "old\r\n");
    EXPECT_EQ(test_support::FilesIn(folder / ""), std::set<std::string>{"10d_1.txt"});
    EXPECT_TRUE(OtherHandle::NoneOn(target));
}

// The list file's bytes as a reader that shares everything sees them, or
// nothing where it has no name.
std::optional<std::string> SeenBy(const std::string& name)
{
    const HANDLE file = CreateFileA(name.c_str(), GENERIC_READ, ShareAll | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return std::nullopt;
    }
    char bytes[64];
    DWORD read = 0;
    const bool ok = ReadFile(file, bytes, sizeof bytes, &read, nullptr);
    CloseHandle(file);
    return ok ? std::string(bytes, read) : std::string("(unreadable)");
}

// Two saves of a list file that does not exist yet, started together round
// after round while a third thread reads it: never a success without the
// file, nor two failures, never a part under the name, and the file holds
// a successful save's content with nothing beside it.
TEST_F(WindowsFailureTest, TwoSavesOfANewListFileAlwaysLeaveOneWhole)
{
    constexpr int Rounds = 200;
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    const core::VectorLineList lists[2] = {test_support::ListOf({"1:first"}),
                                           test_support::ListOf({"1:second"})};
    const std::string contents[2] = {"first\r\n", "second\r\n"};
    std::atomic<bool> done{false};
    std::atomic<int> partsSeen{0};
    // Held while the reader has the file open: a name removed then stays,
    // pending deletion, until it is closed.
    std::mutex reading;
    std::thread reader([&] {
        while (!done) {
            const std::lock_guard lock(reading);
            const auto seen = SeenBy(target);
            partsSeen += seen && *seen != contents[0] && *seen != contents[1];
        }
    });
    int rounds = 0, successWithoutFile = 0, bothFailed = 0, wrongContent = 0;
    std::string leftBeside;
    for (; rounds < Rounds && std::chrono::steady_clock::now() < limit; ++rounds) {
        {
            const std::lock_guard lock(reading);
            std::filesystem::remove(target);
        }
        std::atomic<int> ready{0};
        int result[2] = {-1, -1};
        const auto save = [&](int i) {
            ++ready;
            while (ready < 2) {
                std::this_thread::yield();
            }
            result[i] = ErrorCodeOf([&] { core::SaveListFile(lists[i], target); });
        };
        std::thread second(save, 1);
        save(0);
        second.join();
        // Not while the reader holds a replaced file, whose name goes with
        // its last handle.
        const std::lock_guard lock(reading);
        const auto seen = SeenBy(target);
        successWithoutFile += (result[0] == 0 || result[1] == 0) && !seen;
        bothFailed += result[0] != 0 && result[1] != 0;
        wrongContent += seen && !((*seen == contents[0] && result[0] == 0) ||
                                  (*seen == contents[1] && result[1] == 0));
        for (const std::string& name : test_support::FilesIn(folder / "")) {
            if (name != "10d_1.txt") {
                leftBeside += name + " (codes " + std::to_string(result[0]) + ", " +
                              std::to_string(result[1]) + ") ";
            }
        }
    }
    done = true;
    reader.join();
    EXPECT_EQ(successWithoutFile, 0) << "of " << rounds << " rounds";
    EXPECT_EQ(bothFailed, 0) << "of " << rounds << " rounds";
    EXPECT_EQ(wrongContent, 0) << "of " << rounds << " rounds";
    EXPECT_EQ(leftBeside, "") << "in " << rounds << " rounds";
    EXPECT_EQ(partsSeen, 0) << "parts seen under the name in " << rounds << " rounds";
}

// Clears the read-only attribute again, so that the folder can go.
class ReadOnly {
public:
    explicit ReadOnly(std::string name)
        : name_(std::move(name))
    {
        EXPECT_TRUE(SetFileAttributesA(name_.c_str(), FILE_ATTRIBUTE_READONLY));
    }
    ~ReadOnly() { SetFileAttributesA(name_.c_str(), FILE_ATTRIBUTE_NORMAL); }
    ReadOnly(const ReadOnly&) = delete;
    ReadOnly& operator=(const ReadOnly&) = delete;

private:
    std::string name_;
};

TEST_F(WindowsFailureTest, AReadOnlyListFileIsAccessDeniedAndStaysAsItWas)
{
    test_support::WriteBytes(target, "old\r\n");
    const ReadOnly readOnly(target);
    // Wine keeps the attribute as Unix permissions, which root passes
    // (tools/wine-run.sh drops that privilege); Windows refuses everyone.
    if (OtherHandle(target, GENERIC_WRITE, ShareAll).Error() == 0) {
        GTEST_SKIP() << "this system lets a read-only file be opened for writing";
    }

    EXPECT_EQ(ErrorCodeOf([&] { Run(Call::Save, target); }), AccessDenied);
    EXPECT_EQ(test_support::ReadBytes(target), "old\r\n");
    EXPECT_TRUE(OtherHandle::NoneOn(target));
    // Reading it is fine.
    Run(Call::Open, target);
    EXPECT_EQ(test_support::Lines(list2), (Lines{"old"}));
}

// Works in another folder until the end of the scope.
class InFolder {
public:
    explicit InFolder(const std::string& folder)
        : before_(std::filesystem::current_path())
    {
        std::filesystem::current_path(folder);
    }
    ~InFolder() { std::filesystem::current_path(before_); }
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;

private:
    std::filesystem::path before_;
};

// The new content goes to a file beside the old one first; after a save
// to a new list file and one over it, only the list file is left. The
// program names its list files relative to the folder it works in.
TEST_F(WindowsFailureTest, ASaveLeavesOnlyTheListFile)
{
    const InFolder inFolder(folder / "");
    for (const std::string& name : {target, std::string("10d_1.txt")}) {
        std::filesystem::remove(target);
        for (const char* item : {"1:first", "1:second"}) {
            EXPECT_EQ(ErrorCodeOf([&] { core::SaveListFile(test_support::ListOf({item}), name); }),
                      0)
                << name << ", " << item;
            EXPECT_EQ(test_support::ReadBytes(target), std::string(item + 2) + "\r\n") << name;
            EXPECT_EQ(test_support::FilesIn(folder / ""), std::set<std::string>{"10d_1.txt"})
                << name << ", " << item;
            EXPECT_TRUE(OtherHandle::NoneOn(target)) << name << ", " << item;
        }
    }
}

// A file's access rules (its DACL) as bytes, and whether they are kept
// from the folder's; empty where none can be read.
std::string AccessRulesOf(const std::string& name)
{
    DWORD needed = 0;
    GetFileSecurityA(name.c_str(), DACL_SECURITY_INFORMATION, nullptr, 0, &needed);
    std::vector<char> descriptor(needed);
    BOOL present = FALSE, defaulted = FALSE;
    ACL* rules = nullptr;
    SECURITY_DESCRIPTOR_CONTROL control = 0;
    DWORD revision = 0;
    if (needed == 0 ||
        !GetFileSecurityA(name.c_str(), DACL_SECURITY_INFORMATION, descriptor.data(), needed,
                          &needed) ||
        !GetSecurityDescriptorDacl(descriptor.data(), &present, &rules, &defaulted) ||
        !GetSecurityDescriptorControl(descriptor.data(), &control, &revision) || !present ||
        !rules) {
        return {};
    }
    return std::string(reinterpret_cast<const char*>(rules), rules->AclSize) +
           ((control & SE_DACL_PROTECTED) ? "protected" : "inherits");
}

// Gives name access rules that let this user alone in, nothing from the
// folder.
bool ShutOthersOut(const std::string& name)
{
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) {
        return false;
    }
    std::vector<char> user(256);
    DWORD size = 0;
    const bool known =
        GetTokenInformation(token, TokenUser, user.data(), static_cast<DWORD>(user.size()), &size);
    CloseHandle(token);
    std::vector<char> rules(512);
    SECURITY_DESCRIPTOR descriptor{};
    const auto acl = reinterpret_cast<ACL*>(rules.data());
    return known && InitializeAcl(acl, static_cast<DWORD>(rules.size()), ACL_REVISION) &&
           AddAccessAllowedAce(acl, ACL_REVISION, FILE_ALL_ACCESS,
                               reinterpret_cast<TOKEN_USER*>(user.data())->User.Sid) &&
           InitializeSecurityDescriptor(&descriptor, SECURITY_DESCRIPTOR_REVISION) &&
           SetSecurityDescriptorDacl(&descriptor, TRUE, acl, FALSE) &&
           SetSecurityDescriptorControl(&descriptor, SE_DACL_PROTECTED, SE_DACL_PROTECTED) &&
           SetFileSecurityA(name.c_str(),
                            DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION,
                            &descriptor);
}

// The new file stays out of the user's way while it is written (and if a
// kill leaves it), and nobody whom the old file's access rules shut out
// may open it before ReplaceFileW gives it all of the old file's
// security; the list file it becomes is not hidden.
TEST_F(WindowsFailureTest, TheNewFileIsHiddenAndAsClosedAsTheOldOneUntilItIsInPlace)
{
    test_support::WriteBytes(target, "old\r\n");
    const std::string folderRules = AccessRulesOf(target);
    const bool shut = ShutOthersOut(target);
    const std::string oldRules = AccessRulesOf(target);
    if (!shut || oldRules.empty() || oldRules == folderRules) {
        GTEST_SKIP() << "this file system keeps no access rules of a file of its own";
    }
    DWORD hidden = 0;
    std::string newRules;
    const ProbingList list(folder / "", {"1:new"}, [&] {
        for (const std::string& name : test_support::FilesIn(folder / "")) {
            if (name != "10d_1.txt") {
                hidden = GetFileAttributesA((folder / name).c_str());
                newRules = AccessRulesOf(folder / name);
            }
        }
    });
    core::SaveListFile(list, target);
    EXPECT_TRUE(hidden != INVALID_FILE_ATTRIBUTES && (hidden & FILE_ATTRIBUTE_HIDDEN))
        << "attributes " << hidden;
    EXPECT_EQ(newRules, oldRules) << "the new file while it is written";
    EXPECT_EQ(AccessRulesOf(target), oldRules) << "the list file";
    EXPECT_FALSE(GetFileAttributesA(target.c_str()) & FILE_ATTRIBUTE_HIDDEN);
    EXPECT_EQ(test_support::ReadBytes(target), "new\r\n");
}

// A symbolic link as list file is told by the link itself, not by the
// file it leads to: the link stays, and that file gets the content.
TEST_F(WindowsFailureTest, ALinkAsListFileStaysALink)
{
    const std::string data = folder / "data.txt";
    test_support::WriteBytes(data, "old\r\n");
    constexpr DWORD Unprivileged = 0x2;  // SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE
    const bool made = CreateSymbolicLinkA(target.c_str(), data.c_str(), Unprivileged);
    const DWORD attributes = GetFileAttributesA(target.c_str());
    if (!made || attributes == INVALID_FILE_ATTRIBUTES ||
        !(attributes & FILE_ATTRIBUTE_REPARSE_POINT) ||
        test_support::ReadBytes(target) != "old\r\n") {
        GTEST_SKIP() << "no symbolic link that leads to its file can be made here (Wine's lead "
                        "nowhere)";
    }
    EXPECT_EQ(ErrorCodeOf([&] { Run(Call::Save, target); }), 0);
    EXPECT_TRUE(GetFileAttributesA(target.c_str()) & FILE_ATTRIBUTE_REPARSE_POINT);
    EXPECT_EQ(test_support::ReadBytes(data), "first\r\nsecond\r\n");
}

TEST_F(WindowsFailureTest, SavingToTheNulDeviceSucceeds)
{
    EXPECT_EQ(ErrorCodeOf([&] { Run(Call::Save, "NUL"); }), 0);
}

// A name is bytes in the ANSI code page: "árvíz" is E1 72 76 ED 7A in
// code pages 1250 and 1252 alike.
TEST_F(WindowsFailureTest, NamesAreReadInTheAnsiCodePage)
{
    if (GetACP() != 1250 && GetACP() != 1252) {
        GTEST_SKIP() << "code page " << GetACP() << " spells the name otherwise";
    }
    const std::string folderName = folder / "";
    const std::string name = folderName + "\xE1rv\xEDz.txt";

    core::SaveListFile(test_support::ListOf({"1:1 line"}), name);
    const std::wstring wideName =
        std::wstring(folderName.begin(), folderName.end()) + L"\u00E1rv\u00EDz.txt";
    EXPECT_NE(GetFileAttributesW(wideName.c_str()), INVALID_FILE_ATTRIBUTES);
    Run(Call::Open, name);
    EXPECT_EQ(test_support::Lines(list1), (Lines{"1 line"}));
}

}  // namespace
