// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "FailingSystemCall.h"

#include <array>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <optional>
#include <utility>

#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace test_support {
namespace {

// What is to happen to one kind of call. A default value means that the kind is left alone.
struct Failure {
    bool armed = false;
    int error = 0;
    // Uses still to be let through. It counts down and stays at 0, after which every further use
    // fails.
    int skip = 0;
};

// One entry per SystemCall, indexed by its value. The size is taken from FileFlags, so that must
// stay the last enumerator: for one added after it, at() would throw.
std::array<Failure, static_cast<std::size_t>(SystemCall::FileFlags) + 1> failures;

Failure& FailureOf(SystemCall call)
{
    return failures.at(static_cast<std::size_t>(call));
}

// What a BeforeSystemCall asks for; an empty run means that there is none.
struct Action {
    SystemCall call{};
    std::function<void()> run;
    // Set while run executes, so that the calls it makes neither start it again nor fail.
    bool running = false;
};

// There is a single slot: a second BeforeSystemCall replaces the first one's action, and whichever
// ends first clears it.
Action action;

// The state of the CallAtIndex in scope.
struct Counting {
    bool on = false;
    CallPlan plan;
    std::vector<std::string> calls;
    bool running = false;  // the plan's action runs: its calls are not counted
};

// Also a single slot, so one CallAtIndex may be in scope at a time.
Counting counting;

bool noLinkCounts = false;

// Decides by kind whether a call fails, running the pending action first. The action therefore
// runs even before a call that is then made to fail. With skip 2, the first two uses lower it to 1
// and 0 and go through, and the third and later ones fail.
bool Fails(SystemCall call)
{
    if (action.run && action.call == call && !action.running) {
        action.running = true;
        action.run();
        action.running = false;
    }
    Failure& failure = FailureOf(call);
    // Calls made by the action return here, before skip is touched, so they do not use up the
    // allowance of the code under test.
    if (!failure.armed || action.running) {
        return false;
    }
    if (failure.skip > 0) {
        --failure.skip;
        return false;
    }
    errno = failure.error;
    return true;
}

// Counts the call of that name; true, with errno set, where it is to fail.
bool FailsAtIndex(const char* name)
{
    // Calls made by either kind of action are not counted, so the indices stay those of the code
    // under test.
    if (!counting.on || counting.running || action.running) {
        return false;
    }
    // Taken before the name is added, so the first call has index 0. A plan with at left at -1
    // matches no call and merely records them.
    const int index = static_cast<int>(counting.calls.size());
    counting.calls.emplace_back(name);
    if (index != counting.plan.at) {
        return false;
    }
    // The action runs before the error is looked at, so a plan may have both: something changes,
    // and then the call fails.
    if (counting.plan.action) {
        counting.running = true;
        counting.plan.action();
        counting.running = false;
    }
    if (counting.plan.error != 0) {
        errno = counting.plan.error;
        return true;
    }
    return false;
}

// Ends the process after the planned call, as a kill would.
template <class Result>
Result AfterCall(Result result)
{
    // The call's name is already in the list, so the call of index 3 is recognised by a size of 4.
    // A call made to fail does not get here, so in a plan with both an error and an exit status
    // the error wins.
    if (counting.on && !counting.running && counting.plan.exitStatus >= 0 &&
        static_cast<int>(counting.calls.size()) == counting.plan.at + 1) {
        // Skips destructors, exit handlers and the flushing of stdio buffers, so whatever the code
        // under test would have tidied up is left behind.
        _exit(counting.plan.exitStatus);
    }
    return result;
}

// The descriptor is asked only while armed: every write passes here.
bool DirectWriteFails(int fd)
{
    // The fcntl called here is the one defined below, which passes F_GETFL straight to the C
    // library. Testing for O_DIRECT before Fails keeps ordinary writes from using up the skip
    // count.
    return FailureOf(SystemCall::DirectWrite).armed && (fcntl(fd, F_GETFL) & O_DIRECT) != 0 &&
           Fails(SystemCall::DirectWrite);
}

// The C library's own function of that name.
template <class Function>
Function Real(const char* name)
{
    // RTLD_NEXT searches after this program, where the same names are defined. A plain lookup
    // would find those definitions, and they would call themselves without end.
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

// Runs the real call unless the seam fails it: by its kind (if any), or
// by its index.
template <class Call>
auto Pass(const char* name, std::optional<SystemCall> kind, Call&& real) -> decltype(real())
{
    // The kind is asked first, so a call that fails by kind is not counted and does not appear in
    // Calls(). In both cases errno is set already, and the real function is not called.
    if ((kind && Fails(*kind)) || FailsAtIndex(name)) {
        return -1;
    }
    return AfterCall(real());
}

}  // namespace

FailingSystemCall::FailingSystemCall(SystemCall call, int error, int skip)
    : call_(call)
{
    FailureOf(call) = {true, error, skip};
}

FailingSystemCall::~FailingSystemCall()
{
    // Clears this kind only, so failures set for other kinds stay in force.
    FailureOf(call_) = {};
}

BeforeSystemCall::BeforeSystemCall(SystemCall call, std::function<void()> run)
{
    action = {call, std::move(run), false};
}

BeforeSystemCall::~BeforeSystemCall()
{
    action = {};
}

NoLinkCounts::NoLinkCounts()
{
    noLinkCounts = true;
}

NoLinkCounts::~NoLinkCounts()
{
    noLinkCounts = false;
}

CallAtIndex::CallAtIndex(CallPlan plan)
{
    // Starts with an empty list, so each scope counts from 0 again.
    counting = {true, std::move(plan), {}, false};
}

CallAtIndex::~CallAtIndex()
{
    counting = {};
}

const std::vector<std::string>& CallAtIndex::Calls() const
{
    // Refers to the live list, which grows with each counted call and is emptied when the scope
    // ends. Copy it to keep it longer.
    return counting.calls;
}

}  // namespace test_support

