// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "LinuxAttributes.h"

#include "LinuxCalls.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace core::os {
namespace {

// The file flags a file's owner may set that a new file would otherwise
// lose (chattr +A +d +S +c +m +C); the others (+i, +a) leave no file to
// replace.
constexpr int FlagsWeCopy =
    FS_NOATIME_FL | FS_NODUMP_FL | FS_SYNC_FL | FS_COMPR_FL | FS_NOCOMP_FL | FS_NOCOW_FL;

bool IsRefusal(int error)
{
    switch (error) {
    case EPERM:
    case EACCES:
    case ENOSYS:
    case EOPNOTSUPP:
    case ENOTTY:
    case EINVAL: return true;
    default: return false;
    }
}

// The file system keeps no such thing.
bool HasNone(int error)
{
    return error == EOPNOTSUPP || error == ENOSYS || error == ENOTTY || error == EINVAL;
}

// The names of a file's extended attributes; 0, or the errno where they
// can't be read. A file system without them has none.
int AttributeNames(const FileHandle& file, std::vector<std::string>& names)
{
    names.clear();
    std::string list;
    for (;;) {
        const ssize_t size = ::flistxattr(Descriptor(file), nullptr, 0);
        if (size < 0) {
            return HasNone(errno) ? 0 : errno;
        }
        list.resize(static_cast<std::size_t>(size));
        const ssize_t got = ::flistxattr(Descriptor(file), list.data(), list.size());
        if (got >= 0) {
            list.resize(static_cast<std::size_t>(got));
            break;
        }
        if (errno != ERANGE) {
            return errno;
        }
    }
    for (std::size_t at = 0; at < list.size(); at += names.back().size() + 1) {
        names.emplace_back(list.c_str() + at);
    }
    return 0;
}

// The value of one attribute; errno where it can't be read.
int AttributeValue(const FileHandle& file, const std::string& name, std::string& value)
{
    for (;;) {
        const ssize_t size = ::fgetxattr(Descriptor(file), name.c_str(), nullptr, 0);
        if (size < 0) {
            return errno;
        }
        value.resize(static_cast<std::size_t>(size));
        const ssize_t got = ::fgetxattr(Descriptor(file), name.c_str(), value.data(), value.size());
        if (got >= 0) {
            value.resize(static_cast<std::size_t>(got));
            return 0;
        }
        if (errno != ERANGE) {
            return errno;
        }
    }
}

// The file's flags, none where its file system has none, which served
// tells; 0, or the errno where they can't be read.
int ReadFlags(const FileHandle& file, int& flags, bool& served)
{
    flags = 0;
    served = ::ioctl(Descriptor(file), FS_IOC_GETFLAGS, &flags) == 0;
    return served || HasNone(errno) ? 0 : errno;
}

// Throws what is no refusal; returns the refusal.
int Refused(int error)
{
    if (!IsRefusal(error)) {
        ThrowTransferError(error);
    }
    return error;
}

// A bridge that fails every attribute call with EIO (rclone) serves none,
// not even an ACL: the kernel reads a file's ACL through the same call, so
// the mode alone says who may open the old file, and the new file gets it
// (4). Other attributes such a file might have are not listed, so lost.
bool ServesNoAttributes(const FileHandle& file)
{
    return ::fgetxattr(Descriptor(file), "system.posix_acl_access", nullptr, 0) < 0 &&
           (errno == EIO || errno == ENODATA || HasNone(errno));
}

// An access ACL as stored (a 4-byte header, then 8-byte entries: tag,
// permissions, id) with nothing allowed to anyone but the owner.
std::string OwnerOnly(std::string acl)
{
    constexpr std::uint16_t Owner = 0x01;  // ACL_USER_OBJ
    constexpr std::size_t Header = 4, Entry = 8;
    for (std::size_t at = Header; at + Entry <= acl.size(); at += Entry) {
        std::uint16_t tag = 0;
        std::memcpy(&tag, acl.data() + at, sizeof tag);
        if (tag != Owner) {
            acl[at + 2] = acl[at + 3] = '\0';
        }
    }
    return acl;
}

int GiveExtended(const FileHandle& file, const Attributes& old)
{
    if (!old.extendedServed) {
        return 0;
    }
    std::vector<std::string> present;
    if (const int error = AttributeNames(file, present)) {
        return Refused(error);
    }
    // Those it got from the folder (a default ACL) go.
    for (const std::string& name : present) {
        const auto wanted =
            std::find_if(old.extended.begin(), old.extended.end(),
                         [&](const auto& attribute) { return attribute.first == name; });
        if (wanted == old.extended.end() && ::fremovexattr(Descriptor(file), name.c_str()) != 0) {
            return Refused(errno);
        }
    }
    std::string value;
    for (const auto& [name, wanted] : old.extended) {
        // What is already there (a security label) needs no right to set.
        if (std::find(present.begin(), present.end(), name) != present.end() &&
            AttributeValue(file, name, value) == 0 && value == wanted) {
            continue;
        }
        // Some file systems (tmpfs) take the ACL's mode before they
        // hold the ACL itself, so that for a moment the mode alone lets in
        // whom the ACL shuts out (4): it goes in first with only the owner
        // let in, whose mode the new file already has.
        if (name == "system.posix_acl_access") {
            const std::string first = OwnerOnly(wanted);
            if (::fsetxattr(Descriptor(file), name.c_str(), first.data(), first.size(), 0) != 0) {
                return Refused(errno);
            }
        }
        if (::fsetxattr(Descriptor(file), name.c_str(), wanted.data(), wanted.size(), 0) != 0) {
            return Refused(errno);
        }
    }
    return 0;
}

int GiveFlags(const FileHandle& file, const Attributes& old)
{
    if (!old.flagsServed) {
        return 0;
    }
    int flags = 0;
    bool served = true;
    if (const int error = ReadFlags(file, flags, served)) {
        ThrowTransferError(error);
    }
    if ((flags & FlagsWeCopy) == old.flags) {
        return 0;
    }
    flags = (flags & ~FlagsWeCopy) | old.flags;
    return ::ioctl(Descriptor(file), FS_IOC_SETFLAGS, &flags) == 0 ? 0 : Refused(errno);
}

}  // namespace

