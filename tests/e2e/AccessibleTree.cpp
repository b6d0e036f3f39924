// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Prints what a Windows screen reader gets of a window: its tree as UI
// Automation gives it (the flat client API of uiautomationcore.dll, which
// Wine 8 has without the COM client) or as MSAA gives it (oleacc), one
// element a line in UTF-8, indented by depth: "type | name | value |
// state". The walk runs on a thread of its own: where the system never
// answers, the program says so after the given seconds and ends with 3.
// Usage: accessible_tree.exe uia|msaa TITLE SECONDS
#include "WideUtf8.h"

#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <oleacc.h>
#include <shellapi.h>
#include <windows.h>

namespace {

// UI Automation's flat client API, which MinGW-w64 does not declare; as
// documented for UIAutomationCoreApi.h.
using UiaNode = void*;
// Only the kind that matches everything is needed: navigation filters out no element, so the walk
// also visits elements that hold nothing of interest.
enum class UiaConditionKind : int { True = 0 };
// Passed by pointer to the DLL, so field order and sizes are part of the interface and must stay
// as the API defines them.
struct UiaConditionData {
    UiaConditionKind kind;
};
// Goes to UiaNavigate by pointer as well, under the same layout rule. Step() fills it by position,
// so a reordered field would compile and send wrong values.
struct UiaCacheRequestData {
    UiaConditionData* view_condition;
    int scope;  // TreeScope_Element = 1
    // Step() leaves both lists null with a count of 0: nothing is fetched ahead, and Property()
    // asks for each value in a call of its own.
    int* properties;
    int property_count;
    int* patterns;
    int pattern_count;
    int element_mode;  // AutomationElementMode_Full = 1
};
using NodeFromHandleFn = HRESULT(WINAPI*)(HWND, UiaNode*);
using GetPropertyValueFn = HRESULT(WINAPI*)(UiaNode, int, VARIANT*);
using NavigateFn = HRESULT(WINAPI*)(UiaNode, int, UiaConditionData*, UiaCacheRequestData*,
                                    SAFEARRAY**, BSTR*);
using NodeReleaseFn = BOOL(WINAPI*)(UiaNode);
using NodeFromVariantFn = HRESULT(WINAPI*)(VARIANT*, UiaNode*);

constexpr int NavigateNextSibling = 1;
constexpr int NavigateFirstChild = 3;
constexpr int ControlTypeProperty = 30003;
constexpr int NameProperty = 30005;
constexpr int HasKeyboardFocusProperty = 30008;
constexpr int IsEnabledProperty = 30010;
constexpr int HelpTextProperty = 30013;
constexpr int IsOffscreenProperty = 30022;
constexpr int ValueProperty = 30045;
// Arrives as a double where ValueProperty is a string, which is why Text() handles both types.
constexpr int RangeValueProperty = 30047;
// Where Qt puts an accessible description (Windows 10 1703 and later).
constexpr int FullDescriptionProperty = 30159;

// Control type ids from 50000 on, in order.
constexpr const char* ControlTypes[] = {
    "Button",     "Calendar", "CheckBox", "ComboBox",    "Edit",     "Hyperlink",   "Image",
    "ListItem",   "List",     "Menu",     "MenuBar",     "MenuItem", "ProgressBar", "RadioButton",
    "ScrollBar",  "Slider",   "Spinner",  "StatusBar",   "Tab",      "TabItem",     "Text",
    "ToolBar",    "ToolTip",  "Tree",     "TreeItem",    "Custom",   "Group",       "Thumb",
    "DataGrid",   "DataItem", "Document", "SplitButton", "Window",   "Pane",        "Header",
    "HeaderItem", "Table",    "TitleBar", "Separator"};

// Bounds the recursion of both walks. The root is depth 0, so an element at depth 12 is still
// printed but its children are not.
constexpr int MaxDepth = 12;

// Shared between main() and the walk's thread: main() fills in mode and title before the thread
// starts, the walk counts elements and sets error. An empty error means success.
struct Walk {
    std::string mode;
    std::wstring title;
    int elements = 0;
    std::string error;
};

// A VARIANT cleared once.
class Variant {
public:
    Variant() { VariantInit(&v_); }
    ~Variant() { VariantClear(&v_); }
    Variant(const Variant&) = delete;
    Variant& operator=(const Variant&) = delete;
    // Lets &value go straight to calls that fill a VARIANT. Nothing is cleared first, so each
    // Variant takes the result of one call only; a second would overwrite a string or reference
    // without freeing it.
    VARIANT* operator&() { return &v_; }
    const VARIANT& operator*() const { return v_; }

private:
    VARIANT v_;
};

// Strings and doubles become text, for example 42.0 gives "42" and 0.5 gives "0.5". A null string
// or any other type gives empty text, which callers treat as no value.
std::string Text(const VARIANT& value)
{
    if (value.vt == VT_BSTR && value.bstrVal != nullptr) {
        return WideUtf8(value.bstrVal);
    }
    if (value.vt == VT_R8) {
        char number[32];
        std::snprintf(number, sizeof number, "%g", value.dblVal);
        return number;
    }
    return {};
}

// Both walks print through here, so their output has the same shape. Depth 3 indents by 6 spaces,
// and an empty field still keeps its separators.
void Line(Walk& walk, int depth, const std::string& type, const std::string& name,
          const std::string& value, const std::string& state)
{
    // Each line goes out at once: where the walk hangs, what came before it
    // is still there.
    const std::string line = std::string(static_cast<std::size_t>(depth) * 2, ' ') + type + " | " +
                             name + " | " + value + " | " + state + "\n";
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fflush(stdout);
    ++walk.elements;
}

// Walks the tree depth first through functions looked up by name in the DLL. Complete() must be
// true before Run(), which calls them without checking. The pointers are good only while the DLL
// stays loaded.
class UiaClient {
public:
    explicit UiaClient(HMODULE dll)
        : from_handle_(reinterpret_cast<NodeFromHandleFn>(
              reinterpret_cast<void*>(GetProcAddress(dll, "UiaNodeFromHandle"))))
        , property_(reinterpret_cast<GetPropertyValueFn>(
              reinterpret_cast<void*>(GetProcAddress(dll, "UiaGetPropertyValue"))))
        , navigate_(reinterpret_cast<NavigateFn>(
              reinterpret_cast<void*>(GetProcAddress(dll, "UiaNavigate"))))
        , release_(reinterpret_cast<NodeReleaseFn>(
              reinterpret_cast<void*>(GetProcAddress(dll, "UiaNodeRelease"))))
        , from_variant_(reinterpret_cast<NodeFromVariantFn>(
              reinterpret_cast<void*>(GetProcAddress(dll, "UiaHUiaNodeFromVariant"))))
    {}
    // GetProcAddress gives null for a name the DLL does not export, so one missing function makes
    // this false.
    bool Complete() const
    {
        return from_handle_ && property_ && navigate_ && release_ && from_variant_;
    }

