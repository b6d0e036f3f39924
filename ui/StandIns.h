// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Installs what this program chose to stand in for the parts of a
// Hungarian Windows that other systems lack: free faces for the layout's
// Windows fonts, and Windows-1250 for lines that are not UTF-8. Call it
// after the application object exists and before the window is made.
void InstallStandIns();
