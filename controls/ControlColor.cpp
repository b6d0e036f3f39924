#include "ControlColor.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

namespace {

// Paints the surface's background before the surface paints itself.
class BackgroundColor : public QObject {
    Q_OBJECT

public:
    BackgroundColor(QWidget* surface, TColor color)
        : QObject(surface)
        , color_(color)
    {
        surface->installEventFilter(this);
    }

    void SetColor(TColor color) { color_ = color; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* surface = static_cast<QWidget*>(parent());
        if (watched != surface)
            return false;
        if (event->type() == QEvent::Paint) {
            QPainter painter(surface);
            painter.fillRect(static_cast<QPaintEvent*>(event)->rect(),
                             ResolveColor(color_, QGuiApplication::palette()));
        } else if (event->type() == QEvent::ApplicationPaletteChange) {
            surface->update();
        }
        return false;
    }

private:
    TColor color_;
};

void SetSurfaceColor(QWidget* surface, TColor color)
{
    if (auto* existing =
            surface->findChild<BackgroundColor*>(QString(), Qt::FindDirectChildrenOnly))
        existing->SetColor(color);
    else
        new BackgroundColor(surface, color);
    surface->update();
}

}  // namespace

void SetWindowColor(QWidget* window, TColor color)
{
    SetSurfaceColor(window, color);
}

void SetListColor(QAbstractScrollArea* list, TColor color)
{
    SetSurfaceColor(list->viewport(), color);
}

#include "ControlColor.moc"
