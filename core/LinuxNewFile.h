// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The new file of a save on Linux: made beside the list file, named, and
// the leftovers of killed saves removed (docs/saving.md, invariant 2).
#include "OsFile.h"

#include <string>

#include <sys/types.h>

namespace core::os {

struct NewFile {
    FileHandle file;  // closed where the folder refused it
    int refusal = 0;  // then why: EACCES, EPERM, EROFS, ENAMETOOLONG
};

// Makes the new file in folder for the list file name, at mode (less the
// umask): without a name where the file system allows it, which leaves
// nothing behind after a kill; else under the pattern's name, set in
// ownName. Either way it is locked, so that no other save takes it for a
// leftover once it has a name.
// Any other failure (a full disk or quota: ENOSPC, EDQUOT) is thrown.
NewFile MakeNewFile(const FileHandle& folder, const std::string& name, mode_t mode,
                    TemporaryName& ownName);

// Gives a nameless file the name; 0, or the errno (EEXIST where the name
// is taken: nothing is replaced).
int LinkNameless(const FileHandle& file, const FileHandle& folder, const std::string& name);

// Gives a nameless file a name of the pattern, set in ownName.
void NameNameless(const FileHandle& file, const FileHandle& folder, const std::string& name,
                  TemporaryName& ownName);

// Removes what earlier saves of this name left when they were killed
// before their rename: files of the pattern, with its marker, that are
// ours, have one name and whose lock nobody holds. Failures are ignored;
// they leave only untidiness.
void RemoveLeftovers(const FileHandle& folder, const std::string& name);

}  // namespace core::os
