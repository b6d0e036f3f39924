// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "LinuxFinding.h"

#include "LinuxCalls.h"

#include <cerrno>
#include <deque>
#include <fstream>
#include <string_view>
#include <utility>

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace core::os {
namespace {

constexpr int MaxLinks = 40;  // as many as the system follows in one path

bool IsShared(const struct stat& folder)
{
    return (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
}

// The status of the folder the walk stands in; none: the current folder.
struct stat FolderStatus(const FileHandle& folder)
{
    if (folder.IsOpen()) {
        return StatusOf(folder);
    }
    struct stat status{};
    if (::stat(".", &status) != 0) {
        ThrowOpenError(errno);
    }
    return status;
}

int At(const FileHandle& folder)
{
    return folder.IsOpen() ? Descriptor(folder) : AT_FDCWD;
}

// fs.protected_symlinks' rule: in a sticky folder that everyone may
// write, only our own links and the folder owner's.
bool MayFollow(const FileHandle& folder, const struct stat& link)
{
    const struct stat status = FolderStatus(folder);
    return !IsShared(status) || link.st_uid == ::geteuid() || link.st_uid == status.st_uid;
}

std::string ReadLink(const FileHandle& folder, const std::string& name)
{
    std::string text(256, '\0');
    for (;;) {
        const ssize_t length = ::readlinkat(At(folder), name.c_str(), text.data(), text.size());
        if (length < 0) {
            ThrowOpenError(errno);
        }
        if (static_cast<std::size_t>(length) < text.size()) {
            text.resize(static_cast<std::size_t>(length));
            return text;
        }
        text.resize(text.size() * 2);
    }
}

// A link of /proc/PID/fd to a removed file reads "NAME (deleted)": no
// name to save under, not a file of that name to make.
bool IsLinkToRemovedFile(const FileHandle& folder, const std::string& text)
{
    constexpr std::string_view Deleted = " (deleted)";
    struct statfs system{};
    return text.ends_with(Deleted) && ::fstatfs(At(folder), &system) == 0 &&
           system.f_type == PROC_SUPER_MAGIC;
}

// Adds the parts of text before those still to walk; a name ending in a
// slash is a folder's.
void PutFirst(std::deque<std::string>& parts, const std::string& text)
{
    std::deque<std::string> first;
    std::size_t at = 0;
    while (at <= text.size()) {
        const std::size_t slash = std::min(text.find('/', at), text.size());
        std::string part = text.substr(at, slash - at);
        if (!part.empty() && part != ".") {
            first.push_back(std::move(part));
        }
        at = slash + 1;
    }
    if (text.ends_with('/') && parts.empty()) {
        first.push_back(".");
    }
    parts.insert(parts.begin(), first.begin(), first.end());
}

// A folder part, opened without following a link: one swapped in since
// it was looked at fails (ELOOP, ENOTDIR) instead of being followed.
FileHandle OpenFolderPart(const FileHandle& folder, const std::string& name)
{
    const int fd = TryOpenAt(At(folder), name, O_PATH | O_DIRECTORY | O_NOFOLLOW);
    if (fd < 0) {
        ThrowOpenError(errno);
    }
    return FileHandle(fd);
}

// The folder the list file is in, readable and flushable where we may
// read it, else one that only names it (0300), whose new name is then
// put on the disk through its file system (SyncFolder, 3).
FileHandle OpenListFolder(FileHandle folder)
{
    const int fd = TryOpenAt(At(folder), ".", O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        return FileHandle(fd);
    }
    if (errno != EACCES) {
        ThrowOpenError(errno);
    }
    return folder.IsOpen() ? std::move(folder) : OpenFolderPart(folder, ".");
}

}  // namespace

Place FindFile(const std::string& path)
{
    if (path.empty()) {
        ThrowOpenError(ENOENT);
    }
    FileHandle folder;  // none: the current folder
    std::deque<std::string> parts;
    PutFirst(parts, path);
    if (path.front() == '/') {
        folder = OpenFolderPart(folder, "/");
    }
    if (parts.empty()) {
        parts.push_back(".");
    }
    for (int links = 0;;) {
        const std::string part = std::move(parts.front());
        parts.pop_front();
        struct stat status{};
        if (::fstatat(At(folder), part.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno != ENOENT || !parts.empty()) {
                ThrowOpenError(errno);
            }
            return {OpenListFolder(std::move(folder)), part};
        }
        if (S_ISLNK(status.st_mode)) {
            if (++links > MaxLinks) {
                ThrowOpenError(ELOOP);
            }
            if (!MayFollow(folder, status)) {
                ThrowOpenError(EACCES);
            }
            const std::string text = ReadLink(folder, part);
            if (text.empty() || IsLinkToRemovedFile(folder, text)) {
                ThrowOpenError(ENOENT);
            }
            PutFirst(parts, text);
            if (text.front() == '/') {
                folder = OpenFolderPart(FileHandle(), "/");
            }
            if (parts.empty()) {
                parts.push_back(".");
            }
            continue;
        }
        if (parts.empty()) {
            return {OpenListFolder(std::move(folder)), part};
        }
        folder = OpenFolderPart(folder, part);
    }
}

bool LosesRenamedFiles(const FileHandle& folder)
{
    struct statfs system{};
    if (::fstatfs(Descriptor(folder), &system) != 0 || system.f_type != FUSE_SUPER_MAGIC) {
        return false;
    }
    // A FUSE driver is known by the type its mount shows, never by a path.
    const struct stat status = StatusOf(folder);
    const std::string device = ' ' + std::to_string(major(status.st_dev)) + ':' +
                               std::to_string(minor(status.st_dev)) + ' ';
    std::ifstream mounts("/proc/self/mountinfo");
    std::string line;
    while (std::getline(mounts, line)) {
        const std::size_t fields = line.find(" - ");
        if (fields != std::string::npos && line.find(device) < fields) {
            return line.compare(fields + 3, 18, "fuse.archivemount ") == 0;
        }
    }
    return false;
}

void RefuseOthersFileInSharedFolder(const FileHandle& folder, const struct stat& file)
{
    if (file.st_uid == ::geteuid()) {
        return;
    }
    const struct stat status = StatusOf(folder);
    if (IsShared(status) && file.st_uid != status.st_uid) {
        ThrowOpenError(EACCES);
    }
}

NameNow LookUpName(const FileHandle& folder, const std::string& name, const struct stat& file)
{
    struct statx status{};
    if (::statx(Descriptor(folder), name.c_str(), AT_SYMLINK_NOFOLLOW, STATX_TYPE | STATX_INO,
                &status) != 0) {
        if (errno != ENOENT) {
            ThrowTransferError(errno);
        }
        return {};
    }
    return {true,
            makedev(status.stx_dev_major, status.stx_dev_minor) == file.st_dev &&
                status.stx_ino == file.st_ino,
            (status.stx_attributes_mask & status.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0};
}

void RefuseUnwritable(int folder, const std::string& name)
{
    if (::faccessat(folder, name.c_str(), W_OK, AT_EACCESS | AT_SYMLINK_NOFOLLOW) != 0 &&
        (errno == EACCES || errno == EPERM || errno == EROFS || errno == ETXTBSY)) {
        ThrowOpenError(errno);
    }
}

}  // namespace core::os