    // Owns the root node for the whole walk and releases it at the end. Failure is reported
    // through walk.error, with nothing printed.
    void Run(Walk& walk, HWND window)
    {
        UiaNode root = nullptr;
        const HRESULT result = from_handle_(window, &root);
        if (FAILED(result) || root == nullptr) {
            char code[64];
            std::snprintf(code, sizeof code, "UiaNodeFromHandle failed (0x%08lx)",
                          static_cast<unsigned long>(result));
            walk.error = code;
            return;
        }
        Element(walk, root, 0);
        release_(root);
    }

private:
    // Gives every property as text: a control type as its name, a boolean as "1" or "0", the rest
    // by Text(). A failed call and a value of an unhandled type both give empty text, so callers
    // cannot tell them apart.
    std::string Property(UiaNode node, int id)
    {
        Variant value;
        if (FAILED(property_(node, id, &value))) {
            return {};
        }
        if (id == ControlTypeProperty && (*value).vt == VT_I4) {
            // Id 50004 gives index 4, "Edit". An id outside the table, such as 50039 with its 39
            // names, is printed as the number itself.
            const int index = (*value).lVal - 50000;
            return index >= 0 && index < static_cast<int>(std::size(ControlTypes))
                       ? ControlTypes[index]
                       : std::to_string((*value).lVal);
        }
        if ((*value).vt == VT_BOOL) {
            return (*value).boolVal != VARIANT_FALSE ? "1" : "0";
        }
        return Text(*value);
    }

