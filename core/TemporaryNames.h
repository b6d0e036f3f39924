// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "OsFile.h"

#include <functional>
#include <optional>
#include <string_view>

// The names of the new files that a save writes beside a list file,
// ".NAME.~fajl~XXXXXX" with six random letters, the same on every system;
// the marker keeps names that users choose (".NAME.backup") out. Each
// platform's file layer makes the file itself.
namespace core::os {

using NativeNameView = std::basic_string_view<NativeName::value_type>;

// What one try to make a file under a name came to; any other failure is
// thrown by the try itself.
enum class Attempt {
    Made,
    NameTaken,      // another file has the name: try the next one
    FolderRefuses,  // the folder takes no new file: write in place
};

// Tries names of the pattern for name, each after folder (empty, or a
// folder part ending in a separator), until make makes one. Returns the
// name made, or none where the folder takes no new file. Throws
// EInOutError(taken) when 100 names were all taken: something other than
// chance is at work then.
std::optional<NativeName> MakeTemporaryName(const NativeName& folder, const NativeName& name,
                                            const std::function<Attempt(const NativeName&)>& make,
                                            int taken);

// Whether candidate, a name without folder, is of the pattern for name.
bool IsTemporaryNameFor(const NativeName& name, NativeNameView candidate);

}  // namespace core::os
