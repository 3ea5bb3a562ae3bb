# SPDX-License-Identifier: MIT
# Writes "<size> <SHA-256>" of the photo reader's module to <module>.sha256,
# which the program compares before it loads the module: a truncated module
# would kill the system's loader, and a damaged one whatever called it.
# Usage: cmake -DMODULE=<file> -P ModuleRecord.cmake
file(SIZE "${MODULE}" size)
file(SHA256 "${MODULE}" sum)
file(WRITE "${MODULE}.sha256" "${size} ${sum}\n")