    // The node found from NODE in DIRECTION, or null.
    UiaNode Step(UiaNode node, int direction)
    {
        UiaConditionData condition{UiaConditionKind::True};
        UiaCacheRequestData request{&condition, 1, nullptr, 0, nullptr, 0, 1};
        SAFEARRAY* data = nullptr;
        BSTR structure = nullptr;
        UiaNode found = nullptr;
        if (SUCCEEDED(navigate_(node, direction, &condition, &request, &data, &structure)) &&
            data != nullptr) {
            // The array has two dimensions, hence two indices; the node found is its first
            // element.
            LONG index[2] = {0, 0};
            Variant element;
            // SafeArrayGetElement hands out a copy with its own reference, which element releases,
            // so the array can be destroyed below whatever happens here.
            if (SUCCEEDED(SafeArrayGetElement(data, index, &element))) {
                from_variant_(&element, &found);
            }
        }
        if (data != nullptr) {
            SafeArrayDestroy(data);
        }
        SysFreeString(structure);
        // The caller owns the node and must give it to release_. Null means both no such neighbour
        // and a failed call, and either one ends the loop in Element().
        return found;
    }

    // Prints the node before its children, so the lines come out in tree order. The node stays the
    // caller's to release.
    void Element(Walk& walk, UiaNode node, int depth)
    {
        std::string value = Property(node, ValueProperty);
        // Elements with a numeric range may have no text value; their number is taken instead. A
        // text value that is present but empty falls through in the same way.
        if (value.empty()) {
            value = Property(node, RangeValueProperty);
        }
        // Only a clear "0" counts as disabled; an element that does not answer is shown as
        // enabled.
        std::string state = Property(node, IsEnabledProperty) == "0" ? "disabled" : "enabled";
        if (Property(node, HasKeyboardFocusProperty) == "1") {
            state += " focused";
        }
        if (Property(node, IsOffscreenProperty) == "1") {
            state += " offscreen";
        }
        // Both texts join the state field with their label, and only when not empty, as in
        // "enabled focused help=Opens the file".
        for (const auto& [label, id] :
             {std::pair{" help=", HelpTextProperty}, {" description=", FullDescriptionProperty}}) {
            const std::string text = Property(node, id);
            if (!text.empty()) {
                state += label + text;
            }
        }
        Line(walk, depth, Property(node, ControlTypeProperty), Property(node, NameProperty), value,
             state);
        if (depth >= MaxDepth) {
            return;
        }
        for (UiaNode child = Step(node, NavigateFirstChild); child != nullptr;) {
            Element(walk, child, depth + 1);
            // The next sibling is found from child, so this must come before child is released.
            UiaNode next = Step(child, NavigateNextSibling);
            release_(child);
            child = next;
        }
    }

