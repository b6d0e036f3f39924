// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Every system call of a save on Linux, failed and crashed in turn, and a
// second save run at every one of them, each path of the save on its
// own. The table of calls is found by running the save through the seam
// (FailingSystemCall.h), so a call added to the save is covered the day
// it is added. After every case the folder is held to the invariants of
// docs/saving.md: the name leads to the old or the whole new content
// (1), no other name is left or taken (2), and success means the new
// content is there (3).
#include "CoreTestSupport.h"
#include "FailingSystemCall.h"
#include "LineFiles.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using test_support::FilesIn;
using test_support::SystemCall;

// The classes of errno a file call gives.
constexpr int Errors[] = {ENOSPC, EDQUOT, EIO,        EINTR, EACCES, EPERM,
                          EROFS,  ENOSYS, EOPNOTSUPP, EBUSY, EXDEV};

const std::string Old = "old content\r\n";
const std::string New = "new\r\n";

struct SavePath {
    const char* name;
    bool existing;  // a list file is there before the save
    bool nameless;  // the file system has nameless new files
    bool inPlace;   // the list file has a second name: written in place
};

const SavePath Paths[] = {
    {"replace with a nameless new file", true, true, false},
    {"replace with a named new file", true, false, false},
    {"in place", true, true, true},
    {"new list file, nameless", false, true, false},
    {"new list file, named", false, false, false},
};

test_support::CallPlan FailAt(std::size_t at, int error)
{
    test_support::CallPlan plan;
    plan.at = static_cast<int>(at);
    plan.error = error;
    return plan;
}

test_support::CallPlan ExitAfter(std::size_t at)
{
    test_support::CallPlan plan;
    plan.at = static_cast<int>(at);
    plan.exitStatus = 0;
    return plan;
}

test_support::CallPlan RunBefore(std::size_t at, std::function<void()> action)
{
    test_support::CallPlan plan;
    plan.at = static_cast<int>(at);
    plan.action = std::move(action);
    return plan;
}

// The index of the call that puts the new content under the list file's
// name: the last that gives a file a name; in place, the close after the
// flush, which lets the lock go.
std::size_t PlacingCall(const std::vector<std::string>& calls, bool inPlace)
{
    std::size_t placing = 0;
    for (std::size_t at = 0; at < calls.size(); ++at) {
        if (inPlace
                ? calls[at] == "fsync"
                : calls[at] == "renameat" || calls[at] == "renameat2" || calls[at] == "linkat") {
            placing = at + (inPlace ? 1 : 0);
        }
    }
    return placing;
}

// A memory file system where there is one: hundreds of saves flush.
fs::path FastFolder()
{
    return access("/dev/shm", W_OK) == 0 ? fs::path("/dev/shm") : fs::temp_directory_path();
}

class EveryCall : public testing::TestWithParam<SavePath> {
protected:
    // Puts the folder in the path's state before the save.
    void Prepare()
    {
        for (const std::string& name : FilesIn(folder / "")) {
            unlink((folder / name).c_str());
        }
        if (GetParam().existing) {
            test_support::WriteBytes(list, Old);
            chmod(list.c_str(), 0640);
        }
        if (GetParam().inPlace) {
            ASSERT_EQ(link(list.c_str(), (folder / "second name").c_str()), 0);
        }
    }

    std::set<std::string> NamesBefore() const
    {
        std::set<std::string> names;
        if (GetParam().existing) {
            names.insert("10d_1.txt");
        }
        if (GetParam().inPlace) {
            names.insert("second name");
        }
        return names;
    }

    // Saves with the seam's plan; returns the error code, 0 for success.
    int Save(const test_support::CallPlan& plan, std::vector<std::string>* calls = nullptr,
             const std::string& content = "1:new")
    {
        std::optional<test_support::FailingSystemCall> noNameless;
        if (!GetParam().nameless) {
            noNameless.emplace(SystemCall::NamelessFile, EOPNOTSUPP);
        }
        const test_support::CallAtIndex seam(plan);
        const int code = test_support::ErrorCodeOf(
            [&] { core::SaveListFile(test_support::ListOf({content}), list); });
        if (calls != nullptr) {
            *calls = seam.Calls();
        }
        return code;
    }

    std::vector<std::string> CallsOfASave()
    {
        Prepare();
        std::vector<std::string> calls;
        EXPECT_EQ(Save({}, &calls), 0);
        EXPECT_FALSE(calls.empty());
        return calls;
    }

