#!/usr/bin/env bash
# Fails when a source file under src/ includes a folder above its own.
# Folders depend one way, top to bottom; a few pairs may also meet sideways.
# Usage: check_layers.sh [SOURCE_ROOT]   (default: the project's src/)
set -euo pipefail
root="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/src}"

# Top to bottom. The window folders share one level and meet only sideways as
# allowed below. platform/ serves the _win files of every level.
declare -A level=(
  [app]=8
  [panel]=7 [menu]=7 [services]=7 [setup]=7 [startup]=7
  [state]=6
  [render]=5
  [model]=4
  [dates]=3
  [text]=2
  [platform]=1
)
sideways=" panel>menu panel>services panel>startup services>menu setup>startup "

failures=0
while IFS= read -r -d '' file; do
  relative="${file#"$root"/}"
  own="${relative%%/*}"
  if [[ -z "${level[$own]:-}" ]]; then
    echo "$relative: folder '$own' is not on the map of layers"
    failures=$((failures + 1))
    continue
  fi
  while IFS= read -r line; do
    number="${line%%:*}"
    target="${line#*\"}"
    target="${target%%\"*}"
    [[ "$target" == */* ]] || continue
    folder="${target%%/*}"
    [[ "$folder" == "$own" ]] && continue
    if [[ -z "${level[$folder]:-}" ]]; then
      echo "$relative:$number: includes '$target' from a folder not on the map"
      failures=$((failures + 1))
    elif [[ "$folder" == platform && "$relative" != *_win.* ]]; then
      echo "$relative:$number: includes '$target', but only _win files may use platform/"
      failures=$((failures + 1))
    elif ((level[$folder] > level[$own])); then
      echo "$relative:$number: includes '$target' from a folder above its own"
      failures=$((failures + 1))
    elif ((level[$folder] == level[$own])) && [[ "$sideways" != *" $own>$folder "* ]]; then
      echo "$relative:$number: includes '$target' sideways, which is not allowed for $own/"
      failures=$((failures + 1))
    fi
  done < <(grep -n '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" || true)
done < <(find "$root" -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z)

if ((failures)); then
  echo "check_layers: $failures include(s) break the one-way order of folders"
  exit 1
fi
echo "check_layers: every include goes down or sideways as allowed"
