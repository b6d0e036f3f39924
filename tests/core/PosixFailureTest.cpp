// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Real failures of the file layer on Linux: each is provoked for real, and
// after each the process holds exactly the descriptors it held before.
#include "CoreTestSupport.h"
#include "FailingSystemCall.h"
#include "LineFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <stdexcept>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace std::string_literals;
using Lines = std::vector<std::string>;

std::size_t OpenDescriptorCount()
{
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator("/proc/self/fd")) {
        ++count;
    }
    return count;
}

using test_support::ErrorCodeOf;

// The same, also checking that no descriptor stays open.
int ErrorCodeClosingAllOf(const std::function<void()>& call)
{
    const std::size_t before = OpenDescriptorCount();
    const int code = ErrorCodeOf(call);
    EXPECT_EQ(OpenDescriptorCount(), before) << "a descriptor leaked";
    return code;
}

// Thrown by a child's preparation when the case can't be made here.
struct NotPossibleHere {};
constexpr int Skipped = -2;

// Runs call in a child process, for failures that need a changed process
// (limits, identity, mounts) or that could hang or kill it: the child is
// killed after ten seconds. Returns the error code that the call raised
// there, 0 for none, Skipped; check runs there after the call.
// Descriptors are not counted: with none left, counting fails.
int ErrorCodeInChild(
    const std::function<void()>& prepare, const std::function<void()>& call,
    const std::function<void()>& check = [] {})
{
    int codePipe[2];
    if (pipe(codePipe) != 0) {
        throw std::runtime_error("no pipe");
    }
    const pid_t child = fork();
    if (child == 0) {
        alarm(10);
        int code = -1;
        try {
            prepare();
            code = ErrorCodeOf(call);
            check();
        } catch (const NotPossibleHere&) {
            code = Skipped;
        } catch (...) {
            ADD_FAILURE() << "an exception that is not EInOutError";
        }
        const bool written = write(codePipe[1], &code, sizeof code) == sizeof code;
        _exit(written && !testing::Test::HasFailure() ? 0 : 1);
    }
    close(codePipe[1]);
    int code = -1;
    const bool got = read(codePipe[0], &code, sizeof code) == sizeof code;
    close(codePipe[0]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status)) << "the child was killed by signal " << WTERMSIG(status);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0 && got) << "failed in the child";
    return code;
}

using test_support::FilesIn;

enum class Call { Open, Save };

class PosixFailureTest : public testing::Test {
public:
    void Open(const std::string& name) { core::OpenSourceFile(list1, list2, name); }
    void Save(const std::string& name) { core::SaveListFile(someLines, name); }
    void Run(Call call, const std::string& name) { call == Call::Open ? Open(name) : Save(name); }

protected:
    test_support::TempFolder folder;
    core::VectorLineList list1;
    core::VectorLineList list2;
    const core::VectorLineList someLines = test_support::ListOf({"1:first", "1:second"});
};

struct FailureCase {
    const char* name;
    std::function<void(PosixFailureTest&, const test_support::TempFolder&)> call;
    int code;
};

class FailingCall : public PosixFailureTest, public testing::WithParamInterface<FailureCase> {};

