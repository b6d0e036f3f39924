// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The window measured from inside:
//   open DIR [OPENS]
//               OPENS times (1 unless given) a fresh window shown, then its
//               click on "Megnyitás" to both lists painted, in ns a line;
//               then the peak resident memory in KiB after the first
//   core DIR [OPENS]
//               OpenSourceFile alone into two fresh plain line lists, the
//               same way
//   idle        the peak resident memory of the shown window, in KiB
//   startup     start to the first painted window, then exit
//   growth DIR PRESSES BLOCK
//               the median ns of a press on a window of fewer than a
//               hundred presses' lines, and on one of PRESSES - BLOCK
//               presses' lines and more, BLOCK presses each, in turns, each
//               to the repaint a user would see
// An open of the large source is mostly the making present of its 248 MiB,
// which on some virtual machines costs up to five times more in a process
// that finds the memory freed before it already taken back by the host.
// So a process opens several times: each open after the first starts from
// the memory the one before freed, on both sides alike.
#include "Application.h"
#include "LineFiles.h"
#include "PaintWatch.h"
#include "Unit1.h"

#include <QDir>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

long long NowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The middle of times, which it reorders.
long long Median(std::vector<long long>& times)
{
    std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
    return times[times.size() / 2];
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

int Core(int opens)
{
    for (int i = 0; i < opens; ++i) {
        core::VectorLineList list1, list2;
        const long long start = NowNs();
        core::OpenSourceFile(list1, list2, core::SourceFileName);
        std::printf("%lld\n", NowNs() - start);
    }
    return 0;
}

// Each open on a window of its own, so that each starts from empty lists
// like a user's first click; the one before is gone, its lines freed,
// before the next is shown.
int Open(int opens)
{
    long peak = 0;
    for (int i = 0; i < opens; ++i) {
        TForm1 form;
        ShowAndPaint(form);
        PaintWatch watch({form.ListBox1->viewport(), form.ListBox2->viewport()});
        const long long start = NowNs();
        form.Button1->click();
        watch.WaitAllPainted();
        std::printf("%lld\n", NowNs() - start);
        if (form.ListBox1->Items().Count() + form.ListBox2->Items().Count() != 31) {
            return 1;
        }
        if (i == 0) {
            peak = PeakKib();
        }
    }
    std::printf("%ld\n", peak);
    return 0;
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

// A press of "Megnyitás" on form, to the repaint a user would see.
long long TimedPress(TForm1& form)
{
    PaintWatch watch({form.ListBox1->viewport(), form.ListBox2->viewport()});
    const long long start = NowNs();
    form.Button1->click();
    watch.WaitAllPainted();
    return NowNs() - start;
}

// Grows a window by presses - block presses, then alternates block presses
// on it with as many on a window that a fresh one replaces every hundred
// presses, so that both meet the same moments of the machine.
int Growth(TApplication& app, int presses, int block)
{
    app.CreateForm(Form1);
    ShowAndPaint(*Form1);
    for (int press = 0; press < presses - block; ++press) {
        Form1->Button1->click();
    }
    std::vector<long long> small, grown;
    std::unique_ptr<TForm1> fresh;
    for (int press = 0; press < block; ++press) {
        if (press % 100 == 0) {
            fresh = std::make_unique<TForm1>();
            ShowAndPaint(*fresh);
        }
        if (press % 2 == 0) {
            small.push_back(TimedPress(*fresh));
            grown.push_back(TimedPress(*Form1));
        } else {
            grown.push_back(TimedPress(*Form1));
            small.push_back(TimedPress(*fresh));
        }
    }
    std::printf("%lld\n%lld\n", Median(small), Median(grown));
    return 0;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc < 2) {
        std::fprintf(
            stderr,
            "usage: bench_gui open|core|idle|startup|growth [DIR [OPENS | PRESSES BLOCK]]\n");
        return 2;
    }
    const std::string mode = argv[1];
    if (argc >= 3) {
        QDir::setCurrent(QString::fromLocal8Bit(argv[2]));
    }
    const int opens = argc >= 4 ? std::atoi(argv[3]) : 1;
    if (mode == "core") {
        return Core(opens);
    }

    TApplication app(argc, argv);
    app.Initialize();
    if (mode == "open") {
        return Open(opens);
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
