// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "LinuxNewFile.h"

#include "InOutError.h"
#include "LinuxCalls.h"
#include "LinuxFinding.h"
#include "TemporaryNames.h"

#include <cerrno>
#include <memory>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace core::os {
namespace {

// The folder takes no new file, while the list file itself may still be
// written (a full disk is no such case: it would fail the write too).
bool FolderRefuses(int error)
{
    switch (error) {
    case EACCES:
    case EPERM:
    case ENAMETOOLONG:
    case EROFS: return true;
    default: return false;
    }
}

bool IsFull(int error)
{
    return error == ENOSPC || error == EDQUOT;
}

// A nameless file is given its name through /proc, or by a process that
// may open files by handle alone.
bool CanNameLater()
{
    static const bool can = ::access("/proc/self/fd", X_OK) == 0;
    return can;
}

}  // namespace

NewFile MakeNewFile(const FileHandle& folder, const std::string& name, mode_t mode,
                    TemporaryName& ownName)
{
    if (CanNameLater()) {
        const int fd = TryOpenAt(Descriptor(folder), ".", O_TMPFILE | O_RDWR, mode);
        if (fd >= 0) {
            // Locked from the start: once it gets its marked name before
            // the rename, another save's sweep must not take it for a
            // leftover (2).
            FileHandle file(fd);
            LockOrThrow(file, F_WRLCK);
            return {std::move(file), 0};
        }
        if (FolderRefuses(errno)) {
            return {{}, errno};
        }
        if (IsFull(errno)) {
            ThrowTransferError(errno);
        }
        // Else the file system has no nameless files (EOPNOTSUPP, EISDIR):
        // a named one with the marker, which a later save may remove
        // after a kill (2).
    }
    NewFile made;
    const auto create = [&](const std::string& candidate) {
        const int fd =
            TryOpenAt(Descriptor(folder), candidate, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW, mode);
        if (fd >= 0) {
            // Another save may have taken it for a leftover before our
            // lock: then it is gone, and the next name is tried.
            FileHandle file(fd);
            ownName.Set(candidate, Descriptor(folder));
            LockOrThrow(file, F_WRLCK);
            if (!LookUpName(folder, candidate, StatusOf(file)).leadsToFile) {
                ownName.Release();  // no longer ours to remove
                return Attempt::NameTaken;
            }
            made.file = std::move(file);
            return Attempt::Made;
        }
        if (FolderRefuses(errno)) {
            made.refusal = errno;
            return Attempt::FolderRefuses;
        }
        if (errno != EEXIST) {
            ThrowOpenError(errno);
        }
        return Attempt::NameTaken;
    };
    MakeTemporaryName({}, name, create, EEXIST);
    return made;
}

int LinkNameless(const FileHandle& file, const FileHandle& folder, const std::string& name)
{
    const std::string self = SelfPath(file);
    if (::linkat(AT_FDCWD, self.c_str(), Descriptor(folder), name.c_str(), AT_SYMLINK_FOLLOW) ==
        0) {
        return 0;
    }
    if (errno == EEXIST) {
        return errno;
    }
    return ::linkat(Descriptor(file), "", Descriptor(folder), name.c_str(), AT_EMPTY_PATH) == 0
               ? 0
               : errno;
}

void NameNameless(const FileHandle& file, const FileHandle& folder, const std::string& name,
                  TemporaryName& ownName)
{
    const auto link = [&](const std::string& candidate) {
        const int error = LinkNameless(file, folder, candidate);
        if (error != 0 && error != EEXIST) {
            ThrowTransferError(error);
        }
        return error == 0 ? Attempt::Made : Attempt::NameTaken;
    };
    ownName.Set(MakeTemporaryName({}, name, link, EEXIST).value(), Descriptor(folder));
}

void RemoveLeftovers(const FileHandle& folder, const std::string& name)
{
    const int fd = ::openat(Descriptor(folder), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return;
    }
    struct CloseFolder {
        void operator()(DIR* entries) const { ::closedir(entries); }
    };
    const std::unique_ptr<DIR, CloseFolder> entries(::fdopendir(fd));
    if (!entries) {
        ::close(fd);
        return;
    }
    while (const dirent* entry = ::readdir(entries.get())) {
        const std::string candidate = entry->d_name;
        struct stat status{};
        // Ours and of one name before it is opened at all: another
        // user's file, or one with other names, is none of our business.
        if (!IsTemporaryNameFor(name, candidate) ||
            ::fstatat(Descriptor(folder), candidate.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(status.st_mode) || status.st_uid != ::geteuid() || status.st_nlink != 1) {
            continue;
        }
        const int leftover = TryOpenAt(Descriptor(folder), candidate, O_WRONLY | O_NOFOLLOW);
        if (leftover < 0) {
            continue;
        }
        const FileHandle file(leftover);
        struct stat opened{};
        try {
            if (::fstat(leftover, &opened) == 0 && opened.st_ino == status.st_ino &&
                opened.st_dev == status.st_dev && opened.st_nlink == 1 &&
                TryLock(leftover, F_WRLCK) && LookUpName(folder, candidate, opened).leadsToFile) {
                ::unlinkat(Descriptor(folder), candidate.c_str(), 0);
            }
        } catch (const EInOutError&) {
        }
    }
}

}  // namespace core::os