TEST_P(FailingCall, RaisesItsCodeAndClosesEverything)
{
    const auto& folder = this->folder;
    test_support::WriteBytes(folder / "file", "x");
    std::filesystem::create_directory(folder / "10d_1.txt");
    std::filesystem::create_symlink(folder / "loop", folder / "loop");
    std::filesystem::create_symlink("/dev/full", folder / "full.txt");
    list1.Append("1 before");

    EXPECT_EQ(ErrorCodeClosingAllOf([&] { GetParam().call(*this, folder); }), GetParam().code)
        << GetParam().name;
    EXPECT_EQ(test_support::Lines(list1), (Lines{"1 before"}));
    EXPECT_EQ(list2.Count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FailingCall,
    testing::Values(
        FailureCase{"missing source", [](auto& t, auto& f) { t.Open(f / "missing.txt"); }, 2},
        FailureCase{"list file in a missing folder",
                    [](auto& t, auto& f) { t.Save(f / "none/10d_1.txt"); }, 2},
        FailureCase{"source path through a file",
                    [](auto& t, auto& f) { t.Open(f / "file/10_D.txt"); }, 3},
        FailureCase{"list path through a file",
                    [](auto& t, auto& f) { t.Save(f / "file/10d_1.txt"); }, 3},
        FailureCase{"name too long", [](auto& t, auto& f) { t.Open(f / std::string(5000, 'n')); },
                    3},
        FailureCase{"symlink loop", [](auto& t, auto& f) { t.Save(f / "loop"); }, 3},
        FailureCase{"name with a NUL byte", [](auto& t, auto& f) { t.Open(f / "file\0x"s); }, 3},
        FailureCase{"source is a folder", [](auto& t, auto& f) { t.Open(f / "."); }, 5},
        FailureCase{"list file is a folder", [](auto& t, auto& f) { t.Save(f / "10d_1.txt"); }, 5},
        FailureCase{"full disk", [](auto& t, auto& f) { t.Save(f / "full.txt"); }, 28}),
    test_support::NameFromDescription());

TEST_F(PosixFailureTest, TooManyOpenFiles)
{
    test_support::WriteBytes(folder / "10_D.txt", "1a\n");
    const auto useUpDescriptors = [] {
        const rlimit limit{32, 32};
        setrlimit(RLIMIT_NOFILE, &limit);
        while (open("/dev/null", O_RDONLY) >= 0) {
        }
    };
    EXPECT_EQ(ErrorCodeInChild(useUpDescriptors, [&] { Open(folder / "10_D.txt"); }), 4);
    EXPECT_EQ(ErrorCodeInChild(useUpDescriptors, [&] { Save(folder / "10d_1.txt"); }), 4);
}

// Wherever the limit falls in a save, at an open, a lock or the copy of
// the new file's descriptor made before naming it, running out of
// descriptors is 4, and the list file is old or new.
TEST_F(PosixFailureTest, TooManyOpenFilesIsFourAtEveryStep)
{
    const std::string name = folder / "10d_1.txt";
    for (const bool existing : {true, false}) {
        for (rlim_t spare = 0; spare < 10; ++spare) {
            std::filesystem::remove(name);
            if (existing) {
                test_support::WriteBytes(name, "old\r\n");
            }
            // Exactly spare descriptors free: the gaps below the highest
            // one in use are filled first.
            const auto limit = [spare] {
                int highest = 0;
                for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
                    highest = std::max(highest, std::stoi(entry.path().filename()));
                }
                for (int fd = 0; fd >= 0 && fd < highest;) {
                    fd = open("/dev/null", O_RDONLY);
                }
                const auto free = static_cast<rlim_t>(highest) + 1 + spare;
                const rlimit limit{free, free};
                setrlimit(RLIMIT_NOFILE, &limit);
            };
            const int code = ErrorCodeInChild(limit, [&] { Save(name); });
            EXPECT_TRUE(code == 0 || code == 4)
                << "code " << code << " with " << spare << " spare, existing " << existing;
            const std::string content = test_support::ReadBytes(name);
            EXPECT_TRUE(content == "first\r\nsecond\r\n" || content == (existing ? "old\r\n" : ""))
                << content;
            EXPECT_EQ(FilesIn(folder / ""), existing || code == 0
                                                ? std::set<std::string>{"10d_1.txt"}
                                                : std::set<std::string>{});
        }
    }
}

