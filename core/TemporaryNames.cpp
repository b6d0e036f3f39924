// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TemporaryNames.h"

#include "InOutError.h"

#include <algorithm>
#include <cstddef>
#include <random>
#include <string_view>

namespace core::os {
namespace {

using Char = NativeName::value_type;

constexpr char Letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
// Without the terminating NUL that sizeof counts: 63 - 1 = 62 characters to draw from.
constexpr std::size_t LetterCount = sizeof Letters - 1;
constexpr int RandomLetters = 6;
constexpr int Attempts = 100;

// A mark that no user puts in a name: only files that carry it are ever
// taken for leftovers of killed saves.
constexpr char Marker[] = "~fajl~";

// The part before the random letters: ".NAME.~fajl~".
NativeName Head(const NativeName& name)
{
    NativeName head = Char('.') + name + Char('.');
    for (const char c : std::string_view(Marker)) {
        head += static_cast<Char>(c);
    }
    return head;
}

bool IsLetter(Char c)
{
    // The explicit length keeps the NUL out, so that a NUL in a name is no letter.
    const std::string_view letters(Letters, LetterCount);
    return std::any_of(letters.begin(), letters.end(),
                       [c](char letter) { return c == static_cast<Char>(letter); });
}

}  // namespace

// make both tries a name and creates the file, so no earlier check for a free name can go stale.
// What it throws ends the search and reaches the caller.
std::optional<NativeName> MakeTemporaryName(const NativeName& folder, const NativeName& name,
                                            const std::function<Attempt(const NativeName&)>& make,
                                            int taken)
{
    const NativeName head = folder + Head(name);
    std::random_device random;
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        NativeName candidate = head;
        for (int i = 0; i < RandomLetters; ++i) {
            candidate += static_cast<Char>(Letters[random() % LetterCount]);
        }
        switch (make(candidate)) {
        case Attempt::Made: return candidate;
        // Goes on with the for loop: the next attempt draws six new letters after the same head.
        case Attempt::NameTaken: continue;
        case Attempt::FolderRefuses: return std::nullopt;
        }
    }
    throw EInOutError(taken);
}

// Both names come without a folder, as the head is built here from name alone.
bool IsTemporaryNameFor(const NativeName& name, NativeNameView candidate)
{
    const NativeName head = Head(name);
    // For "a.txt" the head has 13 characters, so only a candidate of 19 passes. The exact length
    // also keeps the substr() below in range.
    if (candidate.size() != head.size() + RandomLetters ||
        candidate.substr(0, head.size()) != head) {
        return false;
    }
    const NativeNameView letters = candidate.substr(head.size());
    return std::all_of(letters.begin(), letters.end(), IsLetter);
}

}  // namespace core::os
