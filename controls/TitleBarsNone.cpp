#include "TitleBars.h"

// Only Wayland leaves the title bar to the program.
bool CompositorDrawsNoTitleBars()
{
    return false;
}