TEST_F(PosixFailureTest, AccessDeniedLeavesTheFileAlone)
{
    const std::string readOnly = folder / "10d_1.txt";
    const std::string unreadable = folder / "10_D.txt";
    test_support::WriteBytes(readOnly, "keep");
    test_support::WriteBytes(unreadable, "1a\n");
    std::filesystem::permissions(readOnly, std::filesystem::perms::owner_read |
                                               std::filesystem::perms::group_read |
                                               std::filesystem::perms::others_read);
    std::filesystem::permissions(unreadable, std::filesystem::perms::none);
    // File modes do not stop root, so the child gives up root first.
    const auto becomeNobody = [] {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) {
            throw std::runtime_error("cannot drop privileges");
        }
    };
    EXPECT_EQ(ErrorCodeInChild(becomeNobody, [&] { Save(readOnly); }), 5);
    EXPECT_EQ(ErrorCodeInChild(becomeNobody, [&] { Open(unreadable); }), 5);
    EXPECT_EQ(test_support::ReadBytes(readOnly), "keep");
}

// A save that fails before its end, with a list larger than the room
// left: the old list file keeps every byte, and no new file stays behind.
struct Failure {
    test_support::SystemCall call;
    int error;
    int skip = 0;  // calls that succeed first
};

struct MidSaveCase {
    const char* name;
    // Runs in the child; returns the folder to save in.
    std::function<std::string(const test_support::TempFolder&)> prepare;
    std::optional<Failure> failure;
    int code;
};

class FailingMidSave : public PosixFailureTest, public testing::WithParamInterface<MidSaveCase> {};

std::string Folder(const test_support::TempFolder& folder)
{
    return folder / "";
}

// With SIGXFSZ at its default, which would end the program.
std::string FileSizeLimit(const test_support::TempFolder& folder)
{
    constexpr rlim_t Headroom = 10'000;
    std::signal(SIGXFSZ, SIG_DFL);
    const rlimit limit{Headroom, Headroom};
    setrlimit(RLIMIT_FSIZE, &limit);
    return Folder(folder);
}

// A file system of 16 KiB in the child's own mount namespace, so that it
// goes with the child. Needs root; elsewhere the case is skipped.
std::string SmallFileSystem(const test_support::TempFolder& folder)
{
    const std::string mountPoint = folder / "small";
    std::filesystem::create_directory(mountPoint);
    if (unshare(CLONE_NEWNS) != 0 ||
        mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount("fajl-test", mountPoint.c_str(), "tmpfs", 0, "size=16k") != 0) {
        throw NotPossibleHere();
    }
    return mountPoint;
}

// A memory file system whose inode table is full and which has room for
// the old list file and a few pages more: a new file can't be made, and
// writing in place would empty the old one and then run out of room.
std::string NoInodesLeft(const test_support::TempFolder& folder)
{
    const std::string mountPoint = folder / "small";
    std::filesystem::create_directory(mountPoint);
    if (unshare(CLONE_NEWNS) != 0 ||
        mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount("fajl-test", mountPoint.c_str(), "tmpfs", 0, "size=64k,nr_inodes=3") != 0) {
        throw NotPossibleHere();
    }
    // The folder, the list file and the filler take the three inodes.
    test_support::WriteBytes(mountPoint + "/10d_1.txt", "");
    test_support::WriteBytes(mountPoint + "/filler", std::string(52 * 1024, 'f'));
    return mountPoint;
}

// The same with a second name for the list file, which is written in
// place: the room is taken before the old content is touched.
std::string SmallFileSystemWithASecondName(const test_support::TempFolder& folder)
{
    const std::string mountPoint = SmallFileSystem(folder);
    test_support::WriteBytes(mountPoint + "/10d_1.txt", "");
    std::filesystem::create_hard_link(mountPoint + "/10d_1.txt", mountPoint + "/second name");
    return mountPoint;
}

