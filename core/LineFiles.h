// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "InOutError.h"
#include "LineList.h"

#include <cstddef>
#include <string_view>

namespace core {

inline constexpr int SourceLineCount = 31;
inline constexpr std::size_t PrefixLength = 2;

inline constexpr std::string_view SourceFileName = "10_D.txt";
inline constexpr std::string_view ListFile1Name = "10d_1.txt";
inline constexpr std::string_view ListFile2Name = "10d_2.txt";

// Reads the first SourceLineCount lines of the source file, which must be
// a regular file, and appends those that begin with "1" to list1, every
// other one to list2. A UTF-8 mark at the start is skipped; a UTF-16 file
// (one that starts with its mark) gives its lines in UTF-8 (LineReader). Never clears either list. Throws EInOutError (8 for
// a line too long to be held in memory); lines appended before a failure
// stay where they are.
void OpenSourceFile(LineList& list1, LineList& list2, std::string_view sourceFileName);

// Writes the list to fileName, each line without its first PrefixLength
// characters (code points of a line that the list holds as UTF-8, bytes
// of any other) and ending with CR LF. The data is on the disk when this
// returns; on a failure the file keeps its old content where it can be
// replaced as a whole (see os::OutputFile). Throws EInOutError (8 where
// memory can't be had: the save's memory is taken before the file is
// touched).
void SaveListFile(const LineList& list, std::string_view fileName);

}  // namespace core
