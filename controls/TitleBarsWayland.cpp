// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TitleBars.h"

#include <QGuiApplication>

#include <cstdint>
#include <cstring>
#include <memory>

#include <wayland-client.h>

namespace {

// Finds out over a short-lived Wayland connection whether the compositor announces a decoration
// manager. The registry listener reports through a pointer to a flag local to AskCompositor, and
// the negated flag is kept for later calls.
struct Disconnect {
    void operator()(wl_display* display) const { wl_display_disconnect(display); }
};

struct DestroyRegistry {
    void operator()(wl_registry* registry) const { wl_registry_destroy(registry); }
};

// A compositor that draws title bars offers to: xdg-decoration.
void Announced(void* offered, wl_registry*, std::uint32_t, const char* interface, std::uint32_t)
{
    if (std::strcmp(interface, "zxdg_decoration_manager_v1") == 0) {
        *static_cast<bool*>(offered) = true;
    }
}

void Withdrawn(void*, wl_registry*, std::uint32_t) {}

constexpr wl_registry_listener Listener{Announced, Withdrawn};

bool AskCompositor()
{
    // The same display as Qt's: WAYLAND_DISPLAY, or wayland-0.
    const std::unique_ptr<wl_display, Disconnect> display(wl_display_connect(nullptr));
    if (!display) {
        return false;
    }
    // Declared after the display so that it is destroyed first: the registry must go before its
    // connection.
    const std::unique_ptr<wl_registry, DestroyRegistry> registry(
        wl_display_get_registry(display.get()));
    bool offered = false;
    // The listener runs during the round trip, so offered is settled once that returns. Any
    // failure gives false, as if title bars were drawn.
    if (!registry || wl_registry_add_listener(registry.get(), &Listener, &offered) != 0 ||
        wl_display_roundtrip(display.get()) < 0) {
        return false;
    }
    return !offered;
}

}  // namespace

bool CompositorDrawsNoTitleBars()
{
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        return false;
    }
    // Reached only on Wayland, so a call on another platform never fixes the answer.
    static const bool none = AskCompositor();
    return none;
}
