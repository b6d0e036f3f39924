// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "MotifHints.h"

#include <QGuiApplication>
#include <QWindow>

#include <xcb/xcb.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

// The layout of _MOTIF_WM_HINTS: flags, functions, decorations, input
// mode, status.
constexpr std::uint32_t HintsFunctions = 1u << 0;
constexpr std::uint32_t HintsDecorations = 1u << 1;
constexpr std::uint32_t FunctionResize = 1u << 1;
constexpr std::uint32_t FunctionMove = 1u << 2;
constexpr std::uint32_t DecorationBorder = 1u << 1;
constexpr std::uint32_t DecorationTitle = 1u << 3;

// xcb allocates replies with malloc and leaves them to the caller, so they need free() and not
// delete.
struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};

xcb_atom_t InternAtom(xcb_connection_t* connection, const char* name, std::uint16_t length)
{
    // The 0 asks the server to create the atom if it does not exist yet. The reply call below then
    // waits for the server's answer.
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, 0, length, name);
    const std::unique_ptr<xcb_intern_atom_reply_t, FreeReply> reply(
        xcb_intern_atom_reply(connection, cookie, nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

}  // namespace

void SetTitleAndBorderOnly(QWindow* window)
{
    // Testing handle() first matters because winId() further down would otherwise create the
    // native window.
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !window || !window->handle()) {
        return;
    }
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection) {
        return;
    }
    static constexpr char Name[] = "_MOTIF_WM_HINTS";
    // sizeof counts the closing zero byte, which is not part of the name: 16 - 1 = 15 characters.
    const xcb_atom_t hints = InternAtom(connection, Name, sizeof Name - 1);
    if (hints == XCB_ATOM_NONE) {
        return;
    }
    // The words come out as 3, 6, 10, 0, 0. The flags word names just functions and decorations,
    // so the last two fields are not marked as set.
    const std::array<std::uint32_t, 5> value = {HintsFunctions | HintsDecorations,
                                                FunctionMove | FunctionResize,
                                                DecorationBorder | DecorationTitle, 0, 0};
    // The atom serves as both the property's name and its type, and the value is sent as five
    // 32-bit units that replace any hints set before.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, xcb_window_t(window->winId()), hints,
                        hints, 32, value.size(), value.data());
    // xcb only queues the request; without the flush it could sit in the buffer until something
    // else is sent.
    xcb_flush(connection);
}
