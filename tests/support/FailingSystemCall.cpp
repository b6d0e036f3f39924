#include "FailingSystemCall.h"

#include <cerrno>
#include <cstdio>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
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

bool Fails(SystemCall call)
{
    if (!failure.armed || failure.call != call)
        return false;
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

}  // namespace test_support

using test_support::DirectWriteFails;
using test_support::Fails;
using test_support::Real;
using test_support::SystemCall;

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
}
