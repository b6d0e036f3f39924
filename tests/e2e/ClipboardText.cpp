// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Prints the text on the Windows clipboard as UTF-8 and empties the
// clipboard, for the end-to-end scripts: what a message box copied with
// Ctrl+C, and nothing stale the next time. Exits 1 when it holds no text.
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

std::string Utf8(const wchar_t* text)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1) {
        return {};
    }
    std::string bytes(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, bytes.data(), size, nullptr, nullptr);
    bytes.pop_back();
    return bytes;
}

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
        text = Utf8(chars);
        GlobalUnlock(data);
        EmptyClipboard();
    }
    std::fwrite(text.data(), 1, text.size(), stdout);
    return 0;
}