    // Whether the list file holds what a failed save may leave.
    bool HoldsWhatAFailureLeaves() const
    {
        if (!fs::exists(list)) {
            return !GetParam().existing;
        }
        const std::string content = test_support::ReadBytes(list);
        if (GetParam().inPlace) {
            // Documented: in place, a failure midway leaves a part.
            return content == Old || New.starts_with(content);
        }
        return content == Old || content == New;
    }

    // Invariants 1-3 after a save that ended with code, also for an old
    // file that the save left.
    void CheckInvariants(int code, const std::string& what)
    {
        if (code == 0) {
            EXPECT_EQ(test_support::ReadBytes(list), New)
                << what << ": success without the content";
            if (GetParam().existing) {
                struct stat status{};
                ASSERT_EQ(stat(list.c_str(), &status), 0);
                EXPECT_EQ(status.st_mode & 07777, 0640u) << what << ": the mode changed";
            }
        } else {
            EXPECT_TRUE(HoldsWhatAFailureLeaves()) << what << ": error " << code;
        }
        std::set<std::string> names = NamesBefore();
        if (fs::exists(list)) {
            names.insert("10d_1.txt");
        }
        EXPECT_EQ(FilesIn(folder / ""), names) << what << ": error " << code;
    }

    test_support::TempFolder folder{FastFolder()};
    const std::string list = folder / "10d_1.txt";
};

TEST_P(EveryCall, FailedWithEveryErrorKeepsTheInvariants)
{
    const std::vector<std::string> calls = CallsOfASave();
    for (std::size_t at = 0; at < calls.size(); ++at) {
        for (const int error : Errors) {
            Prepare();
            const int code = Save(FailAt(at, error));
            CheckInvariants(code, "call " + std::to_string(at) + " " + calls[at] + " failed with " +
                                      strerrorname_np(error));
        }
    }
}

TEST_P(EveryCall, KilledAfterEachCallLeavesOldOrNewAndTheNextSaveTidies)
{
    const std::vector<std::string> calls = CallsOfASave();
    for (std::size_t at = 0; at < calls.size(); ++at) {
        const std::string what = "killed after call " + std::to_string(at) + " " + calls[at];
        Prepare();
        const pid_t child = fork();
        if (child == 0) {
            alarm(10);
            Save(ExitAfter(at));
            _exit(3);  // the call was never reached
        }
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << what << ": not reached";
        EXPECT_TRUE(HoldsWhatAFailureLeaves()) << what;
        // Only the save's own new file may be left, named with the marker.
        const std::set<std::string> before = NamesBefore();
        for (const std::string& name : FilesIn(folder / "")) {
            EXPECT_TRUE(before.contains(name) || name == "10d_1.txt" ||
                        name.starts_with(".10d_1.txt.~fajl~"))
                << what << ": " << name;
        }
        EXPECT_EQ(Save({}), 0) << what;
        CheckInvariants(0, what + ", then saved");
    }
}

// A second copy's whole save at each call of the first: the file ends
// with the content of the last save that succeeded, and two saves never
// both fail.
TEST_P(EveryCall, ASecondSaveAtEachCallLeavesTheLastSuccessfulOnesContent)
{
    const std::vector<std::string> calls = CallsOfASave();
    const std::size_t placing = PlacingCall(calls, GetParam().inPlace);
    for (std::size_t at = 0; at < calls.size(); ++at) {
        const std::string what = "second save before call " + std::to_string(at) + " " + calls[at];
        Prepare();
        int second = -1;
        const int first = Save(RunBefore(at, [&] {
            second = test_support::ErrorCodeOf(
                [&] { core::SaveListFile(test_support::ListOf({"1:second"}), list); });
        }));
        ASSERT_NE(second, -1) << what << ": not reached";
        EXPECT_TRUE(first == 0 || second == 0)
            << what << ": both failed, " << first << " and " << second;
        // Before the first's content is in place, the second's goes first.
        const std::string second_ = "second\r\n";
        const bool secondLast = at > placing;
        const std::string expected = secondLast ? (second == 0  ? second_
                                                   : first == 0 ? New
                                                                : Old)
                                                : (first == 0    ? New
                                                   : second == 0 ? second_
                                                                 : Old);
        EXPECT_EQ(test_support::ReadBytes(list), expected)
            << what << ": codes " << first << " and " << second;
        if (first != 0) {
            EXPECT_EQ(first, 32) << what << ": the first failed with no sharing violation";
        }
        std::set<std::string> names = NamesBefore();
        names.insert("10d_1.txt");
        EXPECT_EQ(FilesIn(folder / ""), names) << what;
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, EveryCall, testing::ValuesIn(Paths),
                         test_support::NameFromDescription());

}  // namespace
