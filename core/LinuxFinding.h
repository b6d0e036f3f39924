// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Finding a file on Linux, the source and the list files alike: its name
// walked part by part from open folders, every link followed by hand
// under the system's rules for shared sticky folders, whatever the
// sysctls say (docs/saving.md, invariant 5).
#include "OsFile.h"

#include <string>

#include <sys/stat.h>

namespace core::os {

// Where a name leads: a folder, held open, and a name in it that is no
// link (or no file yet).
struct Place {
    FileHandle folder;
    std::string name;
};

// Walks path one part at a time, each part looked at and opened without
// following links, each link's text walked the same way: a link is
// followed only as fs.protected_symlinks would (never another user's
// link in a sticky folder that everyone may write), in its folder parts
// too. Throws the open's code where the walk fails. The folder is open
// for reading where we may read it, else it only names the folder.
Place FindFile(const std::string& path);

// Whether the folder's file system writes a file renamed in it back under
// the name it was made with (archivemount 0.8.7, Debian 12's): a file
// saved by rename would never reach the archive there.
bool LosesRenamedFiles(const FileHandle& folder);

// Refuses (5) an existing file of another user in a sticky folder that
// everyone may write, unless the folder's owner owns it, as
// fs.protected_regular refuses such a file to an open that may create.
void RefuseOthersFileInSharedFolder(const FileHandle& folder, const struct stat& file);

// Refuses (5) a file that the user may not write, as a write open would:
// read-only or immutable, or on a read-only file system. A file system
// that can't tell leaves it to the rename.
void RefuseUnwritable(int folder, const std::string& name);

// Where the name in the folder leads now.
struct NameNow {
    bool taken = false;         // to anything at all
    bool leadsToFile = false;   // to the open file whose status was given
    bool mountedAlone = false;  // a mount of its own: it can't be renamed over
};

// A link count of 0 is no sign of a removed file here: the open file's
// inode can't be reused while it is held, and some file systems
// (archivemount) count no links. A failure to look is thrown: it is no
// sign of anything.
NameNow LookUpName(const FileHandle& folder, const std::string& name, const struct stat& file);

}  // namespace core::os
