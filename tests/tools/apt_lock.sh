#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The install script and a package manager that holds apt's locks, as the
# desktop's automatic updates do after the first boot: it waits and then
# succeeds, or says why it gave up. It asks apt for packages that are
# installed already, so the machine's packages stay as they are.
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)

((EUID == 0)) || { echo "SKIP: only root can take apt's locks (not root here)"; exit 77; }
command -v python3 >/dev/null || { echo "SKIP: python3 is not installed"; exit 77; }
dpkg-query -W -f='${db:Status-Status}\n' acl attr 2>/dev/null | grep -qvx installed &&
    { echo "SKIP: acl and attr, the packages it asks for again, are not installed"; exit 77; }

work=$(mktemp -d)
holder_pid=
trap '[[ -z $holder_pid ]] || kill "$holder_pid" 2>/dev/null; rm -rf "$work"' EXIT

# Holds LOCK for SECONDS as apt does (an fcntl write lock); returns once
# it is held.
hold() { # LOCK SECONDS
    python3 - "$1" "$2" >"$work/held" <<'PY' &
import fcntl, os, sys, time
fd = os.open(sys.argv[1], os.O_RDWR | os.O_CREAT, 0o640)
fcntl.lockf(fd, fcntl.LOCK_EX)
print("held", flush=True)
time.sleep(float(sys.argv[2]))
PY
    holder_pid=$!
    while [[ ! -s $work/held ]]; do sleep 0.1; done
    : >"$work/held"
}

failures=0 passes=0
fail() { failures=$((failures + 1)); echo "FAILED: $row: $*"; }

dpkg-query -W -f='${Package} ${Version}\n' >"$work/before"

# Each row: the lock held, for how long, how long the script may wait,
# the outcome wanted, and what it must say.
rows=(
    "/var/lib/dpkg/lock-frontend|8|120|0|waiting for another package manager (process $$"
    "/var/lib/apt/lists/lock|8|120|0|waiting for another package manager"
    "/var/lib/dpkg/lock-frontend|120|6|1|apt is still in use by process"
)
for entry in "${rows[@]}"; do
    IFS='|' read -r lock held wait want said <<<"$entry"
    row="$lock held ${held} s, waiting up to ${wait} s"
    hold "$lock" "$held"
    said=${said//"$$"/"$holder_pid"}
    started=$SECONDS status=0
    FAJL_DEPS_ALWAYS=1 FAJL_APT_LOCK_WAIT=$wait "$repo/tools/install-deps.sh" file-tests \
        >"$work/out" 2>&1 || status=$?
    took=$((SECONDS - started))
    kill "$holder_pid" 2>/dev/null || true
    wait "$holder_pid" 2>/dev/null || true
    holder_pid=
    ok=1
    [[ $status == "$want" ]] || { fail "exit status $status, wanted $want"; ok=0; }
    grep -qF "$said" "$work/out" || { fail "it did not say \"$said\""; ok=0; }
    # Waiting means not failing at once, and succeeding only after the lock went.
    if ((want == 0 && took < held - 1)); then fail "it finished after ${took} s, while the lock was held"; ok=0; fi
    ((ok == 0)) && sed 's/^/  | /' "$work/out"
    ((ok == 1)) && { passes=$((passes + 1)); echo "ok: $row (${took} s)"; }
done

dpkg-query -W -f='${Package} ${Version}\n' >"$work/after"
row="the machine's packages"
if cmp -s "$work/before" "$work/after"; then passes=$((passes + 1)); echo "ok: $row unchanged"; else fail "changed: $(diff "$work/before" "$work/after" | head -5)"; fi

echo "$passes passed, $failures failed"
((failures == 0))
