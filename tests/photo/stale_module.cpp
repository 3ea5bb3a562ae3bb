// SPDX-License-Identifier: MIT
// A photo reader's module as another version of Ohmara would have left it:
// the same interface, another program version. The program must refuse it;
// were it used, every photo would read as a confident 1 k.
#include "photo/photoplugin.h"

extern "C" {

__attribute__((visibility("default"))) const char* ohmara_photo_plugin_signature() {
    static const std::string signature = photoPluginSignature("0.9.0");
    return signature.c_str();
}

__attribute__((visibility("default"))) void ohmara_read_photo(const ohmara::photo::RgbImage*,
                                                              ohmara::photo::Reading* reading) {
    using ohmara::Colour;
    reading->status = ohmara::photo::Status::Confident;
    reading->reason = ohmara::photo::Reason::Read;
    reading->proposals = {{{Colour::Brown, Colour::Black, Colour::Red, Colour::Gold}, 1.0}};
}
}
