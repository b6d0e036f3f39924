#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Checks the labels of the tests in a build folder (docs/testing.md lists
# them): every test has some, each one of those below, and quick goes with
# no other. Prints how many tests are quick. make quick and make check run
# it before their tests, so that a new test says what it needs.
# Usage: test-labels.sh BUILD_DIR
set -euo pipefail
build=${1:?usage: test-labels.sh BUILD_DIR}
known="quick root display wine fs race network package"

# ctest -N -V prints a test's labels, if any, on a line before its name.
listing=$(cd "$build" && ctest -N -V)
awk -v known="$known" '
    BEGIN { split(known, list, " "); for (i in list) { is_known[list[i]] = 1 } }
    /^Labels:/ { labels = substr($0, 9); next }
    /^ *Test +#[0-9]+: / {
        name = $0
        sub(/^ *Test +#[0-9]+: /, "", name)
        n = split(labels, label, " ")
        total++
        if (n == 0) {
            print "test-labels: " name " has no labels" > "/dev/stderr"
            bad++
        }
        is_quick = 0
        for (i = 1; i <= n; i++) {
            if (!(label[i] in is_known)) {
                print "test-labels: " name ": unknown label " label[i] > "/dev/stderr"
                bad++
            }
            is_quick += label[i] == "quick"
        }
        if (is_quick && n > 1) {
            print "test-labels: " name " is quick beside others: " labels > "/dev/stderr"
            bad++
        }
        quick += is_quick
        labels = ""
    }
    END {
        if (bad) {
            print "test-labels: label each test quick or by what it needs: " known \
                " (docs/testing.md)" > "/dev/stderr"
            exit 1
        }
        print "test-labels: " quick " of " total " tests are quick"
    }' <<<"$listing"
