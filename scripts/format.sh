#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Formats every C++ file with .clang-format: the files git knows of, and new
# ones not yet added (ignored files such as the build trees are left out).
# The gate runs it with --check, so what it checks is what this formats.
# Usage: scripts/format.sh          rewrite the files in place
#        scripts/format.sh --check  change nothing; fail, naming the lines, if any file differs
set -euo pipefail
cd "$(dirname "$0")/.."

case ${1:-} in
    "") action=(-i) ;;
    --check) action=(--dry-run --Werror) ;;
    *) echo "Usage: scripts/format.sh [--check]" >&2; exit 2 ;;
esac

# A file deleted but not yet committed is still listed: only existing ones.
git ls-files -z --cached --others --exclude-standard -- '*.cpp' '*.h' |
    while IFS= read -r -d '' file; do [ -f "$file" ] && printf '%s\0' "$file"; done |
    xargs -0 -r clang-format "${action[@]}"
