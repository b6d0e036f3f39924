#pragma once

#include <cstddef>
#include <string_view>

#include "InOutError.h"
#include "LineList.h"

namespace core {

inline constexpr int SourceLineCount = 31;
inline constexpr std::size_t PrefixLength = 2;

inline constexpr std::string_view SourceFileName = "10_D.txt";
inline constexpr std::string_view ListFile1Name = "10d_1.txt";
inline constexpr std::string_view ListFile2Name = "10d_2.txt";

// Reads the first SourceLineCount lines of the source file and appends
// those that begin with "1" to list1, every other one to list2. Never
// clears either list. Throws EInOutError; lines appended before a failure
// stay where they are.
void OpenSourceFile(LineList& list1, LineList& list2,
                    std::string_view sourceFileName = SourceFileName);

// Writes the list to fileName, created anew, each line without its first
// PrefixLength characters and ending with CR LF. The data is on the disk
// when this returns. Throws EInOutError.
void SaveListFile(const LineList& list, std::string_view fileName);

}  // namespace core
