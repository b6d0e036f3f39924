#pragma once

#include <QGroupBox>
#include <QLabel>

// A label that sizes itself to its caption in its own font; its top-left
// corner stays where the layout put it.
class TLabel : public QLabel {
    Q_OBJECT
    Q_PROPERTY(int fontHeight READ GetFontHeight WRITE SetFontHeight)
    Q_PROPERTY(QString text READ text WRITE setText)
public:
    explicit TLabel(QWidget* parent = nullptr);

    // Hides QLabel's, which is not virtual, so that a new caption resizes.
    void setText(const QString& text);

    int GetFontHeight() const;
    void SetFontHeight(int pixels);

protected:
    bool event(QEvent* event) override;
};

// A captioned frame whose font is given in pixels.
class TGroupBox : public QGroupBox {
    Q_OBJECT
    Q_PROPERTY(int fontHeight READ GetFontHeight WRITE SetFontHeight)
public:
    explicit TGroupBox(QWidget* parent = nullptr);

    int GetFontHeight() const;
    void SetFontHeight(int pixels);
};
