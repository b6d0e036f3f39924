// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Writing a save's content on Linux: through the system's cache or past
// it, and handed to the old file itself where it can't be replaced.
#include "OsFile.h"

#include <cstddef>
#include <cstdint>

namespace core::os {

// A pipe whose reader went away, and a file past the size limit, give an
// error instead of ending the program.
void IgnoreWriteSignals();

// Writes all of it through the system's cache or throws.
void WriteBuffered(const FileHandle& file, const char* data, std::size_t size);

// Whether data may go past the cache: whole pages from page-aligned memory.
bool IsWholePages(const char* data, std::size_t size);
// Writes past the cache until done or refused, or until a short write
// leaves the file position off a block; returns the bytes written.
std::size_t WriteDirect(const FileHandle& file, const char* data, std::size_t size);

// Empties a file that is already locked.
void Truncate(const FileHandle& file);
// Empties a locked file that is to take size bytes in place, once the
// room for them is reserved where the file system reserves: a full disk
// or quota is thrown before anything changes.
void ReserveAndEmpty(const FileHandle& file, std::uint64_t size);
// Hands the content of from to the file to itself and syncs it.
void CopyInPlace(const FileHandle& from, const FileHandle& to);

}  // namespace core::os
