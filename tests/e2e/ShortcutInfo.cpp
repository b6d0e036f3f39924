// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Prints what a Windows shortcut (.lnk) holds, read through the shell's own
// IShellLink as Explorer reads it, one "name=value" line each in UTF-8:
// target, folder (the working folder), icon (file,index), description
// (the tooltip a screen reader speaks). For the installer's test.
// Usage: shortcut_info.exe FILE.lnk
#include "WideUtf8.h"

#include <cstdio>
#include <string>

#include <objbase.h>
#include <shellapi.h>
#include <shlobj.h>
#include <windows.h>

namespace {

// Holds COM for the thread while it lives.
class ComGuard {
public:
    ComGuard()
        : ok_(SUCCEEDED(CoInitialize(nullptr)))
    {}
    ~ComGuard()
    {
        if (ok_) {
            CoUninitialize();
        }
    }
    ComGuard(const ComGuard&) = delete;
    ComGuard& operator=(const ComGuard&) = delete;
    bool Ok() const { return ok_; }

private:
    bool ok_;
};

// One COM interface pointer, released once.
template <typename T>
class ComPtr {
public:
    ComPtr() = default;
    ~ComPtr()
    {
        if (p_ != nullptr) {
            p_->Release();
        }
    }
    ComPtr(const ComPtr&) = delete;
    ComPtr& operator=(const ComPtr&) = delete;
    T** Out() { return &p_; }
    T* operator->() const { return p_; }

private:
    T* p_ = nullptr;
};

int Fail(const char* what, HRESULT result)
{
    std::fprintf(stderr, "shortcut_info: %s failed (0x%08lx)\n", what,
                 static_cast<unsigned long>(result));
    return 1;
}

int PrintShortcut(const wchar_t* file)
{
    ComPtr<IShellLinkW> link;
    HRESULT result = CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER,
                                      IID_IShellLinkW, reinterpret_cast<void**>(link.Out()));
    if (FAILED(result)) {
        return Fail("CoCreateInstance(ShellLink)", result);
    }
    ComPtr<IPersistFile> persist;
    result = link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(persist.Out()));
    if (FAILED(result)) {
        return Fail("QueryInterface(IPersistFile)", result);
    }
    result = persist->Load(file, STGM_READ);
    if (FAILED(result)) {
        return Fail("IPersistFile::Load", result);
    }
    wchar_t text[MAX_PATH * 4] = {};
    if (FAILED(result = link->GetPath(text, MAX_PATH * 4, nullptr, SLGP_RAWPATH))) {
        return Fail("GetPath", result);
    }
    std::printf("target=%s\n", WideUtf8(text).c_str());
    text[0] = L'\0';
    if (FAILED(result = link->GetWorkingDirectory(text, MAX_PATH * 4))) {
        return Fail("GetWorkingDirectory", result);
    }
    std::printf("folder=%s\n", WideUtf8(text).c_str());
    text[0] = L'\0';
    int index = 0;
    if (FAILED(result = link->GetIconLocation(text, MAX_PATH * 4, &index))) {
        return Fail("GetIconLocation", result);
    }
    std::printf("icon=%s,%d\n", WideUtf8(text).c_str(), index);
    text[0] = L'\0';
    if (FAILED(result = link->GetDescription(text, MAX_PATH * 4))) {
        return Fail("GetDescription", result);
    }
    std::printf("description=%s\n", WideUtf8(text).c_str());
    return 0;
}

}  // namespace

int main()
{
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (arguments == nullptr || count != 2) {
        std::fprintf(stderr, "usage: shortcut_info FILE.lnk\n");
        LocalFree(arguments);
        return 2;
    }
    int status = 1;
    {
        const ComGuard com;
        status = com.Ok() ? PrintShortcut(arguments[1]) : Fail("CoInitialize", E_FAIL);
    }
    LocalFree(arguments);
    return status;
}
