#pragma once

// Lets Qt's accessibility build our interfaces for our list box and spin
// edit; every other widget keeps Qt's own. Call once, after the
// application object exists.
void InstallAccessibleFactory();
