#!/usr/bin/env bash
# Installs what is missing, builds Tavolin.exe and starts it: under Wine here,
# on a virtual display when there is none (then a screenshot is saved).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
"$ROOT/scripts/install_deps.sh"
build_windows

exe="$BUILD/win/bin/Tavolin.exe"
export WINEPREFIX="${WINEPREFIX:-$HOME/.wine-tavolin}"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
# A new prefix is made without a display; its wineserver must be gone before
# the program starts on the virtual one.
if [[ ! -d "$WINEPREFIX" ]]; then wineboot -i >/dev/null 2>&1 || true; wineserver -w; fi

if [[ -n "${DISPLAY:-}" ]]; then
  exec wine "$exe" "$@"
fi

# No display: start a virtual one, run the program, and show what it draws.
shot="$BUILD/screenshot.png"
xvfb-run -a -s "-screen 0 1920x1080x24" bash -c '
  wine "$1" & pid=$!
  for _ in $(seq 120); do
    sleep 0.5
    if ! kill -0 $pid 2>/dev/null; then break; fi
    # The panel: a window of the program at least 100 pixels wide (its title
    # follows the language, so it is found by its class).
    if xwininfo -root -tree 2>/dev/null | grep -qE "\(\"tavolin\.exe\" .* [0-9]{3,}x[0-9]{3,}\+"; then sleep 1; break; fi
  done
  import -window root "$2" 2>/dev/null && echo "Screenshot: $2"
  # Nobody can use the program on the virtual display: end it with the display.
  kill $pid 2>/dev/null
  wait $pid 2>/dev/null
  wineserver -k 2>/dev/null || true' _ "$exe" "$shot"
