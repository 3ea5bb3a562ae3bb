// SPDX-License-Identifier: MIT
#include "regionoption.h"

#include "photoio/photoregion.h"

#include <array>
#include <charconv>
#include <limits>
#include <utility>
#include <vector>

namespace ohmara {

namespace {

// Only spaces go: a tab stays and makes parseRegion refuse the field. The result views the
// caller's characters, so it lasts no longer than they do.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

RegionParse refused(std::string error) { return {std::nullopt, std::move(error)}; }

} // namespace

RegionParse parseRegion(std::string_view text) {
    std::vector<std::string_view> fields;
    for (size_t from = 0;;) {
        const size_t comma = text.find(',', from);
        // At the last field `comma` is npos, and substr cuts the huge length to what remains.
        // Testing for the end after the push keeps that field, so "1,2,3," yields a fourth, empty
        // one, refused below.
        fields.push_back(trimmed(text.substr(from, comma - from)));
        if (comma == std::string_view::npos) break;
        from = comma + 1;
    }
    if (fields.size() != 4)
        return refused("The region needs four numbers, X,Y,W,H, separated by commas.");
    std::array<int, 4> numbers{};
    for (size_t i = 0; i < 4; ++i) {
        const std::string_view field = fields[i];
        // Digits only: from_chars would take a minus sign.
        if (field.size() > 1 && field[0] == '-' && isDigit(field[1]))
            return refused("The region's numbers cannot be negative.");
        if (field.empty() || !isDigit(field[0]))
            return refused("The region needs four whole numbers of pixels, X,Y,W,H.");
        const char* last = field.data() + field.size();
        const auto [end, error] = std::from_chars(field.data(), last, numbers[i]);
        // Tested before the end: from_chars consumes all the digits of 99999999999 yet leaves the
        // number at 0, so the check of the end alone would let it through.
        if (error == std::errc::result_out_of_range)
            return refused("The region's numbers are too large.");
        if (end != last) return refused("The region needs four whole numbers of pixels, X,Y,W,H.");
    }
    const auto [x, y, width, height] = numbers;
    if (width == 0 || height == 0)
        return refused("The region's width and height must be at least 1.");
    // Subtracting keeps the test itself from overflowing: x 2147483647 with width 1 is compared
    // with 2147483646 and refused. Past here x + width and y + height fit an int.
    if (x > std::numeric_limits<int>::max() - width || y > std::numeric_limits<int>::max() - height)
        return refused("The region's numbers are too large.");
    return {PhotoRegion{x, y, width, height}, {}};
}

std::optional<PhotoResult> readInRegion(const DecodedPhoto& photo,
                                        const std::optional<PhotoRegion>& region,
                                        std::string& outside) {
    if (!region) return readPhotoImage(photo.image);
    const QRect stored(region->x, region->y, region->width, region->height);
    // The region counts stored pixels but the image is upright, so the box is turned to match
    // before it is cut to the image.
    const QRect box = clampRegion(storedToUpright(stored, photo.image.size(), photo.orientation),
                                  photo.image.size());
    if (box.isEmpty()) {
        // The message gives the size as stored, the same pixels the region was given in.
        const QSize size = storedSize(photo.image.size(), photo.orientation);
        outside = "The region lies outside the photo, which is " + std::to_string(size.width()) +
                  " x " + std::to_string(size.height()) + " pixels.";
        return std::nullopt;
    }
    return readPhotoRegion(photo.image, box);
}

} // namespace ohmara
