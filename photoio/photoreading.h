// SPDX-License-Identifier: MIT
// Photos into the photo reader: decoding with bounded memory, and reading
// through the reader's module, which is loaded the first time a photo
// arrives (OpenCV stays out of the program's start).
#pragma once

#include "photo/photoreader.h"

#include <QImage>
#include <QString>

class QByteArray;
class QIODevice;

namespace ohmara {

// The most decoded pixels a photo may take, in megabytes: a 50-megapixel
// photo fits, a 30,000 × 30,000 picture is refused before it is allocated.
inline constexpr int kPhotoAllocationLimitMb = 256;

struct DecodedPhoto {
    QImage image;  // 8-bit RGB, upright as the camera meant it; null when not decoded
    QString error; // why not, one English sentence
};

// Reads a file or bytes through Qt's decoders, within kPhotoAllocationLimitMb
// (which it sets as Qt's allocation limit).
DecodedPhoto decodePhotoFile(const QString& path);
DecodedPhoto decodePhotoData(const QByteArray& data);

// Any image (a pasted one, say) as 8-bit RGB; transparent parts become white.
QImage toRgb(const QImage& image);

struct PhotoResult {
    photo::Reading reading;
    QString error; // the reader's module could not be loaded; reading is then empty
};

// Safe from any thread; loads the module on first use. The module is looked
// for in OHMARA_PHOTO_PLUGIN (a file), beside the program's library folder
// as installed, and beside the program.
PhotoResult readPhotoImage(const QImage& rgb);

} // namespace ohmara
