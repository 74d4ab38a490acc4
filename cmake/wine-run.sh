#!/usr/bin/env bash
# Runs a Windows program of the build under Wine, headless: the emulator CTest and the test
# scripts run the .exe files through.
# Usage: wine-run.sh DEFAULT_PREFIX PROGRAM [ARGUMENTS...]
#
# The prefix is $WINEPREFIX when set, else DEFAULT_PREFIX; it is made on first use. A wine
# server is started when none runs for the prefix and stays QUELLOR_WINE_LINGER seconds
# (default 60) after the last program, so that each test does not pay Wine's start-up.
# The program's output goes through files: Wine's background services inherit whatever
# output the first program has, and a caller that reads a pipe would wait for them.
set -euo pipefail

default_prefix=$1
shift
export WINEPREFIX=${WINEPREFIX:-$default_prefix}
# wineserver refuses a relative prefix.
[[ $WINEPREFIX == /* ]] || WINEPREFIX=$PWD/$WINEPREFIX
export WINEARCH=${WINEARCH:-win32}
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}

# One caller at a time starts the server and makes the prefix. The lock's descriptor is
# closed for Wine's processes, which outlive the caller and would keep the lock.
# What Wine says while it starts goes to a file, shown only when the start fails.
mkdir -p "$WINEPREFIX"
start_log=$(mktemp)
trap 'rm -f "$start_log"' EXIT
if ! (
  flock 9
  if ! wineserver -k0 2>/dev/null; then
    wineserver -p"${QUELLOR_WINE_LINGER:-60}" >"$start_log" 2>&1 </dev/null 9>&-
  fi
  if [[ ! -f "$WINEPREFIX/system.reg" ]]; then
    wine wineboot -i >>"$start_log" 2>&1 </dev/null 9>&-
  fi
) 9>"$WINEPREFIX/.quellor-lock"; then
  echo "wine-run.sh: Wine could not be started in $WINEPREFIX:" >&2
  cat "$start_log" >&2
  exit 1
fi

out=$(mktemp)
err=$(mktemp)
trap 'rm -f "$start_log" "$out" "$err"' EXIT
status=0
wine "$@" >"$out" 2>"$err" 9>&- || status=$?
cat "$out"
cat "$err" >&2
exit "$status"