int ReadAttributes(const FileHandle& old, Attributes& attributes)
{
    attributes.extended.clear();
    std::vector<std::string> names;
    if (const int error = AttributeNames(old, names)) {
        if (error != EIO || !ServesNoAttributes(old)) {
            return error;
        }
        attributes.extendedServed = false;
    }
    if (const int error = ReadFlags(old, attributes.flags, attributes.flagsServed)) {
        return error;
    }
    attributes.flags &= FlagsWeCopy;
    std::string value;
    for (std::string& name : names) {
        const int error = AttributeValue(old, name, value);
        if (error == ENODATA) {
            continue;  // gone since it was listed
        }
        if (error != 0) {
            return error;
        }
        attributes.extended.emplace_back(std::move(name), value);
    }
    return 0;
}

int GiveAttributes(const FileHandle& file, const Attributes& old)
{
    struct stat status = StatusOf(file);
    const struct stat& wanted = old.status;
    if (status.st_uid != wanted.st_uid || status.st_gid != wanted.st_gid) {
        if (::fchown(Descriptor(file), wanted.st_uid, wanted.st_gid) != 0) {
            return Refused(errno);
        }
        status = StatusOf(file);  // the set-id bits are cleared
    }
    if (const int refused = GiveExtended(file, old)) {
        return refused;
    }
    if (!old.extended.empty()) {
        status = StatusOf(file);  // an ACL sets the group's bits
    }
    if (const int refused = GiveFlags(file, old)) {
        return refused;
    }
    if ((status.st_mode & 07777) != (wanted.st_mode & 07777) &&
        ::fchmod(Descriptor(file), wanted.st_mode & 07777) != 0) {
        return Refused(errno);
    }
    return 0;
}

}  // namespace core::os
