// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Prints the text on the Windows clipboard as UTF-8 and empties the
// clipboard, for the end-to-end scripts: what a message box copied with
// Ctrl+C, and nothing stale the next time. Exits 1 when it holds no text.
#include "WideUtf8.h"

#include <cstdio>
#include <string>

#include <windows.h>

namespace {

// Opens the clipboard for as long as it lives; another program may hold it
// for a moment, so it tries for a second.
class OpenClipboardGuard {
public:
    OpenClipboardGuard()
    {
        for (int attempt = 0; attempt < 100 && !open_; ++attempt) {
            open_ = OpenClipboard(nullptr) != 0;
            if (!open_) {
                Sleep(10);
            }
        }
    }
    ~OpenClipboardGuard()
    {
        if (open_) {
            CloseClipboard();
        }
    }
    OpenClipboardGuard(const OpenClipboardGuard&) = delete;
    OpenClipboardGuard& operator=(const OpenClipboardGuard&) = delete;
    bool IsOpen() const { return open_; }

private:
    bool open_ = false;
};

}  // namespace

int main()
{
    std::string text;
    {
        const OpenClipboardGuard clipboard;
        if (!clipboard.IsOpen()) {
            return 1;
        }
        HANDLE data = GetClipboardData(CF_UNICODETEXT);
        if (data == nullptr) {
            return 1;
        }
        const auto* chars = static_cast<const wchar_t*>(GlobalLock(data));
        if (chars == nullptr) {
            return 1;
        }
        text = WideUtf8(chars);
        GlobalUnlock(data);
        EmptyClipboard();
    }
    std::fwrite(text.data(), 1, text.size(), stdout);
    return 0;
}
