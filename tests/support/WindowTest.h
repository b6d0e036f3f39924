#pragma once

#include "StandIns.h"
#include "TestMain.h"
#include "Unit1.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Whole contents of a file in the working folder, "<missing>" when it
// can't be read, so that a comparison shows which.
inline QByteArray ReadFile(const QString& name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

inline void WriteFile(const QString& name, const QByteArray& bytes)
{
    QFile file(name);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// The program's window, shown and active, working in a scratch folder of
// its own that is made current for the test and removed after it.
class ScratchWindow {
public:
    // Call from a test's init(); beforeShow may adjust the new window.
    template <class BeforeShow>
    void Start(BeforeShow beforeShow)
    {
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
        oldDir_ = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir_->path()));
        form_ = std::make_unique<TForm1>();
        beforeShow(*form_);
        form_->show();
        form_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    }
    void Start()
    {
        Start([](TForm1&) {});
    }

    // Call from a test's cleanup().
    void Stop()
    {
        form_.reset();
        if (!oldDir_.isEmpty())
            QDir::setCurrent(oldDir_);
        dir_.reset();
    }

    TForm1& Form() { return *form_; }

private:
    std::unique_ptr<QTemporaryDir> dir_;
    QString oldDir_;
    std::unique_ptr<TForm1> form_;
};

// The main of a window test: the program's own set-up, stand-ins and all.
#define FAJL_WINDOW_TEST_MAIN(TestClass)                          \
    int main(int argc, char* argv[])                              \
    {                                                             \
        return RunQtTest<TestClass>(argc, argv, InstallStandIns); \
    }
