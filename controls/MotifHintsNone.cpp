#include "MotifHints.h"

// Only X11 window managers read Motif hints.
void SetTitleAndBorderOnly(QWindow*) {}
