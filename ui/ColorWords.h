#pragma once

#include "Colors.h"

#include <QString>

// What a system colour is for, in words a listener understands; empty for
// a plain colour, whose name says it.
QString SystemColorWords(TColor color);