TEST_P(FailingMidSave, KeepsTheOldFileAndLeavesNothingBehind)
{
    const MidSaveCase& c = GetParam();
    Lines items;
    for (int i = 0; i < 2000; ++i) {
        items.push_back("1:line " + std::to_string(i));
    }
    const auto list = test_support::ListOf(items);
    const std::string old(5'700, 'o');

    std::string saveFolder;
    std::set<std::string> before;
    std::optional<test_support::FailingSystemCall> failing;
    const int code = ErrorCodeInChild(
        [&] {
            saveFolder = c.prepare(folder);
            test_support::WriteBytes(saveFolder + "/10d_1.txt", old);
            before = FilesIn(saveFolder);
            if (c.failure) {
                failing.emplace(c.failure->call, c.failure->error, c.failure->skip);
            }
        },
        [&] { core::SaveListFile(list, saveFolder + "/10d_1.txt"); },
        [&] {
            failing.reset();
            EXPECT_EQ(test_support::ReadBytes(saveFolder + "/10d_1.txt"), old) << c.name;
            EXPECT_EQ(FilesIn(saveFolder), before) << c.name;
        });
    if (code == Skipped) {
        GTEST_SKIP() << "no file system can be mounted here (needs root): " << c.name;
    }
    EXPECT_EQ(code, c.code) << c.name;
}

using test_support::SystemCall;

INSTANTIATE_TEST_SUITE_P(
    Cases, FailingMidSave,
    testing::Values(
        MidSaveCase{"file size limit", FileSizeLimit, {}, EFBIG},
        MidSaveCase{"full file system", SmallFileSystem, {}, ENOSPC},
        MidSaveCase{"a full inode table", NoInodesLeft, {}, ENOSPC},
        MidSaveCase{
            "full file system, written in place", SmallFileSystemWithASecondName, {}, ENOSPC},
        MidSaveCase{"disk error in a write", Folder, Failure{SystemCall::Write, EIO}, 1117},
        MidSaveCase{"read-only file system met in a write", Folder,
                    Failure{SystemCall::Write, EROFS}, EROFS},
        MidSaveCase{"broken pipe is no sharing violation", Folder,
                    Failure{SystemCall::Write, EPIPE}, 109},
        MidSaveCase{"disk error in the flush", Folder, Failure{SystemCall::Fsync, EIO}, 1117},
        MidSaveCase{"full disk in the flush", Folder, Failure{SystemCall::Fsync, ENOSPC}, ENOSPC},
        MidSaveCase{"the old file's type unknown", Folder, Failure{SystemCall::Fstat, EIO}, 1117},
        MidSaveCase{"the new file's owner unknown", Folder, Failure{SystemCall::Fstat, EIO, 2},
                    1117},
        MidSaveCase{"the new file not put in place", Folder, Failure{SystemCall::Rename, EIO},
                    1117}),
    test_support::NameFromDescription());

// Sources and list files that are no regular files: each call is made in
// a child that is killed if it hangs, with SIGPIPE at its default, which
// ends the process. Each is refused at once, except devices as list files.
struct SpecialCase {
    const char* name;
    Call call;
    // Makes the special file in the child, named 10_D.txt or 10d_1.txt.
    std::function<void(const std::string& name)> make;
    int code;
};

class SpecialFile : public PosixFailureTest, public testing::WithParamInterface<SpecialCase> {};

TEST_P(SpecialFile, IsRefusedAtOnceOrTakesTheData)
{
    const SpecialCase& c = GetParam();
    const std::string name = folder / (c.call == Call::Open ? "10_D.txt" : "10d_1.txt");
    const int code = ErrorCodeInChild(
        [&] {
            std::signal(SIGPIPE, SIG_DFL);
            c.make(name);
        },
        [&] { Run(c.call, name); }, [&] { EXPECT_EQ(list1.Count() + list2.Count(), 0u); });
    EXPECT_EQ(code, c.code) << c.name;
}

void MakeFifo(const std::string& name)
{
    if (mkfifo(name.c_str(), 0600) != 0) {
        throw std::runtime_error("no FIFO");
    }
}

// The other end stays open in the child until it ends. Opening the
// reading end first lets a writer open without waiting.
void FifoWithOtherEnd(const std::string& name, int otherEnd)
{
    MakeFifo(name);
    const int reader = open(name.c_str(), O_RDONLY | O_NONBLOCK);
    if (reader < 0 || (otherEnd == O_WRONLY && open(name.c_str(), O_WRONLY | O_NONBLOCK) < 0)) {
        throw std::runtime_error("no other end");
    }
}

void MakeSocket(const std::string& name)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    name.copy(address.sun_path, sizeof address.sun_path - 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0 || bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        listen(fd, 1) != 0) {
        throw std::runtime_error("no socket");
    }
}

