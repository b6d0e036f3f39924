#include "FontHeight.h"

#include <QWidget>

int FontHeight(const QWidget& widget)
{
    return widget.font().pixelSize();
}

void SetFontHeight(QWidget& widget, int pixels)
{
    QFont font = widget.font();
    font.setPixelSize(pixels);
    widget.setFont(font);
}
