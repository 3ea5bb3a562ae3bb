// SPDX-License-Identifier: MIT
#include "ohmara/startup.h"

// The process exits with whatever status RunOhmara returns.
int main(int argc, char** argv) { return ohmara::RunOhmara(argc, argv); }
