#pragma once

// Installs what this program chose to stand in for the parts of a
// Hungarian Windows that other systems lack: free faces for the layout's
// Windows fonts, and Windows-1250 for lines that are not UTF-8. Call it
// after the application object exists and before the window is made.
void InstallStandIns();
