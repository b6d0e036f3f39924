// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>

#include <algorithm>
#include <vector>

// Counts the paint events of some widgets, so that a measurement can run
// the event loop until every one of them has painted.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(std::vector<QWidget*> widgets)
        : widgets_(std::move(widgets))
        , painted_(widgets_.size())
    {
        for (QWidget* w : widgets_) {
            w->installEventFilter(this);
        }
    }

    void Reset() { std::fill(painted_.begin(), painted_.end(), false); }

    bool AllPainted() const
    {
        return std::all_of(painted_.begin(), painted_.end(), [](bool p) { return p; });
    }

    void WaitAllPainted()
    {
        while (!AllPainted()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            for (std::size_t i = 0; i < widgets_.size(); ++i) {
                if (widgets_[i] == watched) {
                    painted_[i] = true;
                }
            }
        }
        return false;
    }

private:
    std::vector<QWidget*> widgets_;
    std::vector<bool> painted_;
};