void LinkTo(const char* device, const std::string& name)
{
    std::filesystem::create_symlink(device, name);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpecialFile,
    testing::Values(SpecialCase{"FIFO as source", Call::Open, MakeFifo, 5},
                    SpecialCase{"FIFO with a writer as source", Call::Open,
                                [](auto& name) { FifoWithOtherEnd(name, O_WRONLY); }, 5},
                    SpecialCase{"FIFO as list file", Call::Save, MakeFifo, 5},
                    SpecialCase{"FIFO with a reader as list file", Call::Save,
                                [](auto& name) { FifoWithOtherEnd(name, O_RDONLY); }, 5},
                    SpecialCase{"socket as source", Call::Open, MakeSocket, 5},
                    SpecialCase{"socket as list file", Call::Save, MakeSocket, 5},
                    SpecialCase{"endless device as source", Call::Open,
                                [](auto& name) { LinkTo("/dev/zero", name); }, 5},
                    SpecialCase{"terminal-like device as source", Call::Open,
                                [](auto& name) { LinkTo("/dev/tty", name); }, 5},
                    SpecialCase{"device as list file", Call::Save,
                                [](auto& name) { LinkTo("/dev/null", name); }, 0}),
    test_support::NameFromDescription());

// A source of two short lines and then one of zeros, without its own
// disk blocks, so that it costs nothing to make.
void SparseSource(const std::string& name, off_t zeros, std::string_view after)
{
    test_support::WriteBytes(name, "1a\n2b\n");
    ASSERT_EQ(truncate(name.c_str(), 6 + zeros), 0);
    std::ofstream(name, std::ios::binary | std::ios::app) << after;
}

// Limits the child's address space to what it uses now and room more.
void LimitAddressSpace(rlim_t room)
{
    std::ifstream status("/proc/self/status");
    std::string field;
    rlim_t usedKiB = 0;
    while (status >> field && field != "VmSize:") {
    }
    status >> usedKiB;
    const rlimit limit{usedKiB * 1024 + room, usedKiB * 1024 + room};
    if (usedKiB == 0 || setrlimit(RLIMIT_AS, &limit) != 0) {
        throw std::runtime_error("no address space limit");
    }
}

constexpr rlim_t MiB = 1024 * 1024;

TEST_F(PosixFailureTest, ALineTooLongForMemoryIsErrorEightAndTheLinesBeforeStay)
{
    const std::string name = folder / "10_D.txt";
    SparseSource(name, off_t{8} << 30, "");
    const int code = ErrorCodeInChild([] { LimitAddressSpace(64 * MiB); }, [&] { Open(name); },
                                      [&] {
                                          EXPECT_EQ(test_support::Lines(list1), (Lines{"1a"}));
                                          EXPECT_EQ(test_support::Lines(list2), (Lines{"2b"}));
                                      });
    EXPECT_EQ(code, 8);
}

// Where doubling a long line's memory would not fit but the line does, as
// near the end of a 32-bit address space, the line is read.
TEST_F(PosixFailureTest, ALineThatFitsIsReadWhereDoublingItsMemoryWouldNot)
{
    const std::string name = folder / "10_D.txt";
    SparseSource(name, 70 * MiB, "\n1c\n");
    // Doubling at 64 MiB would hold 64 + 128 MiB at once; 64 + 96 fits.
    const int code =
        ErrorCodeInChild([] { LimitAddressSpace(176 * MiB); }, [&] { Open(name); },
                         [&] {
                             EXPECT_EQ(test_support::Lines(list1), (Lines{"1a", "1c"}));
                             EXPECT_EQ(test_support::Lines(list2), (Lines{"2b", ""}));
                         });
    EXPECT_EQ(code, 0);
}

