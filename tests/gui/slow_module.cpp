// SPDX-License-Identifier: MIT
// A photo reader's module that takes as long as a test wants: each read
// waits until the file named by OHMARA_TEST_PHOTO_GATE exists, then finds
// no resistor. Built for this version, with its record, so the program
// loads it as it would the real one.
#include "photo/photoplugin.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

extern "C" {

__attribute__((visibility("default"))) const char* ohmara_photo_plugin_signature() {
    static const std::string signature = photoPluginSignature(OHMARA_VERSION);
    return signature.c_str();
}

__attribute__((visibility("default"))) void ohmara_read_photo(const ohmara::photo::RgbImage*,
                                                              ohmara::photo::Reading* reading) {
    if (const char* gate = std::getenv("OHMARA_TEST_PHOTO_GATE")) {
        while (!std::filesystem::exists(gate))
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    reading->status = ohmara::photo::Status::NoResistor;
    reading->reason = ohmara::photo::Reason::NoBody;
}
}
