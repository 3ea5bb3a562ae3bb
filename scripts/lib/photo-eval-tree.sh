# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Builds and runs photo_eval in a build tree that several measuring runs may
# share: a run holds the tree's lock shared while photo_eval reads, and a
# build takes it alone, so an edit rebuilt while another run still reads
# waits for that run instead of failing to relink a program in use ("Text
# file busy"). Sourced by the photo-eval, photo-cross and photo-cameras
# scripts, from the source tree's root.
#
#   configure_photo_eval TREE [CMAKE-ARG...]  # with these, or if it is new
#   build_photo_eval TREE                 # configured first if it is new
#   run_photo_eval TREE ARG...            # waits for any build of TREE
#   exec_photo_eval TREE ARG...           # the same, in place of the shell
#   photo_eval_takes_value OPTION         # whether photo_eval's OPTION takes a value

# The one place the scripts learn which of photo_eval's options take a
# value, so that a value is never taken for a folder.
photo_eval_takes_value() {
    case $1 in
    --zoom | --camera | --turn) return 0 ;;
    *) return 1 ;;
    esac
}

photo_eval_lock() {
    printf '%s/.photo-eval.lock' "$1"
}

configure_photo_eval() {
    local tree=$1
    shift
    mkdir -p "$tree"
    if [ ! -f "$tree/CMakeCache.txt" ]; then
        set -- -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
    elif [ $# -eq 0 ]; then
        return 0
    fi
    flock "$(photo_eval_lock "$tree")" cmake -S . -B "$tree" "$@" >/dev/null
}

build_photo_eval() {
    configure_photo_eval "$1"
    flock "$(photo_eval_lock "$1")" cmake --build "$1" --target photo_eval --parallel 2 >/dev/null
}

run_photo_eval() {
    local tree=$1
    shift
    flock --shared "$(photo_eval_lock "$tree")" "$tree/tests/photo/photo_eval" "$@"
}

exec_photo_eval() {
    local tree=$1
    shift
    exec flock --shared "$(photo_eval_lock "$tree")" "$tree/tests/photo/photo_eval" "$@"
}
