// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The Linux file layer's system calls, each with its retries and the
// Windows-style code of its failures; shared by OsFileLinux.cpp,
// LinuxFinding.cpp and LinuxAttributes.cpp.
//
// One convention for the whole save: a step that the caller may fall
// back from returns 0 or the errno of the refusal; a question returns
// bool and never sets errno for the caller; every other failure is
// thrown with its code (TransferCode, OpenCode).
#include "OsFile.h"

#include <string>

#include <sys/stat.h>

namespace core::os {

// The code of an errno met while moving data: a disk problem, never a
// refusal.
int TransferCode(int error);
// The code of an errno met while opening a file.
int OpenCode(int error);
[[noreturn]] void ThrowOpenError(int error);
[[noreturn]] void ThrowTransferError(int error);

inline int Descriptor(const FileHandle& file)
{
    return static_cast<int>(file.Get());
}

// The open file's entry in /proc, which leads to that very file whatever
// its name leads to now.
inline std::string SelfPath(const FileHandle& file)
{
    return "/proc/self/fd/" + std::to_string(Descriptor(file));
}

// openat without waiting for a pipe's other end, again after a signal;
// -1 with errno set where it fails.
int TryOpenAt(int folder, const std::string& name, int flags, mode_t mode = 0666);

struct stat StatusOf(const FileHandle& file);

// Turns one of the descriptor's status flags (O_NONBLOCK, O_DIRECT) on or
// off; 0, or the errno where the system refuses.
int SetStatusFlag(const FileHandle& file, int flag, bool on);
void ClearNonBlocking(const FileHandle& file);

// Takes the share-mode lock (F_RDLCK, F_WRLCK) for the whole file; 32
// where another holds it. A file system without locks can't enforce
// sharing; the file is used unlocked then.
void LockOrThrow(const FileHandle& file, short type);
// A writer's share-mode lock on a file open for reading only, which can
// hold only a reader's: that keeps writers out, and anyone else's lock,
// a reader's too, gives 32 as it would to a writer.
void LockAsWriterOrThrow(const FileHandle& file);
// The same, false where another holds the lock or it fails.
bool TryLock(int fd, short type);

void SyncOrThrow(const FileHandle& file);
// Some file systems tell of a lost write only when the file is closed,
// after its writes and flush succeeded (rclone's streaming mode fails
// the upload there; NFS may too). Closes a copy of the descriptor, which
// asks them, and throws what they tell; the file stays open and locked.
void FlushOnClose(const FileHandle& file);
// Puts a folder's names on the disk: the folder flushed, or, where it can
// only be named (0300), its whole file system through fileInIt; then asks
// fileInIt whether its file system still stands. Throws where any fails.
void SyncFolder(const FileHandle& folder, const FileHandle& fileInIt);

}  // namespace core::os
