#pragma once

// Makes calls of one system function fail, for the failures that a disk
// gives only by bad luck (an I/O error in the flush, a failed fstat). The
// test program defines these functions itself, and they call the C
// library's own unless a FailingSystemCall is in scope. Linux only.
namespace test_support {

// DirectWrite: a write to a descriptor opened for direct I/O (O_DIRECT).
enum class SystemCall { Write, DirectWrite, Fsync, Fstat, Rename };

class FailingSystemCall {
public:
    // The call fails with error from its (skip + 1)-th use on.
    FailingSystemCall(SystemCall call, int error, int skip = 0);
    ~FailingSystemCall();
    FailingSystemCall(const FailingSystemCall&) = delete;
    FailingSystemCall& operator=(const FailingSystemCall&) = delete;
};

}  // namespace test_support
