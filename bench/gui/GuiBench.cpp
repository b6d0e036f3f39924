// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The window measured from inside, one figure per run:
//   open DIR    click on "Megnyitás" to both lists painted, in ns; then the
//               peak resident memory in KiB
//   core DIR    OpenSourceFile alone into two plain line lists, in ns
//   idle        the peak resident memory of the shown window, in KiB
//   startup     start to the first painted window, then exit
//   growth DIR PRESSES BLOCK
//               ns of the first and of the last BLOCK presses of PRESSES,
//               each followed by the repaint a user would see
#include "Application.h"
#include "LineFiles.h"
#include "PaintWatch.h"
#include "Unit1.h"

#include <QDir>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

namespace {

long long NowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

long PeakKib()
{
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmHWM:") {
            long kib = 0;
            status >> kib;
            return kib;
        }
    }
    return -1;
}

void ShowAndPaint(TForm1& form)
{
    PaintWatch watch({&form});
    form.show();
    watch.WaitAllPainted();
}

int Core()
{
    core::VectorLineList list1, list2;
    const long long start = NowNs();
    core::OpenSourceFile(list1, list2, core::SourceFileName);
    std::printf("%lld\n", NowNs() - start);
    return 0;
}

int Open(TApplication& app)
{
    app.CreateForm(Form1);
    ShowAndPaint(*Form1);
    PaintWatch watch({Form1->ListBox1->viewport(), Form1->ListBox2->viewport()});
    const long long start = NowNs();
    Form1->Button1->click();
    watch.WaitAllPainted();
    std::printf("%lld\n%ld\n", NowNs() - start, PeakKib());
    return Form1->ListBox1->Items().Count() + Form1->ListBox2->Items().Count() == 31 ? 0 : 1;
}

int Idle(TApplication& app)
{
    app.CreateForm(Form1);
    ShowAndPaint(*Form1);
    std::printf("%ld\n", PeakKib());
    return 0;
}

int Startup(TApplication& app)
{
    app.CreateForm(Form1);
    PaintWatch watch({Form1});
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &app, [&] {
        if (watch.AllPainted()) {
            app.quit();
        }
    });
    poll.start(0);
    return app.Run();
}

int Growth(TApplication& app, int presses, int block)
{
    app.CreateForm(Form1);
    ShowAndPaint(*Form1);
    PaintWatch watch({Form1->ListBox1->viewport(), Form1->ListBox2->viewport()});
    long long first = 0, last = 0, blockStart = NowNs();
    for (int press = 1; press <= presses; ++press) {
        watch.Reset();
        Form1->Button1->click();
        watch.WaitAllPainted();
        if (press % block == 0) {
            const long long now = NowNs();
            if (press == block) {
                first = now - blockStart;
            }
            if (press == presses) {
                last = now - blockStart;
            }
            blockStart = now;
        }
    }
    std::printf("%lld\n%lld\n", first, last);
    return 0;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc < 2) {
        std::fprintf(stderr,
                     "usage: bench_gui open|core|idle|startup|growth [DIR [PRESSES BLOCK]]\n");
        return 2;
    }
    const std::string mode = argv[1];
    if (argc >= 3) {
        QDir::setCurrent(QString::fromLocal8Bit(argv[2]));
    }
    if (mode == "core") {
        return Core();
    }

    TApplication app(argc, argv);
    app.Initialize();
    if (mode == "open") {
        return Open(app);
    }
    if (mode == "idle") {
        return Idle(app);
    }
    if (mode == "startup") {
        return Startup(app);
    }
    if (mode == "growth" && argc == 5) {
        return Growth(app, std::atoi(argv[3]), std::atoi(argv[4]));
    }
    std::fprintf(stderr, "bench_gui: unknown mode %s\n", argv[1]);
    return 2;
}
