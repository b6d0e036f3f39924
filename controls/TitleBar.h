#pragma once

#include <QWidget>

// The title bar a window draws itself where the compositor draws none: the
// window's title, centred, and a drag on it moves the window. It offers no
// buttons and nothing on a double click, as the window's frame elsewhere.
// It lies along the window's top edge and paints only on a title change
// or activation.
class TitleBar : public QWidget {
    Q_OBJECT
public:
    explicit TitleBar(QWidget* window);

    // The bar's height in the window's font.
    int Height() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};