// Another program's open file description holding a share-mode lock.
class LockHolder {
public:
    LockHolder(const std::string& name, short type)
        : fd_(open(name.c_str(), O_RDWR | O_CLOEXEC))
    {
        flock lock{};
        lock.l_type = type;
        lock.l_whence = SEEK_SET;
        if (fd_ < 0 || fcntl(fd_, F_OFD_SETLK, &lock) != 0) {
            throw std::runtime_error("cannot lock " + name);
        }
    }
    ~LockHolder() { close(fd_); }

private:
    int fd_;
};

constexpr int SharingViolation = 32;

// A save that fails midway, in a write, the flush or the rename, keeps
// the old file, and a list file that was not there before is not there
// after.
TEST_F(PosixFailureTest, AFailedSaveKeepsTheOldFileOrLeavesNone)
{
    using test_support::SystemCall;
    const std::string name = folder / "10d_1.txt";
    for (const bool existing : {false, true}) {
        for (const auto& [call, error] :
             {std::pair{SystemCall::Write, EIO}, std::pair{SystemCall::Fsync, EIO},
              std::pair{SystemCall::Rename, EIO}}) {
            for (const bool nameless : {true, false}) {
                if (existing) {
                    test_support::WriteBytes(name, "old\r\n");
                }
                std::optional<test_support::FailingSystemCall> noNameless;
                if (!nameless) {
                    noNameless.emplace(SystemCall::NamelessFile, EOPNOTSUPP);
                }
                const test_support::FailingSystemCall failing(call, error);
                EXPECT_EQ(ErrorCodeClosingAllOf([&] { Save(name); }), 1117);
                EXPECT_EQ(FilesIn(folder / ""),
                          existing ? std::set<std::string>{"10d_1.txt"} : std::set<std::string>{})
                    << static_cast<int>(call);
                if (existing) {
                    EXPECT_EQ(test_support::ReadBytes(name), "old\r\n");
                }
            }
        }
    }
}

// The folder's flush fails once the new file is in place: the error is
// the flush's own, and the new content is there, with nothing beside it.
TEST_F(PosixFailureTest, AFailedFlushOfTheFolderLeavesTheNewContentInPlace)
{
    const std::string name = folder / "10d_1.txt";
    test_support::WriteBytes(name, "old\r\n");
    {
        const test_support::FailingSystemCall failing(test_support::SystemCall::Fsync, EIO, 1);
        EXPECT_EQ(ErrorCodeClosingAllOf([&] { Save(name); }), 1117);
    }
    EXPECT_EQ(test_support::ReadBytes(name), "first\r\nsecond\r\n");
    EXPECT_EQ(FilesIn(folder / ""), std::set<std::string>{"10d_1.txt"});
}

// In a folder that the user may write and enter but not read (0300), the
// folder can't be flushed by itself: the flush that puts the new name on
// the disk then goes through the new file, and its failure is the save's
// error, never a success whose name a power cut takes back.
TEST_F(PosixFailureTest, TheNameIsFlushedWhereTheFolderCanOnlyBeNamed)
{
    const std::string writeOnly = folder / "write-only";
    std::filesystem::create_directory(writeOnly);
    const std::string name = writeOnly + "/10d_1.txt";
    const auto becomeOwner = [&](bool existing) {
        if (existing) {
            test_support::WriteBytes(name, "old\r\n");
        }
        if (geteuid() == 0 && (chown(writeOnly.c_str(), 65534, 65534) != 0 ||
                               (existing && chown(name.c_str(), 65534, 65534) != 0) ||
                               setgid(65534) != 0 || setuid(65534) != 0)) {
            throw std::runtime_error("cannot become the folder's owner");
        }
        chmod(writeOnly.c_str(), 0300);
    };
    for (const bool existing : {true, false}) {
        std::optional<test_support::FailingSystemCall> failing;
        // The new file's flush and the folder's own, which can't flush a
        // folder opened only to name it, pass; the flush after them fails.
        const int code = ErrorCodeInChild(
            [&] {
                becomeOwner(existing);
                failing.emplace(test_support::SystemCall::Fsync, EIO, 2);
            },
            [&] { Save(name); });
        chmod(writeOnly.c_str(), 0700);
        EXPECT_EQ(code, 1117) << "existing " << existing;
        EXPECT_EQ(test_support::ReadBytes(name), "first\r\nsecond\r\n");
        std::filesystem::remove(name);
    }
}

