# SPDX-License-Identifier: MIT
# Debian's usual hardening for every target, so that the program a developer
# tests is built the way the package ships it: stack protector, checked
# libc calls, a position-independent executable, and full RELRO with all
# symbols bound at start-up (read-only relocations for the whole run).
#
# ELF only: the RELRO and BIND_NOW options do not exist for Windows, where
# mingw-w64's linker already makes ASLR and DEP executables, and the stack
# protector would need libssp there.

if(NOT CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang" OR NOT CMAKE_EXECUTABLE_FORMAT STREQUAL "ELF")
    return()
endif()

include(CheckPIESupported)
check_pie_supported(LANGUAGES CXX)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

add_compile_options(-fstack-protector-strong)
add_link_options(LINKER:-z,relro LINKER:-z,now)

# _FORTIFY_SOURCE works only with optimisation (glibc warns otherwise, and
# warnings are errors), and it gets in the way of AddressSanitizer's own
# checks of the same calls, so the sanitizer and fuzzing builds go without.
# Some compilers predefine it, hence the -U first.
if(NOT OHMARA_SANITIZE AND NOT OHMARA_FUZZ)
    add_compile_options(
        "$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
endif()
