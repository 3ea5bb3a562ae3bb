// SPDX-License-Identifier: MIT
// What the photo reader's module offers the program that loads it.
#pragma once

#include "photo/photoreader.h"

// Raised whenever Reading or RgbImage change shape.
inline constexpr int kPhotoPluginVersion = 1;

// The module's file name without prefix or suffix (libohmara_photoreader.so,
// ohmara_photoreader.dll).
inline constexpr const char* kPhotoPluginName = "ohmara_photoreader";

extern "C" {
using PhotoPluginVersionFunction = int (*)();
using ReadPhotoFunction = void (*)(const ohmara::photo::RgbImage*, ohmara::photo::Reading*);
}
