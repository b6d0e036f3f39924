#include "ControlColor.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

namespace {

// A colour value kept on a control and resolved when the control paints.
class ColorFilter : public QObject {
    Q_OBJECT

public:
    ColorFilter(QWidget* control, TColor color)
        : QObject(control)
        , color_(color)
    {
        control->installEventFilter(this);
    }

    void SetColor(TColor color) { color_ = color; }

protected:
    QWidget* Control() const { return static_cast<QWidget*>(parent()); }
    QColor Resolved() const { return ResolveColor(color_); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != Control())
            return false;
        if (event->type() == QEvent::Paint)
            BeforePaint(static_cast<QPaintEvent*>(event));
        else if (event->type() == QEvent::ApplicationPaletteChange)
            Control()->update();
        return false;
    }

    virtual void BeforePaint(QPaintEvent* event) = 0;

private:
    TColor color_;
};

// Paints the surface's background before the surface paints itself.
class BackgroundColor : public ColorFilter {
    Q_OBJECT

public:
    using ColorFilter::ColorFilter;

protected:
    void BeforePaint(QPaintEvent* event) override
    {
        QPainter painter(Control());
        painter.fillRect(event->rect(), Resolved());
    }
};

// Gives the control's palette the caption colour before the control paints
// itself; the palette changes only when the resolved colour does.
class TextColor : public ColorFilter {
    Q_OBJECT

public:
    using ColorFilter::ColorFilter;

protected:
    void BeforePaint(QPaintEvent*) override
    {
        const QColor color = Resolved();
        QPalette palette = Control()->palette();
        if (palette.color(QPalette::Active, QPalette::WindowText) == color &&
            palette.color(QPalette::Inactive, QPalette::WindowText) == color)
            return;
        palette.setColor(QPalette::Active, QPalette::WindowText, color);
        palette.setColor(QPalette::Inactive, QPalette::WindowText, color);
        Control()->setPalette(palette);
    }
};

template <class Filter>
void KeepColor(QWidget* control, TColor color)
{
    if (auto* existing = control->findChild<Filter*>(QString(), Qt::FindDirectChildrenOnly))
        existing->SetColor(color);
    else
        new Filter(control, color);
    control->update();
}

}  // namespace

void SetWindowColor(QWidget* window, TColor color)
{
    KeepColor<BackgroundColor>(window, color);
}

void SetListColor(QAbstractScrollArea* list, TColor color)
{
    KeepColor<BackgroundColor>(list->viewport(), color);
}

void SetTextColor(QWidget* control, TColor color)
{
    KeepColor<TextColor>(control, color);
}

#include "ControlColor.moc"
