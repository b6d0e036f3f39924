// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>

// Makes calls of one system function fail, for the failures that a disk
// gives only by bad luck (an I/O error in the flush, a failed fstat), or
// runs something just before them, as another process would act at that
// moment. The test program defines these functions itself, and they call
// the C library's own unless a FailingSystemCall or BeforeSystemCall is
// in scope. Linux only.
namespace test_support {

// DirectWrite: a write to a descriptor opened for direct I/O (O_DIRECT).
// Lock: taking an open-file-description lock. Rename: rename or renameat.
// NamelessFile: an open with O_TMPFILE. SetAttribute: fsetxattr.
enum class SystemCall {
    Write,
    DirectWrite,
    Fsync,
    Fstat,
    Rename,
    Lock,
    NamelessFile,
    SetAttribute
};

class FailingSystemCall {
public:
    // The call fails with error from its (skip + 1)-th use on.
    FailingSystemCall(SystemCall call, int error, int skip = 0);
    ~FailingSystemCall();
    FailingSystemCall(const FailingSystemCall&) = delete;
    FailingSystemCall& operator=(const FailingSystemCall&) = delete;
};

// Runs action before every use of the call while in scope; the calls
// that action makes itself run as usual.
class BeforeSystemCall {
public:
    BeforeSystemCall(SystemCall call, std::function<void()> action);
    ~BeforeSystemCall();
    BeforeSystemCall(const BeforeSystemCall&) = delete;
    BeforeSystemCall& operator=(const BeforeSystemCall&) = delete;
};

}  // namespace test_support
