#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The gate: sets up the machine, checks the format, builds everything with
# warnings as errors and runs every test (preset dev), then the same code
# built with AddressSanitizer and UndefinedBehaviorSanitizer (clang, preset
# sanitize), then a bounded fuzzing run of the three targets (the
# formatter, the value reader and the photo reader), then the Windows
# cross-check (scripts/windows-check.sh; OHMARA_SKIP_WINDOWS=1 skips it).
#
# It prints a line per stage: its name, time and result. When a stage fails
# its output follows in full (for the tests, the failing tests' output) and
# the gate stops with a non-zero status. What every tool said is in
# build/gate.log; OHMARA_GATE_VERBOSE=1 shows it as it comes, too.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc 2>/dev/null || echo 2)
mkdir -p build
log=build/gate.log
: >"$log"
verbose=${OHMARA_GATE_VERBOSE:-}
echo "Ohmara gate; everything the tools say goes to $log"

# stage NAME COMMAND...: runs the command with its output in the log; on
# failure shows that output and stops. A compound command must chain its
# steps with && (as build_tree does): -e does not reach into it here.
stage() {
    local name=$1 start=$SECONDS from status
    shift
    printf '\n===== %s: %s\n' "$name" "$*" >>"$log"
    from=$(($(stat -c %s "$log") + 1))
    set +e
    if [ "$verbose" = 1 ]; then
        "$@" </dev/null 2>&1 | tee -a "$log"
        status=${PIPESTATUS[0]}
    else
        "$@" </dev/null >>"$log" 2>&1
        status=$?
    fi
    set -e
    local said result note=""
    said=$(tail -c "+$from" "$log")
    if [ "$status" -ne 0 ]; then
        result=FAIL
    elif grep -q '^SKIPPED' <<<"$said"; then
        result=SKIPPED
    else
        result=PASS
    fi
    # The one fact worth a glance on success.
    case $name in
        Setup) note=$(grep -E '^(Installing|Present, dpkg)' <<<"$said" | tr '\n' ' ' || true)
               note=${note:-nothing to install} ;;
        *[Tt]ests) note=$(grep -oE '[0-9]+ tests failed out of [0-9]+' <<<"$said" |
                              sed -E 's/^0 tests failed out of ([0-9]+)/\1 tests/' || true) ;;
        Fuzzing) note=$(grep -oE '^stat::number_of_executed_units: [0-9]+' <<<"$said" |
                            awk '{ runs += $2 } END { if (NR) print runs " inputs" }' || true) ;;
        Windows) note=$(grep -oE '^\[  PASSED  \] [0-9]+ tests?' <<<"$said" | grep -oE '[0-9]+ tests?' || true)
                 note=${note:+$note under Wine, the resources checked}
                 [ "$result" != SKIPPED ] || note="OHMARA_SKIP_WINDOWS=1: nothing built or run" ;;
    esac
    printf '%-16s %6s  %-7s %s\n' "$name" "$((SECONDS - start)) s" "$result" "$note"
    if [ "$status" -ne 0 ]; then
        echo "----- $name failed (exit status $status): its output, also in $log -----"
        if [[ $name == *[Tt]ests ]]; then
            # CTest's progress lines for the tests that passed say nothing.
            grep -vE '^ *Start +[0-9]+: |^ *[0-9]+/[0-9]+ Test +#[0-9]+: .* Passed +[0-9.]+ sec$' <<<"$said" || true
        else
            printf '%s\n' "$said"
        fi
        echo "----- The gate FAILED after $((SECONDS - gate_start)) s, at: $name"
        exit "$status"
    fi
}

build_tree() {
    cmake --preset "$1" && cmake --build --preset "$1" --parallel "$jobs"
}

gate_start=$SECONDS
stage Setup scripts/setup.sh
stage Format scripts/format.sh --check
stage Build build_tree dev
stage Tests ctest --preset dev --parallel "$jobs"
# A machine without Qt builds the libraries and the photo reader alone.
stage "Without Qt" build_tree nowindow
stage "Sanitizer build" build_tree sanitize
# Every report stops the program with a non-zero status, leaks included (the
# preset sets ASAN_OPTIONS and UBSAN_OPTIONS).
stage "Sanitizer tests" ctest --preset sanitize --parallel "$jobs"
stage Fuzzing scripts/fuzz.sh "${OHMARA_FUZZ_SECONDS:-60}"
stage Windows scripts/windows-check.sh
echo "The gate PASSED in $((SECONDS - gate_start)) s."
