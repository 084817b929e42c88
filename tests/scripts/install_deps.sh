#!/usr/bin/env bash
# install_deps.sh <source folder>: scripts/install-deps runs no apt-get and needs no root when every
# package is installed; with a package missing it names it (and the command that installs it) to a
# user who is not root, and installs only that one as root. scripts/jobs reads VELKARI_JOBS.
set -euo pipefail
src=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# Stand-ins on PATH: apt-get only records its calls; id answers $FAKE_UID; dpkg-query, when
# $MISSING is set, reports that one package missing and every other installed.
mkdir -p "$work/fake" "$work/fake_dpkg"
cat >"$work/fake/apt-get" <<'FAKE'
#!/bin/sh
echo "apt-get $*" >>"$APT_LOG"
FAKE
cat >"$work/fake/id" <<'FAKE'
#!/bin/sh
echo "$FAKE_UID"
FAKE
cat >"$work/fake_dpkg/dpkg-query" <<'FAKE'
#!/bin/sh
for last; do :; done
[ "$last" = "$MISSING" ] || printf 'install ok installed'
FAKE
chmod +x "$work"/fake/* "$work"/fake_dpkg/*
export APT_LOG="$work/apt.log"

run_install_deps() { # uid, extra PATH folder
  : >"$APT_LOG"
  FAKE_UID=$1 PATH="$2$work/fake:$PATH" "$src/scripts/install-deps" >"$work/out" 2>&1
}

# This machine's real package database: the suite runs after install-deps put everything in place.
status=0
run_install_deps 1000 "" || status=$?
[ "$status" -eq 0 ] || fail "everything installed: exit $status: $(cat "$work/out")"
[ ! -s "$APT_LOG" ] || fail "everything installed: apt-get ran: $(cat "$APT_LOG")"

export MISSING=ffmpeg
status=0
run_install_deps 1000 "$work/fake_dpkg:" || status=$?
[ "$status" -eq 1 ] || fail "missing, not root: exit $status"
grep -q "missing packages: ffmpeg$" "$work/out" || fail "missing, not root: not named: $(cat "$work/out")"
grep -q "apt-get install --no-install-recommends ffmpeg$" "$work/out" \
  || fail "missing, not root: no install command: $(cat "$work/out")"
[ ! -s "$APT_LOG" ] || fail "missing, not root: apt-get ran: $(cat "$APT_LOG")"

status=0
run_install_deps 0 "$work/fake_dpkg:" || status=$?
[ "$status" -eq 0 ] || fail "missing, root: exit $status: $(cat "$work/out")"
expected=$'apt-get update -qq\napt-get install -y -qq --no-install-recommends ffmpeg'
[ "$(cat "$APT_LOG")" = "$expected" ] || fail "missing, root: apt-get calls: $(cat "$APT_LOG")"
unset MISSING

# VELKARI_JOBS: value | jobs chosen, or "refused"
while IFS='|' read -r value want; do
  got=$(cd "$src" && unset VELKARI_JOBS && { [ -z "$value" ] || export VELKARI_JOBS="$value"; } \
    && bash -c 'source scripts/jobs && echo "$jobs"' 2>/dev/null) || got=refused
  [ "$got" = "$want" ] || fail "VELKARI_JOBS=\"$value\": got $got, want $want"
done <<CASES
|$(nproc)
3|3
12|12
0|refused
-2|refused
x|refused
4x|refused
CASES

[ "$failures" -eq 0 ]
