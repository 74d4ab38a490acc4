#!/usr/bin/env bash
# quellor-host.exe under Wine as an operator runs it: a script named by an absolute Unix path,
# as Wine hands it over; the Wine prefix given as a relative path; wildcards in file arguments,
# which cmd leaves to the program; a load error's number explained; a reader that goes away
# early, which ends the run quietly as on Linux.
# Usage: windows_host_test.sh WINE_RUN DEFAULT_PREFIX HOST_EXE MATCH_SCRIPT
set -euo pipefail
wine_run=$1 default_prefix=$2 host=$3 match=$4
prefix=${WINEPREFIX:-$default_prefix}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}

printf 'echo from an absolute path\n' >"$work/script.txt"
out=$(bash "$wine_run" "$default_prefix" "$host" --no-plugin "$work/script.txt") || true
[[ $out == "from an absolute path" ]] || fail "a script at $work/script.txt: $out"

out=$(cd "$work" && WINEPREFIX=$(realpath --relative-to=. "$prefix") \
  bash "$wine_run" unused "$host" --no-plugin "$work/script.txt" 2>&1) || true
[[ $out == "from an absolute path" ]] || fail "a relative WINEPREFIX: $out"

# Wildcards, as cmd hands them over: the files they match in the order of their names; a
# pattern that matches nothing is a file that cannot be read.
mkdir "$work/logs"
sed -n 1,12p "$(dirname "$match")/evening.log" >"$work/logs/L1221001.log"
cp "$work/logs/L1221001.log" "$work/logs/l1221000.LOG"
cp "$work/logs/L1221001.log" "$work/logs/L1221002.txt"
out=$(bash "$wine_run" "$default_prefix" "$host" --json --log "$work\\logs\\L1221*.log" 2>&1) || true
files=$(grep -o '"file":"[^"]*"' <<<"$out" | uniq | tr '\n' ' ') || true
expected="\"file\":\"$work\\\\logs\\\\l1221000.LOG\" \"file\":\"$work\\\\logs\\\\L1221001.log\" "
[[ $files == "$expected" ]] || fail "--log $work\\logs\\L1221*.log read: $files, not $expected"
status=0
out=$(bash "$wine_run" "$default_prefix" "$host" --check "$work/none*.cfg" 2>&1) || status=$?
[[ $status == 2 && $out == *"none*.cfg"* ]] || fail "a pattern that matches nothing: $status $out"

# A file that is no Windows library: Windows' error 193, told with what it means.
printf 'not a library\n' >"$work/quellor.dll"
out=$(bash "$wine_run" "$default_prefix" "$host" --plugin "$work/quellor.dll" "$work/script.txt" 2>&1) || true
[[ $out == *"(error 193) (Windows' error 193: the file is no 32-bit Windows library"* ]] ||
  fail "a file that is no library: $out"

# Wine itself, not wine-run.sh (which reads the program's output from a file), so that the
# pipe reaches the program; the prefix's services run already, since wine-run.sh started them.
set +o pipefail
WINEPREFIX=$prefix WINEDEBUG=-all wine "$host" "$match" 2>"$work/err" </dev/null | head -c 100 >/dev/null
status=${PIPESTATUS[0]}
set -o pipefail
[[ $status == 1 ]] || fail "a reader that goes away: exit status $status, not 1"
[[ ! -s "$work/err" ]] || fail "a reader that goes away: $(cat "$work/err")"

if ((failures)); then exit 1; fi
echo "quellor-host.exe under Wine: absolute paths, a relative prefix, wildcards, error 193 and a closed pipe pass"
