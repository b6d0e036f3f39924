#pragma once

// Makes the Windows faces that layouts name ("MS Sans Serif",
// "Maiandra GD") resolve to close free faces where they are missing.
void InstallFontStandIns();