    NodeFromHandleFn from_handle_;
    GetPropertyValueFn property_;
    NavigateFn navigate_;
    NodeReleaseFn release_;
    NodeFromVariantFn from_variant_;
};

// One IAccessible, released once.
class AccessiblePtr {
public:
    // Takes over the caller's reference without adding one.
    explicit AccessiblePtr(IAccessible* p = nullptr)
        : p_(p)
    {}
    ~AccessiblePtr()
    {
        if (p_ != nullptr) {
            p_->Release();
        }
    }
    AccessiblePtr(const AccessiblePtr&) = delete;
    AccessiblePtr& operator=(const AccessiblePtr&) = delete;
    // For calls that return a new reference. It does not release a pointer already held, so use it
    // only while the object is empty.
    IAccessible** Out() { return &p_; }
    IAccessible* operator->() const { return p_; }
    IAccessible* Get() const { return p_; }

private:
    IAccessible* p_;
};

// Takes ownership of the string and frees it, so the caller must not use it afterwards. Null gives
// empty text.
std::string Bstr(BSTR text)
{
    std::string bytes = text != nullptr ? WideUtf8(text) : std::string();
    SysFreeString(text);
    return bytes;
}

// The pair of accessible and self names the element: CHILDID_SELF means the object itself, any
// other id a simple child that has no object of its own and is asked about through its parent.
void MsaaElement(Walk& walk, IAccessible* accessible, VARIANT self, int depth)
{
    BSTR text = nullptr;
    const std::string name = SUCCEEDED(accessible->get_accName(self, &text)) ? Bstr(text) : "";
    // Bstr() has freed the first string; the reset keeps its stale pointer from being freed again.
    text = nullptr;
    const std::string value = SUCCEEDED(accessible->get_accValue(self, &text)) ? Bstr(text) : "";
    Variant role;
    std::string type;
    // A role may also come as something other than a number; the type field then stays empty.
    if (SUCCEEDED(accessible->get_accRole(self, &role)) && (*role).vt == VT_I4) {
        wchar_t words[128] = {};
        GetRoleTextW(static_cast<DWORD>((*role).lVal), words, 128);
        type = WideUtf8(words);
    }
    Variant state_bits;
    std::string state;
    if (SUCCEEDED(accessible->get_accState(self, &state_bits)) && (*state_bits).vt == VT_I4) {
        // The state is a set of bits and GetStateTextW names one at a time, so each set bit adds
        // its words, separated by commas: 0x100004 gives the texts for 0x4 and 0x100000. The top
        // bit is not looked at.
        for (DWORD bit = 1; bit != 0 && bit <= 0x40000000; bit <<= 1) {
            if (((*state_bits).lVal & static_cast<LONG>(bit)) != 0) {
                wchar_t words[128] = {};
                GetStateTextW(bit, words, 128);
                if (!state.empty()) {
                    state += ',';
                }
                state += WideUtf8(words);
            }
        }
    }
    Line(walk, depth, type, name, value, state);
    // A simple child has no children. Going on would list those of its parent again, since
    // accessible is the parent here.
    if (self.lVal != CHILDID_SELF || depth >= MaxDepth) {
        return;
    }
    LONG count = 0;
    if (FAILED(accessible->get_accChildCount(&count)) || count <= 0) {
        return;
    }
    // Zeroed entries are VT_EMPTY, so one that is not filled in matches neither branch below.
    std::vector<VARIANT> children(static_cast<std::size_t>(count), VARIANT{});
    LONG obtained = 0;
    if (FAILED(AccessibleChildren(accessible, 0, count, children.data(), &obtained))) {
        return;
    }
    // Fewer children may be delivered than were counted, so the loop goes by obtained.
    for (LONG i = 0; i < obtained; ++i) {
        VARIANT& child = children[static_cast<std::size_t>(i)];
        if (child.vt == VT_DISPATCH && child.pdispVal != nullptr) {
            AccessiblePtr inner;
            // A child object comes as IDispatch. The query adds a reference that inner releases,
            // apart from the one VariantClear drops below.
            if (SUCCEEDED(child.pdispVal->QueryInterface(__uuidof(IAccessible),
                                                         reinterpret_cast<void**>(inner.Out())))) {
                VARIANT me{};
                me.vt = VT_I4;
                me.lVal = CHILDID_SELF;
                MsaaElement(walk, inner.Get(), me, depth + 1);
            }
        } else if (child.vt == VT_I4) {
            // A number is the id of a simple child: same object, new self. That call prints one
            // line and goes no deeper.
            MsaaElement(walk, accessible, child, depth + 1);
        }
        VariantClear(&child);
    }
}

// The thread's return value says nothing; the outcome goes back through walk.error.
DWORD WINAPI WalkThread(void* parameter)
{
    auto& walk = *static_cast<Walk*>(parameter);
    // MSAA's objects live in a single-threaded apartment, as in any screen
    // reader; UI Automation's client wants the free-threaded one.
    CoInitializeEx(nullptr, walk.mode == "uia" ? COINIT_MULTITHREADED : COINIT_APARTMENTTHREADED);
    // Matches the whole title of a top-level window, not a part of it.
    HWND window = FindWindowW(nullptr, walk.title.c_str());
    if (window == nullptr) {
        walk.error = "no window with that title";
    } else if (walk.mode == "uia") {
        HMODULE dll = LoadLibraryW(L"uiautomationcore.dll");
        if (dll == nullptr) {
            walk.error = "no uiautomationcore.dll";
        } else {
            UiaClient client(dll);
            if (client.Complete()) {
                client.Run(walk, window);
            } else {
                walk.error = "uiautomationcore.dll lacks the flat client API";
            }
        }
    } else {
        AccessiblePtr root;
        const HRESULT result = AccessibleObjectFromWindow(
            // __uuidof: liboleacc.a's IID_IAccessible is the DLL's export,
            // which links as a thunk's address without dllimport.
            window, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
            reinterpret_cast<void**>(root.Out()));
        if (FAILED(result)) {
            char code[64];
            std::snprintf(code, sizeof code, "AccessibleObjectFromWindow failed (0x%08lx)",
                          static_cast<unsigned long>(result));
            walk.error = code;
        } else {
            VARIANT self{};
            self.vt = VT_I4;
            self.lVal = CHILDID_SELF;
            MsaaElement(walk, root.Get(), self, 0);
        }
    }
    // By now client and root are out of scope, so the MSAA root was released while COM was still
    // up on this thread.
    CoUninitialize();
    return 0;
}

}  // namespace