// The save's memory is taken before the list file is touched: a file of
// two names, written in place, keeps its content when there is none.
TEST_F(PosixFailureTest, NoMemoryForTheSaveLeavesTheFileAsItWas)
{
    const std::string name = folder / "10d_1.txt";
    test_support::WriteBytes(folder / "other.txt", "keep");
    std::filesystem::create_hard_link(folder / "other.txt", name);
    const auto big = test_support::ListOf({"1:" + std::string(9 * MiB, 'b')});
    const int code =
        ErrorCodeInChild([] { LimitAddressSpace(MiB); }, [&] { core::SaveListFile(big, name); });
    EXPECT_EQ(code, 8);
    EXPECT_EQ(test_support::ReadBytes(name), "keep");
}

// Another program holding a file, as a writer or a reader: what may be
// done meanwhile, nothing changed by what may not, and nothing lingering
// once it lets go.
struct HeldCase {
    const char* name;
    short lock;
    int openCode;
};

class HeldElsewhere : public PosixFailureTest, public testing::WithParamInterface<HeldCase> {};

TEST_P(HeldElsewhere, IsReadOrWrittenOnlyAsTheLockAllows)
{
    const HeldCase& c = GetParam();
    const std::string name = folder / "10_D.txt";
    test_support::WriteBytes(name, "1a\n2b\n");
    {
        LockHolder holder(name, c.lock);
        EXPECT_EQ(ErrorCodeClosingAllOf([&] { Open(name); }), c.openCode);
        EXPECT_EQ(test_support::Lines(list1), c.openCode == 0 ? Lines{"1a"} : Lines{});
        EXPECT_EQ(ErrorCodeClosingAllOf([&] { Save(name); }), SharingViolation);
        EXPECT_EQ(test_support::ReadBytes(name), "1a\n2b\n") << "changed despite the lock";
    }
    EXPECT_EQ(ErrorCodeClosingAllOf([&] { Save(name); }), 0);
    EXPECT_EQ(test_support::ReadBytes(name), "first\r\nsecond\r\n");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HeldElsewhere,
    testing::Values(HeldCase{"being written elsewhere: neither read nor written", F_WRLCK,
                             SharingViolation},
                    HeldCase{"being read elsewhere: read but not written", F_RDLCK, 0}),
    test_support::NameFromDescription());

TEST_F(PosixFailureTest, AnAppendErrorClosesTheSource)
{
    class RefusingList final : public core::LineList {
    public:
        std::size_t Count() const override { return 0; }
        std::string_view Line(std::size_t) const override { return {}; }
        bool IsUtf8(std::size_t) const override { return true; }

    protected:
        void AppendLine(core::LineBytes&&) override { throw std::length_error("refused"); }
    } refusing;
    const std::string name = folder / "10_D.txt";
    test_support::WriteBytes(name, "1a\n");
    const std::size_t before = OpenDescriptorCount();
    EXPECT_THROW(core::OpenSourceFile(refusing, list2, name), std::length_error);
    EXPECT_EQ(OpenDescriptorCount(), before);
}

}  // namespace
