// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>
#include <string>
#include <vector>

// Makes calls of one system function fail, for the failures that a disk
// gives only by bad luck (an I/O error in the flush, a failed fstat), or
// runs something just before them, as another process would act at that
// moment. The test program defines these functions itself, and they call
// the C library's own unless a FailingSystemCall or BeforeSystemCall is
// in scope. Linux only.
namespace test_support {

// DirectWrite: a write to a descriptor opened for direct I/O (O_DIRECT).
// Lock: taking an open-file-description lock. Rename: any call that
// gives a file a name (rename, renameat, renameat2, linkat). NamelessFile:
// an open with O_TMPFILE. SetAttribute: fsetxattr. WriteOpen: an open of
// an existing file for writing without O_TRUNC. SetMode: fchmod.
// SetOwner: fchown. ListAttributes: flistxattr. Fsync: fsync, and syncfs
// too. Reserve: fallocate.
enum class SystemCall {
    Write,
    DirectWrite,
    Fsync,
    Fstat,
    Rename,
    Lock,
    NamelessFile,
    SetAttribute,
    WriteOpen,
    SetMode,
    SetOwner,
    ListAttributes,
    // Besides Rename, which they count as too: renameat2 and linkat alone.
    NoReplaceRename,
    Link,
    Close,
    Reserve,
    FileFlags  // ioctl
};

class FailingSystemCall {
public:
    // The call fails with error from its (skip + 1)-th use on.
    FailingSystemCall(SystemCall call, int error, int skip = 0);
    ~FailingSystemCall();
    FailingSystemCall(const FailingSystemCall&) = delete;
    FailingSystemCall& operator=(const FailingSystemCall&) = delete;

private:
    SystemCall call_;  // several calls may fail at once, each its own way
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

// While in scope, fstat reports a link count of 0 for every file, as a
// file system that counts no links does (archivemount).
class NoLinkCounts {
public:
    NoLinkCounts();
    ~NoLinkCounts();
    NoLinkCounts(const NoLinkCounts&) = delete;
    NoLinkCounts& operator=(const NoLinkCounts&) = delete;
};

// Every file call that passes the seam, counted from 0 while one of
// these is in scope: the table of what a save asks of the system is
// found by running it. At the call of index at it makes the call fail
// once with error (if not 0), runs action before it (if any; the calls
// of action are not counted), or ends the process with _exit(status)
// right after it (if status >= 0).
struct CallPlan {
    int at = -1;
    int error = 0;
    std::function<void()> action;
    int exitStatus = -1;
};

class CallAtIndex {
public:
    explicit CallAtIndex(CallPlan plan = {});
    ~CallAtIndex();
    CallAtIndex(const CallAtIndex&) = delete;
    CallAtIndex& operator=(const CallAtIndex&) = delete;

    // The names of the calls seen so far, in order.
    const std::vector<std::string>& Calls() const;
};

}  // namespace test_support
