// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "LineDecoding.h"

#include <cstdint>

namespace {

// Lines that are not UTF-8 are shown in this code page until the program
// names one; Latin-1 is the code page whose bytes are their own code points.
const CodePageHigh* ansiCodePage = nullptr;

}  // namespace

void SetAnsiCodePage(const CodePageHigh& codePage)
{
    ansiCodePage = &codePage;
}

QString DecodeAnsi(std::string_view bytes)
{
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char c : bytes) {
        const auto b = static_cast<std::uint8_t>(c);
        *out++ = QChar(b < 0x80 || !ansiCodePage ? char16_t(b) : (*ansiCodePage)[b - 0x80]);
    }
    return text;
}
