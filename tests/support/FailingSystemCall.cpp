// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "FailingSystemCall.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <utility>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace test_support {
namespace {

struct Failure {
    bool armed = false;
    SystemCall call{};
    int error = 0;
    int skip = 0;
};

Failure failure;

struct Action {
    SystemCall call{};
    std::function<void()> run;
    bool running = false;
};

Action action;

bool Fails(SystemCall call)
{
    if (action.run && action.call == call && !action.running) {
        action.running = true;
        action.run();
        action.running = false;
    }
    if (!failure.armed || failure.call != call || action.running) {
        return false;
    }
    if (failure.skip > 0) {
        --failure.skip;
        return false;
    }
    errno = failure.error;
    return true;
}

// The descriptor is asked only while armed: every write passes here.
bool DirectWriteFails(int fd)
{
    return failure.armed && failure.call == SystemCall::DirectWrite &&
           (fcntl(fd, F_GETFL) & O_DIRECT) != 0 && Fails(SystemCall::DirectWrite);
}

// The C library's own function of that name.
template <class Function>
Function Real(const char* name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

FailingSystemCall::FailingSystemCall(SystemCall call, int error, int skip)
{
    failure = {true, call, error, skip};
}

FailingSystemCall::~FailingSystemCall()
{
    failure = {};
}

BeforeSystemCall::BeforeSystemCall(SystemCall call, std::function<void()> run)
{
    action = {call, std::move(run), false};
}

BeforeSystemCall::~BeforeSystemCall()
{
    action = {};
}

}  // namespace test_support

using test_support::DirectWriteFails;
using test_support::Fails;
using test_support::Real;
using test_support::SystemCall;

namespace {

int Fcntl(const char* name, int fd, int command, void* argument)
{
    static const auto real = Real<int (*)(int, int, ...)>(name);
    if ((command == F_OFD_SETLK || command == F_SETLK) && Fails(SystemCall::Lock)) {
        return -1;
    }
    return real(fd, command, argument);
}

int OpenAt(const char* name, int folder, const char* path, int flags, mode_t mode)
{
    static const auto real = Real<int (*)(int, const char*, int, ...)>(name);
    if ((flags & O_TMPFILE) == O_TMPFILE && Fails(SystemCall::NamelessFile)) {
        return -1;
    }
    return real(folder, path, flags, mode);
}

}  // namespace

extern "C" {

ssize_t write(int fd, const void* data, size_t size)
{
    static const auto real = Real<ssize_t (*)(int, const void*, size_t)>("write");
    return DirectWriteFails(fd) || Fails(SystemCall::Write) ? -1 : real(fd, data, size);
}

int fsync(int fd)
{
    static const auto real = Real<int (*)(int)>("fsync");
    return Fails(SystemCall::Fsync) ? -1 : real(fd);
}

int fstat(int fd, struct stat* status) noexcept
{
    static const auto real = Real<int (*)(int, struct stat*)>("fstat");
    return Fails(SystemCall::Fstat) ? -1 : real(fd, status);
}

int rename(const char* from, const char* to) noexcept
{
    static const auto real = Real<int (*)(const char*, const char*)>("rename");
    return Fails(SystemCall::Rename) ? -1 : real(from, to);
}

int renameat(int fromFolder, const char* from, int toFolder, const char* to) noexcept
{
    static const auto real = Real<int (*)(int, const char*, int, const char*)>("renameat");
    return Fails(SystemCall::Rename) ? -1 : real(fromFolder, from, toFolder, to);
}

int fsetxattr(int fd, const char* name, const void* value, size_t size, int flags) noexcept
{
    static const auto real = Real<int (*)(int, const char*, const void*, size_t, int)>("fsetxattr");
    return Fails(SystemCall::SetAttribute) ? -1 : real(fd, name, value, size, flags);
}

// Variadic in the C library; the argument, when there is one, is passed on
// as it came, an int or a pointer in the same register.
int fcntl(int fd, int command, ...)
{
    va_list arguments;
    va_start(arguments, command);
    void* argument = va_arg(arguments, void*);
    va_end(arguments);
    return Fcntl("fcntl", fd, command, argument);
}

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
    const mode_t mode = (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE
                            ? static_cast<mode_t>(va_arg(arguments, unsigned))
                            : 0;
    va_end(arguments);
    return OpenAt("openat", folder, path, flags, mode);
}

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
