#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs a cross-built Qt test under Wine and prints its log. A Windows test
# program without a console logs to the debugger channel, where no one
# reads it, so the log goes to a file first.
# Usage: wine-qt-test.sh COMMAND...   (a command that starts the test
# program under Wine; the log option is added after its arguments)
set -uo pipefail
log=$(mktemp --suffix=.txt)
trap 'rm -f "$log"' EXIT
"$@" -o "Z:${log//\//\\},txt"
status=$?
cat "$log"
exit "$status"
