# The Wine test bench: a private Xvfb display and a fresh Wine prefix in the
# build tree. Source it, call wine_bench_start, and wine_bench_stop is run at exit.
# Needs ROOT and BUILD (scripts/common.sh).

WINE_BENCH_XVFB_PID=""

wine_bench_start() {
  export WINEPREFIX="$BUILD/wineprefix"
  export WINEDEBUG=-all
  # Without the menu builder, the shortcuts that setup writes into the prefix's
  # Start menu and desktop make no launchers in the real home folder.
  export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
  export WINEARCH=win64
  trap wine_bench_stop EXIT
  trap 'exit 130' INT TERM

  if [[ -z "${DISPLAY:-}" || "${TAVOLIN_OWN_DISPLAY:-1}" == 1 ]]; then
    local fd_file
    fd_file="$(mktemp)"
    Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$fd_file" >/dev/null 2>&1 &
    WINE_BENCH_XVFB_PID=$!
    for _ in $(seq 100); do
      [[ -s "$fd_file" ]] && break
      sleep 0.1
    done
    export DISPLAY=":$(head -n1 "$fd_file")"
    rm -f "$fd_file"
  fi

  rm -rf "$WINEPREFIX"
  wineboot -i >/dev/null 2>&1 || true
  wineserver -w
  # The tests start from a 96 DPI desktop; a test that needs another scale sets it itself.
  wine reg add "HKCU\\Control Panel\\Desktop" /v LogPixels /t REG_DWORD /d 96 /f >/dev/null 2>&1 || true
  # The display has no window manager. Windows that Wine hands to one (the
  # separate-window panel: a popup with a thick frame and WS_EX_APPWINDOW) wait
  # 2 s when they are hidden or destroyed for a WM_STATE change that never comes.
  wine reg add "HKCU\\Software\\Wine\\X11 Driver" /v Managed /t REG_SZ /d N /f >/dev/null 2>&1 || true
  wineserver -w
  wine_small_volume_start
}

# A volume of 88 KiB as drive T:, for the full-disk test, where the machine
# lets us mount one (a tmpfs needs the right to mount); otherwise that test is
# skipped and says so.
WINE_BENCH_SMALL_VOLUME=""
wine_small_volume_start() {
  local dir="$BUILD/small-volume"
  mkdir -p "$dir"
  if mount -t tmpfs -o size=88k tmpfs "$dir" >/dev/null 2>&1; then
    WINE_BENCH_SMALL_VOLUME="$dir"
    ln -sfn "$dir" "$WINEPREFIX/dosdevices/t:"
    export TAVOLIN_SMALL_VOLUME='T:'
  fi
}

wine_bench_stop() {
  if [[ -n "${WINEPREFIX:-}" ]]; then
    wineserver -k >/dev/null 2>&1 || true
  fi
  if [[ -n "${WINE_BENCH_SMALL_VOLUME:-}" ]]; then
    umount "$WINE_BENCH_SMALL_VOLUME" >/dev/null 2>&1 || true
    WINE_BENCH_SMALL_VOLUME=""
  fi
  if [[ -n "$WINE_BENCH_XVFB_PID" ]]; then
    kill "$WINE_BENCH_XVFB_PID" 2>/dev/null || true
    wait "$WINE_BENCH_XVFB_PID" 2>/dev/null || true
    WINE_BENCH_XVFB_PID=""
  fi
}
