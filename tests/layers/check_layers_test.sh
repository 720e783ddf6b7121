#!/usr/bin/env bash
# The layer check itself: a tree with only downward and allowed sideways
# includes passes; each planted wrong include makes it fail.
set -euo pipefail
check="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/scripts/check_layers.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

plant() {  # plant FILE INCLUDED
  mkdir -p "$(dirname "$work/src/$1")"
  printf '#pragma once\n#include <vector>\n#include "%s"\n' "$2" >"$work/src/$1"
}

expect() {  # expect pass|fail DESCRIPTION
  if "$check" "$work/src" >"$work/out" 2>&1; then outcome=pass; else outcome=fail; fi
  if [[ "$outcome" != "$1" ]]; then
    echo "FAILED: $2: expected $1, got $outcome"; cat "$work/out"; exit 1
  fi
  echo "ok: $2"
}

plant app/hub_win.cpp panel/panel_window_win.h
plant panel/panel_window_win.cpp menu/menu.h
plant services/editor.cpp menu/menu.h
plant setup/setup.cpp startup/run_value.h
plant panel/settings_menu_win.cpp startup/start_with_windows_win.h
plant render/layout.cpp model/settings.h
plant model/settings.h dates/civil_date.h
plant dates/caption.cpp text/ui_text.h
plant text/ui_text_win.cpp platform/utf_win.h
expect pass "downward and allowed sideways includes"

for wrong in "render/upward.cpp panel/panel_geometry.h" "dates/upward.cpp model/task_store.h" \
             "menu/sideways.cpp panel/panel_window_win.h" "startup/sideways.cpp setup/setup.h" \
             "startup/back_to_panel.cpp panel/panel_window_win.h" \
             "model/pure.cpp platform/utf_win.h" "stray/file.cpp model/settings.h"; do
  set -- $wrong
  plant "$1" "$2"
  expect fail "$1 including $2"
  rm "$work/src/$1"
done
