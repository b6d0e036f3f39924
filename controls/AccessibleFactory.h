// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Lets Qt's accessibility build our interfaces for our list box and spin
// edit; every other widget keeps Qt's own. Call once, after the
// application object exists.
void InstallAccessibleFactory();
