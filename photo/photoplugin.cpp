// SPDX-License-Identifier: MIT
// The photo reader as a module of its own, loaded by the program the first
// time a photo arrives: OpenCV and what it links (TBB, LAPACK) then cost
// nothing to a start that never reads a photo. The module and the program
// are built together from the same headers, so the C++ types pass as they
// are; the signature guards against a stray module from another build.
#include "photo/photoplugin.h"

#include <opencv2/core.hpp>

#if defined(_WIN32)
#define OHMARA_EXPORT __declspec(dllexport)
#else
#define OHMARA_EXPORT __attribute__((visibility("default")))
#endif

extern "C" {

OHMARA_EXPORT const char* ohmara_photo_plugin_signature() {
    static const std::string signature = photoPluginSignature(OHMARA_VERSION);
    return signature.c_str();
}

OHMARA_EXPORT void ohmara_read_photo(const ohmara::photo::RgbImage* image,
                                     ohmara::photo::Reading* reading) {
    // One core: the reader's work is small, and a pool of threads would
    // outlive it in the window's process.
    static const bool oneThread = [] {
        cv::setNumThreads(1);
        return true;
    }();
    (void)oneThread;
    *reading = ohmara::photo::readPhoto(*image);
}
}
