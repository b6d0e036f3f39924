// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What a list file has beyond its bytes on Linux (owner, mode, ACLs and
// extended attributes, file flags such as +A and +d), read from the old
// file before anything new is made and given to the new file before its
// first byte.
#include "OsFile.h"

#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>

namespace core::os {

struct Attributes {
    struct stat status{};
    // Names and values, ACLs among them.
    std::vector<std::pair<std::string, std::string>> extended;
    int flags = 0;  // those of FlagsWeCopy only
    // Whether the file system serves extended attributes and file flags at
    // all; where it doesn't, the new file is not asked for them either (a
    // FUSE bridge that fails the call can fail the file's writes after it).
    bool extendedServed = true;
    bool flagsServed = true;
};

// Reads the old file's attributes beside its status, which the caller
// has set; 0, or the errno where the file system can't tell them (an I/O
// error of a FUSE bridge), so that a new file would lose what the old one
// has.
int ReadAttributes(const FileHandle& old, Attributes& attributes);

// Gives the new file exactly what old lists, setting only what differs,
// the mode last: the file stays private (0600) until its owner and ACL
// are in place. Returns 0, or the errno of the first thing that the file
// system or our rights refuse (EPERM, EACCES, ENOSYS, EOPNOTSUPP); other
// failures are thrown.
int GiveAttributes(const FileHandle& file, const Attributes& old);

}  // namespace core::os
