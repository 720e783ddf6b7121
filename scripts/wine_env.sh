# The Wine test bench: slots side by side, each a private Xvfb display and a
# fresh Wine prefix of its own in the build tree. A prefix has its own
# wineserver, single-instance mutex, registry and profile, and a display its
# own windows, pointer and keyboard, so the end-to-end tests of one slot never
# meet those of another.
#
# Source it and call wine_bench_start [slots] (or wine_bench_begin [slots],
# other work, then wine_bench_ready); wine_bench_stop is run at exit.
# Needs ROOT and BUILD (scripts/common.sh). After the start:
#   TAVOLIN_WINE_SLOTS  the slots' folder: SLOT/prefix, SLOT/display
#   WINE_SLOTS_FILE     ctest's file of resources, one "wine_slot" per slot:
#                       ctest --resource-spec-file "$WINE_SLOTS_FILE" -j N
#                       gives each end-to-end test a slot of its own
#                       (scripts/wine_slot.sh reads which)
#   DISPLAY, WINEPREFIX those of slot 0, for a run by hand (wine X.exe, or
#                       ctest -R e2e.NAME without the file of resources)

WINE_BENCH_XVFB_PIDS=()
WINE_BENCH_PREFIXES=()
WINE_BENCH_MAKING=""

# The number of slots: half the cores (each slot keeps a test program, the
# program under test, its wineserver and its display busy), at least one.
# TAVOLIN_E2E_SLOTS chooses another.
wine_bench_slot_count() {
  if [[ -n "${TAVOLIN_E2E_SLOTS:-}" ]]; then
    echo "$TAVOLIN_E2E_SLOTS"
  else
    local cores
    cores="$(nproc)"
    echo $((cores / 2 > 0 ? cores / 2 : 1))
  fi
}

# wine_fixed COMMAND...: runs a Wine command without address space
# randomization, so every process it starts has the same layout. This Wine
# starts without a preloader: with a random layout, a library the system
# happened to map where Wine's shared user data must go fails a process start
# now and then ("failed to map the shared user data").
wine_fixed() {
  setarch "$(uname -m)" --addr-no-randomize "$@"
}

# wine_bench_display: starts an Xvfb on a free display, records its process
# id, and leaves its name in WINE_BENCH_DISPLAY.
wine_bench_display() {
  local fd_file
  fd_file="$(mktemp)"
  Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$fd_file" >/dev/null 2>&1 &
  WINE_BENCH_XVFB_PIDS+=($!)
  for _ in $(seq 100); do
    [[ -s "$fd_file" ]] && break
    sleep 0.1
  done
  WINE_BENCH_DISPLAY=":$(head -n1 "$fd_file")"
  rm -f "$fd_file"
  [[ "$WINE_BENCH_DISPLAY" != ":" ]]
}

