#include "Colors.h"

#include <QGuiApplication>

// No system colour settings here: the theme's palette stands in.
QColor ResolveColor(TColor color)
{
    return ResolveColor(color, QGuiApplication::palette());
}
