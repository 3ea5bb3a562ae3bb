// SPDX-License-Identifier: MIT
// What the photo reader's module offers the program that loads it.
#pragma once

#include "photo/photoreader.h"

#include <string>
#include <string_view>

// Raised whenever what passes between the program and the module changes
// meaning without changing size.
inline constexpr int kPhotoPluginInterface = 3;

// What the module and the program must agree on before the program hands
// the module an image and a Reading to fill: the interface, the program's
// version (a module left over from another version is refused even when its
// types look alike), and the size of every type that passes, so that a
// module built from other headers is refused rather than read across a
// layout it does not share.
inline std::string photoPluginSignature(std::string_view programVersion) {
    using namespace ohmara::photo;
    return "interface " + std::to_string(kPhotoPluginInterface) + ", Ohmara " +
           std::string(programVersion) + ", RgbImage " + std::to_string(sizeof(RgbImage)) +
           ", Reading " + std::to_string(sizeof(Reading)) + ", Proposal " +
           std::to_string(sizeof(Proposal)) + ", RingView " + std::to_string(sizeof(RingView));
}

extern "C" {
using PhotoPluginSignatureFunction = const char* (*)();
using ReadPhotoFunction = void (*)(const ohmara::photo::RgbImage*, ohmara::photo::Reading*);
}
