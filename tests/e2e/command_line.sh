#!/usr/bin/env bash
# The built program's command line, with no display at all: --help and --version answer on
# standard output with status 0; a wrong zoom, setting or option is refused in one line on
# standard error with status 2, before the program looks for a display.
set -u
program="$1"
fail=0
run() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@"; }
expect() { # what, status wanted, first line wanted (a prefix), then the command
  local what="$1" want="$2" first="$3"; shift 3
  local out err status
  out=$(run "$@" 2>/tmp/vantrel-cl-$$); status=$?; err=$(cat /tmp/vantrel-cl-$$); rm -f /tmp/vantrel-cl-$$
  local said="$out"; [ "$want" -ne 0 ] && said="$err"
  if [ "$status" -ne "$want" ] || [ "${said#"$first"}" = "$said" ]; then
    echo "FAIL ($what): status $status, out: ${out:0:200} err: ${err:0:200}"; fail=1; return
  fi
  if [ "$want" -ne 0 ] && { [ -n "$out" ] || [ "$(printf '%s\n' "$err" | wc -l)" -ne 1 ]; }; then
    echo "FAIL ($what): not one line on standard error alone: $err"; fail=1
  fi
}
expect "--help" 0 "Usage: vantrel [--zoom=fit|1|1.25" "$program" --help
expect "--version" 0 "Vantrel Demo 1.0" "$program" --version
expect "--zoom=7" 2 "vantrel: --zoom takes fit, 1, 1.25" "$program" --zoom=7
expect "--bogus" 2 "vantrel: unknown option '--bogus'" "$program" --bogus
expect "VANTREL_ZOOM=huge" 2 "vantrel: VANTREL_ZOOM takes" env VANTREL_ZOOM=huge "$program"
[ "$fail" -eq 0 ] && echo "command line: help, version and the three refusals as they should be"
exit "$fail"