using test_support::DirectWriteFails;
using test_support::Pass;
using test_support::Real;
using test_support::SystemCall;

namespace {

// No kind, so a FailingSystemCall or BeforeSystemCall cannot pick such a call. Despite the name it
// is still counted by index, and a CallPlan can make it fail.
constexpr std::optional<SystemCall> Uncounted;

// Shared by fcntl and fcntl64. The real function is looked up once, under the name that is called
// first.
int Fcntl(const char* name, int fd, int command, void* argument)
{
    static const auto real = Real<int (*)(int, int, ...)>(name);
    // The waiting forms, such as F_SETLKW, are not in this list and go straight to the C library.
    const bool lock = command == F_OFD_SETLK || command == F_SETLK || command == F_OFD_GETLK;
    // Only locks and flag changes are the file layer's; F_GETFL is asked
    // by the seam itself.
    if (!lock && command != F_SETFL) {
        return real(fd, command, argument);
    }
    // A lock can fail by kind or by index, a flag change by index only.
    return Pass(lock ? "fcntl(lock)" : "fcntl(flags)",
                lock ? std::optional(SystemCall::Lock) : Uncounted,
                [&] { return real(fd, command, argument); });
}

// Sorts an open by its flags. O_WRONLY | O_CREAT | O_EXCL, for example, is not nameless and has
// O_CREAT, so it skips the second branch and is recorded as openat(create), with no kind.
int OpenAt(const char* name, int folder, const char* path, int flags, mode_t mode)
{
    static const auto real = Real<int (*)(int, const char*, int, ...)>(name);
    std::optional<SystemCall> kind;
    const char* what = "openat";
    // O_TMPFILE contains the bit of O_DIRECTORY, so all its bits must be compared. Testing for any
    // of them would take the opening of a folder for a nameless file.
    if ((flags & O_TMPFILE) == O_TMPFILE) {
        kind = SystemCall::NamelessFile;
        what = "openat(nameless)";
    } else if ((flags & O_ACCMODE) != O_RDONLY && !(flags & (O_TRUNC | O_CREAT))) {
        kind = SystemCall::WriteOpen;
        what = "openat(write)";
    } else if (flags & O_CREAT) {
        what = "openat(create)";
    }
    return Pass(what, kind, [&] { return real(folder, path, flags, mode); });
}

}  // namespace

