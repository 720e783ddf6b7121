#!/usr/bin/env bash
# wine_slot.sh PROGRAM.exe [arguments...]: runs a Windows test program under
# Wine in the slot of the test bench (scripts/wine_env.sh) that ctest gave
# the test: the slot's display and Wine prefix. Without a slot from ctest (a
# run without the file of resources), it runs in the DISPLAY and WINEPREFIX
# it is given.
set -euo pipefail

if [[ -n "${CTEST_RESOURCE_GROUP_COUNT:-}" ]]; then
  # ctest names the slot as "id:N,slots:1".
  group="${CTEST_RESOURCE_GROUP_0_WINE_SLOT:?no wine_slot among the resources of this test}"
  id="${group#id:}"
  id="${id%%,*}"
  slot="${TAVOLIN_WINE_SLOTS:?the Wine test bench is not started (scripts/wine_env.sh)}/$id"
  if [[ ! -s "$slot/display" || ! -d "$slot/prefix" ]]; then
    echo "wine_slot.sh: slot $id is not prepared in $TAVOLIN_WINE_SLOTS" >&2
    exit 1
  fi
  DISPLAY="$(cat "$slot/display")"
  export DISPLAY
  export WINEPREFIX="$slot/prefix"
fi

# Without address space randomization (as in wine_env.sh's wine_fixed): this
# Wine starts without a preloader, and a library the system happened to map
# where Wine's shared user data must go fails a process start now and then
# ("failed to map the shared user data"). The fixed layout is the same for
# every start.
exec setarch "$(uname -m)" --addr-no-randomize wine "$@"
