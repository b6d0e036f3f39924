#pragma once

#include <QFont>

// Makes the Windows faces that layouts name ("MS Sans Serif",
// "Maiandra GD") resolve to close free faces where they are missing.
void InstallFontStandIns();

// The font with a missing Windows face swapped for its stand-in at once.
// Qt would find the stand-in by itself, but only after asking the system
// for fallbacks of the missing face, which costs more than the whole rest
// of a font's loading.
QFont WithStandIn(QFont font);
