// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Application.h"

#include "AccessibleFactory.h"
#include "InOutError.h"
#include "TitleBar.h"

#include <QMessageBox>

#include <algorithm>
#include <cstring>
#include <new>

QString TitleFromExecutableName(const QString& path)
{
    // Both separators, so that a Windows path reads the same everywhere.
    const auto lastSeparator = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    QString name = path.mid(lastSeparator + 1);
    const auto firstStop = name.indexOf(u'.');
    if (firstStop >= 0) {
        name.truncate(firstStop);
    }
    if (name.isEmpty()) {
        return name;
    }
    return name.left(1) + name.mid(1).toLower();
}

QString ErrorBoxText(const QString& text)
{
    if (!text.isEmpty() && text.back().unicode() > u'.') {
        return text + u'.';
    }
    return text;
}

bool WindowSystemThere(int argc, char** argv)
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
        if (!qEnvironmentVariableIsEmpty(name)) {
            return true;
        }
    }
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-platform") == 0) {
            return true;
        }
    }
    return false;
#else
    Q_UNUSED(argc);
    Q_UNUSED(argv);
    return true;
#endif
}

TApplication::TApplication(int& argc, char** argv)
    : QApplication(argc, argv)
    , title_(TitleFromExecutableName(QApplication::applicationFilePath()))
{
    InstallAccessibleFactory();
}

TApplication::~TApplication() = default;

TApplication* TApplication::Current()
{
    return qobject_cast<TApplication*>(QCoreApplication::instance());
}

void TApplication::Initialize()
{
    // Qt has set everything up by the time the object exists; the call
    // stays so that a program's main block reads as it does on Windows.
}

int TApplication::Run()
{
    if (QWidget* main = MainForm()) {
        main->show();
    }
    const int status = exec();
    forms_.clear();
    for (const auto& clear : clearRefs_) {
        clear();
    }
    clearRefs_.clear();
    return status;
}

void TApplication::ShowException(const std::exception& error)
{
    QMessageBox box(QMessageBox::Critical, title_, ErrorBoxText(QString::fromUtf8(error.what())),
                    QMessageBox::Ok, BoxOwner());
    box.setWindowModality(Qt::ApplicationModal);
    FrameLaidOutWindow(box);
    box.exec();
}

QString ApplicationTitle()
{
    if (TApplication* app = TApplication::Current()) {
        return app->Title();
    }
    return TitleFromExecutableName(QCoreApplication::applicationFilePath());
}

QWidget* BoxOwner()
{
    if (QWidget* active = QApplication::activeWindow()) {
        return active;
    }
    TApplication* app = TApplication::Current();
    return app ? app->MainForm() : nullptr;
}

void HandleException(std::exception_ptr error) noexcept
{
    try {
        try {
            std::rethrow_exception(error);
        } catch (const std::bad_alloc&) {
            // The library's own text means nothing to a user: the system's
            // code for not enough memory, as the file handling reports it.
            throw core::EInOutError(core::code::NotEnoughMemory);
        }
    } catch (const std::exception& e) {
        if (TApplication* app = TApplication::Current()) {
            app->ShowException(e);
        } else {
            qCritical("%s", e.what());
        }
    } catch (...) {
        qCritical("unknown exception in an event handler");
    }
}
