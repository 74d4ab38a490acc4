#!/usr/bin/env bash
# Runs every command of the operator's docs as an operator would, on the two packages: the
# Linux forms (the sh blocks of docs/operator/README.md and TOOLS.md) with bash in a Linux
# server tree, the Windows forms (their bat blocks) with cmd under Wine in a Windows server
# tree, and fails unless each one succeeds. The trees are laid out as the docs say: a Linux
# server in /srv/cs (made in a temporary folder, which stands in for /srv/cs in each command)
# with the zips downloaded beside the unzipped quellor-tools/; a Windows server in C:\srcds of
# the Wine prefix, with the tools in C:\quellor-tools. The operator's README runs from the
# download folder (Linux) and C:\ (Windows), the tools' README from quellor-tools/. A block
# that follows the comment "<!-- not run by the operator commands' test ... -->" is left out
# (it installs system packages). The game folder holds the operator's cfg, a map and a log.
# Usage: bash tests/package/check_operator_commands.sh [ZIP] [TOOLS_ZIP]
#   The Wine prefix is WINEPREFIX, else build/windows/wine.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
version=$(sed -n 's/^project(Quellor VERSION \([0-9.]*\).*/\1/p' "$source_dir/CMakeLists.txt")
zip=$(realpath "${1:-$source_dir/build/quellor-$version.zip}")
tools_zip=$(realpath "${2:-$source_dir/build/quellor-tools-$version.zip}")
prefix=${WINEPREFIX:-$source_dir/build/windows/wine}
wine_run=$source_dir/cmake/wine-run.sh
drive_c=$prefix/drive_c
work=$(mktemp -d)
trap 'rm -rf "$work" "$drive_c/srcds" "$drive_c/quellor-tools" "$drive_c/quellor-commands"' EXIT
failures=0 commands=0

# The lines of the code blocks of one kind (sh or bat) in a Markdown file, one command a line,
# without the indentation of their block.
commands_of() {
  awk -v kind="$2" '
    /<!-- not run by the operator commands. test/ { skip = 1; next }
    !inside && /^ *```/ {
      inside = 1; ours = match($0, "^ *```" kind "$"); indent = RLENGTH - length(kind) - 3
      skipping = skip; skip = 0; next
    }
    inside && /^ *```/ { inside = 0; next }
    inside && ours && !skipping { line = substr($0, indent + 1); if (line != "") print line }
  ' "$1"
}

# A game folder's own files, besides the package: the operator's cfg, a map and a log.
furnish() {
  mkdir -p "$1/cfg" "$1/maps" "$1/logs"
  cp "$source_dir/examples/quellor.cfg" "$1/cfg/quellor.cfg"
  : >"$1/maps/de_dust2.bsp"
  cp "$source_dir/examples/evening.log" "$1/logs/L1221000.log"
}

check() {  # doc, command, status, output
  commands=$((commands + 1))
  # cmd's words for a program it cannot find, Windows' and Wine's, and bash's.
  if [[ $3 != 0 || $4 == *"not recognized"* || $4 == *"t recognize"* ||
        $4 == *"command not found"* ]]; then
    echo "FAILED ($1, status $3): $2" >&2
    echo "$4" | head -20 >&2
    failures=$((failures + 1))
  fi
}

# --- Linux ---------------------------------------------------------------------------------
downloads=$work/downloads
server=$work/srv/cs
mkdir -p "$downloads" "$server/bin"
cp "$zip" "$tools_zip" "$downloads/"
(cd "$downloads" && unzip -q "$(basename "$tools_zip")")
cp "$downloads/quellor-tools/linux/tier0_i486.so" "$downloads/quellor-tools/linux/vstdlib_i486.so" \
  "$server/bin/"
furnish "$server/cstrike"
for doc in README.md TOOLS.md; do
  folder=$downloads
  [[ $doc == TOOLS.md ]] && folder=$downloads/quellor-tools
  while IFS= read -r line; do
    command=${line//\/srv\/cs/$server}
    status=0
    output=$(cd "$folder" && env -u LD_LIBRARY_PATH bash -c "$command" </dev/null 2>&1) || status=$?
    check "$doc, Linux" "$line" "$status" "$output"
  done < <(commands_of "$source_dir/docs/operator/$doc" sh)
done
# The install command of the README put the plug-in where the server reads it.
[[ -f $server/cstrike/addons/quellor.vdf ]] || { echo "FAILED: nothing unzipped into the game folder" >&2; failures=$((failures + 1)); }

# --- Windows, under Wine -------------------------------------------------------------------
bash "$wine_run" "$prefix" cmd /c exit >/dev/null  # the prefix made and its server started
rm -rf "$drive_c/srcds" "$drive_c/quellor-tools" "$drive_c/quellor-commands"
mkdir -p "$drive_c/srcds/bin" "$drive_c/srcds/cstrike" "$drive_c/quellor-commands"
# Extract All into C:\srcds\cstrike and into C:\, as the README says.
(cd "$drive_c/srcds/cstrike" && unzip -q "$zip")
(cd "$drive_c" && unzip -q "$tools_zip")
cp "$drive_c/quellor-tools/windows/tier0.dll" "$drive_c/quellor-tools/windows/vstdlib.dll" \
  "$drive_c/srcds/bin/"
furnish "$drive_c/srcds/cstrike"
n=0
for doc in README.md TOOLS.md; do
  folder='C:\'
  [[ $doc == TOOLS.md ]] && folder='C:\quellor-tools'
  while IFS= read -r line; do
    n=$((n + 1))
    # As typed at the prompt; in a batch file a for loop's variable takes %% (the docs say so).
    printf '@echo off\r\ncd /d %s\r\n%s\r\nexit /b %%errorlevel%%\r\n' "$folder" "${line//%/%%}" \
      >"$drive_c/quellor-commands/$n.bat"
    status=0
    output=$(bash "$wine_run" "$prefix" cmd /c "C:\\quellor-commands\\$n.bat" </dev/null 2>&1) || status=$?
    check "$doc, Windows" "$line" "$status" "$output"
  done < <(commands_of "$source_dir/docs/operator/$doc" bat)
done

if ((failures)); then
  echo "$failures of $commands commands of the operator's docs failed" >&2
  exit 1
fi
echo "the operator's docs: all $commands commands ran, on Linux and on Windows under Wine"
