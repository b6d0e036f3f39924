// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QApplication>
#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <vector>

// The title a program gets when it sets none: its executable's file name
// without folder and without everything from the first full stop, the
// first character kept as it is and the rest in lower case.
QString TitleFromExecutableName(const QString& path);

// The error box's text: a full stop is added when the text is not empty
// and its last character's code is above that of the full stop.
QString ErrorBoxText(const QString& text);

// Whether windows can be shown, judged before any application object
// exists: on X11 and Wayland systems a display must be named (DISPLAY,
// WAYLAND_DISPLAY), unless Qt's platform is chosen by hand (QT_QPA_PLATFORM,
// -platform), which is then trusted. Without one, Qt would end the program
// on its first window.
bool WindowSystemThere(int argc, char** argv);

// The application object: start-up, the main window, the event loop, and
// the one place where an exception from an event handler is shown.
class TApplication : public QApplication {
    Q_OBJECT
public:
    TApplication(int& argc, char** argv);
    ~TApplication() override;

    // The running application object, or nullptr when the program runs
    // on a plain QApplication.
    static TApplication* Current();

    void Initialize();

    // Creates a window and stores it in ref; the first one created becomes
    // the main window. The application owns every window it creates, and
    // clears ref when it destroys the window at the end of Run.
    template <class TForm>
    void CreateForm(TForm*& ref)
    {
        auto form = std::make_unique<TForm>();
        ref = form.get();
        forms_.push_back(std::move(form));
        clearRefs_.push_back([&ref] { ref = nullptr; });
    }

    // Shows the main window and runs the event loop until it closes.
    int Run();

    QWidget* MainForm() const { return forms_.empty() ? nullptr : forms_.front().get(); }
    const QString& Title() const { return title_; }

    // Shows the error box for an exception that ended a handler.
    void ShowException(const std::exception& error);

private:
    QString title_;
    std::vector<std::unique_ptr<QWidget>> forms_;
    std::vector<std::function<void()>> clearRefs_;
};

// The title of the running program, whichever application object runs it.
QString ApplicationTitle();

// The window a box belongs over, so that the system keeps the box above
// it: the active window, or the main window while the system has activated
// none (a Wayland compositor may not have yet, or may not say).
QWidget* BoxOwner();

// Hands an exception that ended an event handler to the application's
// error box. Never throws.
void HandleException(std::exception_ptr error) noexcept;