extern "C" {

// The program's own definition is found before the C library's when calls are bound, which is how
// the seam gets in between. The same holds for the functions below.
ssize_t write(int fd, const void* data, size_t size)
{
    static const auto real = Real<ssize_t (*)(int, const void*, size_t)>("write");
    // A direct write that fails here is not counted by index. One that is let through can still
    // fail as a plain Write below.
    if (DirectWriteFails(fd)) {
        return -1;
    }
    return Pass("write", SystemCall::Write, [&] { return real(fd, data, size); });
}

int fsync(int fd)
{
    static const auto real = Real<int (*)(int)>("fsync");
    return Pass("fsync", SystemCall::Fsync, [&] { return real(fd); });
}

// A flush of the whole file system counts as a flush.
int syncfs(int fd) noexcept
{
    static const auto real = Real<int (*)(int)>("syncfs");
    return Pass("syncfs", SystemCall::Fsync, [&] { return real(fd); });
}

int fallocate(int fd, int mode, off_t offset, off_t length) noexcept
{
    static const auto real = Real<int (*)(int, int, off_t, off_t)>("fallocate");
    return Pass("fallocate", SystemCall::Reserve, [&] { return real(fd, mode, offset, length); });
}

int fstat(int fd, struct stat* status) noexcept
{
    static const auto real = Real<int (*)(int, struct stat*)>("fstat");
    return Pass("fstat", SystemCall::Fstat, [&] {
        const int result = real(fd, status);
        // A failed call leaves nothing in status to change, so only a successful result gets the
        // count of 0.
        if (result == 0 && test_support::noLinkCounts) {
            status->st_nlink = 0;
        }
        return result;
    });
}

// NoLinkCounts does not reach this function or statx: both report the link count they get.
int fstatat(int folder, const char* name, struct stat* status, int flags) noexcept
{
    static const auto real = Real<int (*)(int, const char*, struct stat*, int)>("fstatat");
    return Pass("fstatat", Uncounted, [&] { return real(folder, name, status, flags); });
}

int statx(int folder, const char* name, int flags, unsigned mask, struct statx* status) noexcept
{
    static const auto real = Real<int (*)(int, const char*, int, unsigned, struct statx*)>("statx");
    return Pass("statx", Uncounted, [&] { return real(folder, name, flags, mask, status); });
}

int fstatfs(int fd, struct statfs* status) noexcept
{
    static const auto real = Real<int (*)(int, struct statfs*)>("fstatfs");
    return Pass("fstatfs", Uncounted, [&] { return real(fd, status); });
}

ssize_t readlinkat(int folder, const char* name, char* text, size_t size) noexcept
{
    static const auto real = Real<ssize_t (*)(int, const char*, char*, size_t)>("readlinkat");
    return Pass("readlinkat", Uncounted, [&] { return real(folder, name, text, size); });
}

int rename(const char* from, const char* to) noexcept
{
    static const auto real = Real<int (*)(const char*, const char*)>("rename");
    return Pass("rename", SystemCall::Rename, [&] { return real(from, to); });
}

int renameat(int fromFolder, const char* from, int toFolder, const char* to) noexcept
{
    static const auto real = Real<int (*)(int, const char*, int, const char*)>("renameat");
    return Pass("renameat", SystemCall::Rename,
                [&] { return real(fromFolder, from, toFolder, to); });
}

int renameat2(int fromFolder, const char* from, int toFolder, const char* to,
              unsigned flags) noexcept
{
    static const auto real =
        Real<int (*)(int, const char*, int, const char*, unsigned)>("renameat2");
    // Asked whatever the flags are, and before Rename. A call refused here is not counted by index
    // and does not use up a skip set for Rename.
    if (test_support::Fails(SystemCall::NoReplaceRename)) {
        return -1;
    }
    return Pass("renameat2", SystemCall::Rename,
                [&] { return real(fromFolder, from, toFolder, to, flags); });
}

int linkat(int fromFolder, const char* from, int toFolder, const char* to, int flags) noexcept
{
    static const auto real = Real<int (*)(int, const char*, int, const char*, int)>("linkat");
    // As in renameat2, the call's own kind is asked first and Rename after it, so either can make
    // it fail.
    if (test_support::Fails(SystemCall::Link)) {
        return -1;
    }
    return Pass("linkat", SystemCall::Rename,
                [&] { return real(fromFolder, from, toFolder, to, flags); });
}

int unlinkat(int folder, const char* name, int flags) noexcept
{
    static const auto real = Real<int (*)(int, const char*, int)>("unlinkat");
    return Pass("unlinkat", Uncounted, [&] { return real(folder, name, flags); });
}

int ftruncate(int fd, off_t size) noexcept
{
    static const auto real = Real<int (*)(int, off_t)>("ftruncate");
    return Pass("ftruncate", Uncounted, [&] { return real(fd, size); });
}

// Has no kind: a failure set for Write does not stop data copied this way, only a CallPlan does.
ssize_t sendfile(int to, int from, off_t* offset, size_t size) noexcept
{
    static const auto real = Real<ssize_t (*)(int, int, off_t*, size_t)>("sendfile");
    return Pass("sendfile", Uncounted, [&] { return real(to, from, offset, size); });
}

int fchmod(int fd, mode_t mode) noexcept
{
    static const auto real = Real<int (*)(int, mode_t)>("fchmod");
    return Pass("fchmod", SystemCall::SetMode, [&] { return real(fd, mode); });
}

int fchown(int fd, uid_t uid, gid_t gid) noexcept
{
    static const auto real = Real<int (*)(int, uid_t, gid_t)>("fchown");
    return Pass("fchown", SystemCall::SetOwner, [&] { return real(fd, uid, gid); });
}

ssize_t flistxattr(int fd, char* list, size_t size) noexcept
{
    static const auto real = Real<ssize_t (*)(int, char*, size_t)>("flistxattr");
    return Pass("flistxattr", SystemCall::ListAttributes, [&] { return real(fd, list, size); });
}

ssize_t fgetxattr(int fd, const char* name, void* value, size_t size) noexcept
{
    static const auto real = Real<ssize_t (*)(int, const char*, void*, size_t)>("fgetxattr");
    return Pass("fgetxattr", Uncounted, [&] { return real(fd, name, value, size); });
}

int fsetxattr(int fd, const char* name, const void* value, size_t size, int flags) noexcept
{
    static const auto real = Real<int (*)(int, const char*, const void*, size_t, int)>("fsetxattr");
    return Pass("fsetxattr", SystemCall::SetAttribute,
                [&] { return real(fd, name, value, size, flags); });
}

int fremovexattr(int fd, const char* name) noexcept
{
    static const auto real = Real<int (*)(int, const char*)>("fremovexattr");
    return Pass("fremovexattr", Uncounted, [&] { return real(fd, name); });
}

int close(int fd)
{
    static const auto real = Real<int (*)(int)>("close");
    // Linux releases the descriptor whatever close reports.
    if (test_support::Fails(SystemCall::Close)) {
        // The real close still runs, so the descriptor is not leaked by the pretended failure. It
        // may change errno, so the error to report is kept aside and put back.
        const int error = errno;
        real(fd);
        errno = error;
        return -1;
    }
    return Pass("close", Uncounted, [&] { return real(fd); });
}

// Variadic in the C library; the argument, when there is one, is passed on
// as it came, an int or a pointer in the same register.
int ioctl(int fd, unsigned long request, ...) noexcept
{
    static const auto real = Real<int (*)(int, unsigned long, ...)>("ioctl");
    va_list arguments;
    va_start(arguments, request);
    void* argument = va_arg(arguments, void*);
    va_end(arguments);
    // FileFlags covers each request, whatever its number.
    return Pass("ioctl", SystemCall::FileFlags, [&] { return real(fd, request, argument); });
}

int fcntl(int fd, int command, ...)
{
    va_list arguments;
    va_start(arguments, command);
    // F_SETFL takes an int and a lock command a pointer. The command is not looked at here, so the
    // argument is read at a pointer's width and handed on unchanged.
    void* argument = va_arg(arguments, void*);
    va_end(arguments);
    return Fcntl("fcntl", fd, command, argument);
}

// With 64-bit file offsets chosen, the C library's headers turn fcntl into a call of this name.
// Both must be defined, or such calls would bypass the seam.
int fcntl64(int fd, int command, ...)
{
    va_list arguments;
    va_start(arguments, command);
    void* argument = va_arg(arguments, void*);
    va_end(arguments);
    return Fcntl("fcntl64", fd, command, argument);
}

int openat(int folder, const char* path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    // The caller passes a mode only when a file may be created, so it is read only then and is 0
    // otherwise. It is read as unsigned, the type in which a mode_t arrives through the variable
    // arguments.
    const mode_t mode = (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE
                            ? static_cast<mode_t>(va_arg(arguments, unsigned))
                            : 0;
    va_end(arguments);
    return OpenAt("openat", folder, path, flags, mode);
}

// The name that openat calls get with 64-bit file offsets. It shares OpenAt, so both are sorted
// and recorded alike.
int openat64(int folder, const char* path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE
                            ? static_cast<mode_t>(va_arg(arguments, unsigned))
                            : 0;
    va_end(arguments);
    return OpenAt("openat64", folder, path, flags, mode);
}
}
