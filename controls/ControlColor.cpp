// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ControlColor.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

#include <utility>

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
        if (watched != Control()) {
            return false;
        }
        if (event->type() == QEvent::Paint) {
            BeforePaint(static_cast<QPaintEvent*>(event));
        } else if (event->type() == QEvent::ApplicationPaletteChange) {
            Control()->update();
        }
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
            palette.color(QPalette::Inactive, QPalette::WindowText) == color) {
            return;
        }
        palette.setColor(QPalette::Active, QPalette::WindowText, color);
        palette.setColor(QPalette::Inactive, QPalette::WindowText, color);
        Control()->setPalette(palette);
    }
};

// The fixed text colours of a palette as designed, and what is drawn under
// each; recomputed whenever the theme changes.
class ReadableText : public QObject {
    Q_OBJECT

public:
    explicit ReadableText(QWidget* control)
        : QObject(control)
        , designed_(control->palette())
    {
        control->installEventFilter(this);
        Apply();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == parent() && (event->type() == QEvent::ApplicationPaletteChange ||
                                    event->type() == QEvent::StyleChange)) {
            Apply();
        }
        return false;
    }

private:
    void Apply()
    {
        auto* control = static_cast<QWidget*>(parent());
        const QPalette theme = QApplication::palette(control);
        const bool highContrast = IsHighContrast();
        QPalette palette = control->palette();
        // Disabled text is meant to recede; it keeps its colour.
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
            for (const auto& [text, background] : TextOnBackground) {
                if (!designed_.isBrushSet(group, text)) {
                    continue;
                }
                palette.setColor(group, text,
                                 highContrast ? theme.color(group, text)
                                              : ReadableOn(designed_.color(group, text),
                                                           Backgrounds(group, background)));
            }
        }
        if (palette != control->palette()) {
            control->setPalette(palette);
        }
    }

    // The text is drawn on the control's background and on its children's,
    // which a theme may give colours of their own (an edit field's). A
    // child has its class's colours only once it is polished.
    QList<QColor> Backgrounds(QPalette::ColorGroup group, QPalette::ColorRole role) const
    {
        auto* control = static_cast<QWidget*>(parent());
        QList<QColor> colors{control->palette().color(group, role)};
        for (const QWidget* child : control->findChildren<QWidget*>()) {
            child->ensurePolished();
            const QColor color = child->palette().color(group, role);
            if (!colors.contains(color)) {
                colors.append(color);
            }
        }
        return colors;
    }

    static constexpr std::pair<QPalette::ColorRole, QPalette::ColorRole> TextOnBackground[] = {
        {QPalette::WindowText, QPalette::Window},
        {QPalette::Text, QPalette::Base},
        {QPalette::ButtonText, QPalette::Button},
    };

    QPalette designed_;
};

template <class Filter>
void KeepColor(QWidget* control, TColor color)
{
    if (auto* existing = control->findChild<Filter*>(QString(), Qt::FindDirectChildrenOnly)) {
        existing->SetColor(color);
    } else {
        new Filter(control, color);
    }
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

void KeepTextReadable(QWidget* control)
{
    new ReadableText(control);
}

#include "ControlColor.moc"