int main()
{
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    // Four counts the program's own name and the three arguments.
    if (arguments == nullptr || count != 4 ||
        (std::wstring(arguments[1]) != L"uia" && std::wstring(arguments[1]) != L"msaa")) {
        std::fprintf(stderr, "usage: accessible_tree uia|msaa TITLE SECONDS\n");
        LocalFree(arguments);
        return 2;
    }
    auto walk = std::make_unique<Walk>(Walk{WideUtf8(arguments[1]), arguments[2], 0, {}});
    // Text that is no number gives 0, and the wait below then does not block.
    const DWORD seconds = static_cast<DWORD>(_wtoi(arguments[3]));
    // The argument strings live in this one block; everything needed from them has been copied by
    // now.
    LocalFree(arguments);

    HANDLE thread = CreateThread(nullptr, 0, WalkThread, walk.get(), 0, nullptr);
    // A thread that could not be created takes the same way out as one that runs past its time,
    // with status 3.
    if (thread == nullptr || WaitForSingleObject(thread, seconds * 1000) != WAIT_OBJECT_0) {
        std::fprintf(stderr, "accessible_tree: %s: no answer within %lu s after %d elements\n",
                     walk->mode.c_str(), static_cast<unsigned long>(seconds), walk->elements);
        // TerminateProcess skips the C library's cleanup at exit, so the message is flushed by
        // hand.
        std::fflush(stderr);
        // The walk's thread hangs inside the system and still uses the walk:
        // ending the process is the one way out.
        TerminateProcess(GetCurrentProcess(), 3);
    }
    // Reached only once the thread has ended, so walk can be read here without a lock.
    CloseHandle(thread);
    const bool failed = !walk->error.empty();
    if (failed) {
        std::fprintf(stderr, "accessible_tree: %s: %s\n", walk->mode.c_str(), walk->error.c_str());
    }
    return failed ? 1 : 0;
}
