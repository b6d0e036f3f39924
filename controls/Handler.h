// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Application.h"

#include <utility>

// Runs an event handler so that no exception leaves it into Qt's frames:
// whatever it throws goes to the application's error box, and the event
// loop goes on.
template <class Call>
void InvokeHandler(Call&& call) noexcept
{
    try {
        std::forward<Call>(call)();
    } catch (...) {
        HandleException(std::current_exception());
    }
}

// A slot for connect() that calls receiver->method() through InvokeHandler.
// Connect it with the receiver as context object.
template <class Receiver>
auto Handler(Receiver* receiver, void (Receiver::*method)())
{
    return [receiver, method] { InvokeHandler([&] { (receiver->*method)(); }); };
}
