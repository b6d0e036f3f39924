#pragma once

#include <QWidget>

// A top-level window of fixed client size, placed where its layout says,
// in the theme's button face colour until it is given another. Without
// caption-bar buttons it asks for a title and a border only, and offers no
// system menu, minimise, maximise or close button; a close request from
// the system still closes it without a question.
class TForm : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int fontHeight READ GetFontHeight WRITE SetFontHeight)
    Q_PROPERTY(bool captionButtons READ CaptionButtons WRITE SetCaptionButtons)
public:
    explicit TForm(QWidget* parent = nullptr);

    void Close() { close(); }

    int GetFontHeight() const;
    void SetFontHeight(int pixels);

    bool CaptionButtons() const { return captionButtons_; }
    void SetCaptionButtons(bool on);

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool captionButtons_ = true;
};
