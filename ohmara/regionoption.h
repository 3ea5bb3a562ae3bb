// SPDX-License-Identifier: MIT
// `--region X,Y,W,H` on the command line: read only that box of each photo,
// in the pixels of the photo as its file stores them (before a JPEG's EXIF
// orientation turns it upright), for scripts that know where the resistor
// is and for tests.
#pragma once

#include "photoio/photoreading.h"

#include <optional>
#include <string>
#include <string_view>

namespace ohmara {

struct PhotoRegion {
    int x = 0, y = 0, width = 0, height = 0;
};

struct RegionParse {
    std::optional<PhotoRegion> region; // nothing when the text is not a box
    std::string error;                 // then why, one English sentence
};

// Four integers separated by commas (spaces around them allowed): the
// box's left and top pixel, counted from 0, then its width and height, at
// least 1 each.
RegionParse parseRegion(std::string_view text);

// Reads the decoded photo, inside the region when there is one (the part of
// it within the photo). Nothing when the region lies wholly outside the
// photo; `outside` then says so.
std::optional<PhotoResult> readInRegion(const DecodedPhoto& photo,
                                        const std::optional<PhotoRegion>& region,
                                        std::string& outside);

} // namespace ohmara