# wine_bench_prefix PREFIX: a fresh prefix, set up for the tests. Runs with
# the DISPLAY it is given.
wine_bench_prefix() {
  local prefix="$1"
  rm -rf "$prefix"
  WINEPREFIX="$prefix" wine_fixed wineboot -i >/dev/null 2>&1 || true
  WINEPREFIX="$prefix" wineserver -w
  # The profile's Desktop, Documents, ... are links to the real home folder:
  # folders of the prefix's own instead, so that what setup puts on a
  # desktop stays in its slot.
  local profile link
  for profile in "$prefix"/drive_c/users/*/; do
    for link in "$profile"*; do
      if [[ -L "$link" ]]; then
        rm -f "$link"
        mkdir -p "$link"
      fi
    done
  done
  # The tests start from a 96 DPI desktop; a test that needs another scale sets it itself.
  WINEPREFIX="$prefix" wine_fixed wine reg add "HKCU\\Control Panel\\Desktop" /v LogPixels /t REG_DWORD /d 96 /f \
    >/dev/null 2>&1 || true
  # The display has no window manager. Windows that Wine hands to one (the
  # separate-window panel: a popup with a thick frame and WS_EX_APPWINDOW) wait
  # 2 s when they are hidden or destroyed for a WM_STATE change that never comes.
  WINEPREFIX="$prefix" wine_fixed wine reg add "HKCU\\Software\\Wine\\X11 Driver" /v Managed /t REG_SZ /d N /f \
    >/dev/null 2>&1 || true
  WINEPREFIX="$prefix" wineserver -w
}

# wine_bench_begin [slots]: the displays at once, and the first prefix made
# in the background (wineboot takes its time: the builds can go on meanwhile).
wine_bench_begin() {
  local count="${1:-$(wine_bench_slot_count)}"
  export WINEDEBUG=-all
  # Without the menu builder, the shortcuts that setup writes into the prefix's
  # Start menu and desktop make no launchers in the real home folder.
  export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
  export WINEARCH=win64
  trap wine_bench_stop EXIT
  trap 'exit 130' INT TERM

  export TAVOLIN_WINE_SLOTS="$BUILD/wine-slots"
  export WINE_SLOTS_FILE="$TAVOLIN_WINE_SLOTS/resources.json"
  rm -rf "$TAVOLIN_WINE_SLOTS" "$BUILD/wineprefix"
  mkdir -p "$TAVOLIN_WINE_SLOTS"

  # A display given from outside (TAVOLIN_OWN_DISPLAY=0) is one desktop:
  # one slot then.
  local own_display=1
  if [[ -n "${DISPLAY:-}" && "${TAVOLIN_OWN_DISPLAY:-1}" != 1 ]]; then
    own_display=0
    count=1
  fi

  local slot
  for ((slot = 0; slot < count; ++slot)); do
    mkdir -p "$TAVOLIN_WINE_SLOTS/$slot"
    if ((own_display)); then
      wine_bench_display || { echo "Xvfb did not start" >&2; return 1; }
    else
      WINE_BENCH_DISPLAY="$DISPLAY"
    fi
    echo "$WINE_BENCH_DISPLAY" >"$TAVOLIN_WINE_SLOTS/$slot/display"
    WINE_BENCH_PREFIXES+=("$TAVOLIN_WINE_SLOTS/$slot/prefix")
  done

  DISPLAY="$(cat "$TAVOLIN_WINE_SLOTS/0/display")" wine_bench_prefix "${WINE_BENCH_PREFIXES[0]}" &
  WINE_BENCH_MAKING=$!
}

# wine_bench_ready: waits for the first prefix and copies it for the other
# slots (a stopped prefix holds no path of its own); then writes the file of resources.
wine_bench_ready() {
  if [[ -n "$WINE_BENCH_MAKING" ]]; then
    wait "$WINE_BENCH_MAKING"
    WINE_BENCH_MAKING=""
  fi
  local count=${#WINE_BENCH_PREFIXES[@]} slot
  for ((slot = 1; slot < count; ++slot)); do
    cp -a --reflink=auto "${WINE_BENCH_PREFIXES[0]}" "${WINE_BENCH_PREFIXES[$slot]}"
  done

  {
    printf '{"version": {"major": 1, "minor": 0}, "local": [{"wine_slot": ['
    for ((slot = 0; slot < count; ++slot)); do
      ((slot)) && printf ', '
      printf '{"id": "%d", "slots": 1}' "$slot"
    done
    printf ']}]}\n'
  } >"$WINE_SLOTS_FILE"

  export DISPLAY
  DISPLAY="$(cat "$TAVOLIN_WINE_SLOTS/0/display")"
  export WINEPREFIX="${WINE_BENCH_PREFIXES[0]}"
  wine_small_volume_start
}

# A volume of 88 KiB as drive T: of every slot, for the full-disk test, where
# the machine lets us mount one (a tmpfs needs the right to mount); otherwise
# that test is skipped and says so. Only that test writes there.
WINE_BENCH_SMALL_VOLUME=""
wine_small_volume_start() {
  local dir="$BUILD/small-volume" prefix
  mkdir -p "$dir"
  if mount -t tmpfs -o size=88k tmpfs "$dir" >/dev/null 2>&1; then
    WINE_BENCH_SMALL_VOLUME="$dir"
    for prefix in "${WINE_BENCH_PREFIXES[@]}"; do ln -sfn "$dir" "$prefix/dosdevices/t:"; done
    export TAVOLIN_SMALL_VOLUME='T:'
  fi
}

wine_bench_start() {
  wine_bench_begin "$@"
  wine_bench_ready
}

# Ends each slot's wineserver (with everything still running in its prefix)
# and each Xvfb, by its own process id.
wine_bench_stop() {
  local prefix pid
  # A prefix still being made: its maker ends first, so that it starts no
  # wineserver after the one it has is stopped.
  if [[ -n "$WINE_BENCH_MAKING" ]]; then
    kill "$WINE_BENCH_MAKING" 2>/dev/null || true
    wait "$WINE_BENCH_MAKING" 2>/dev/null || true
    WINE_BENCH_MAKING=""
  fi
  for prefix in "${WINE_BENCH_PREFIXES[@]}"; do
    WINEPREFIX="$prefix" wineserver -k >/dev/null 2>&1 || true
  done
  WINE_BENCH_PREFIXES=()
  if [[ -n "${WINE_BENCH_SMALL_VOLUME:-}" ]]; then
    umount "$WINE_BENCH_SMALL_VOLUME" >/dev/null 2>&1 || true
    WINE_BENCH_SMALL_VOLUME=""
  fi
  for pid in "${WINE_BENCH_XVFB_PIDS[@]}"; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  WINE_BENCH_XVFB_PIDS=()
}
