// SPDX-License-Identifier: MIT
// Photos into the photo reader, for the window and the command line alike:
// decoding within one allocation limit, and reading through the reader's
// module, which is loaded the first time a photo arrives (OpenCV stays out
// of the program's start). Qt Core and Gui only: no widgets, so that the
// command line runs without a display.
#pragma once

#include "photo/photoreader.h"
#include "photo/phototexts.h"

#include <QImage>
#include <QImageIOHandler>
#include <QString>

#include <string>

class QByteArray;

namespace ohmara {

// The most decoded pixels a photo may take, in megabytes: a 50-megapixel
// photo fits, a 30,000 × 30,000 picture is refused before it is allocated.
inline constexpr int kPhotoAllocationLimitMb = 256;

// Makes kPhotoAllocationLimitMb Qt's allocation limit for every image the
// process decodes, the clipboard's and a drop's conversions included. The
// program calls it at start, before any image can arrive.
void usePhotoAllocationLimit();

struct DecodedPhoto {
    QImage image; // 8-bit RGB, upright as the camera meant it; null when not decoded
    photo::Unreadable problem = photo::Unreadable::NotAnImage; // why not
    QString error; // the same in one English sentence, with what is known
    // How the decoder turned the stored pixels upright (a JPEG's EXIF
    // orientation), for places given in the stored pixels.
    QImageIOHandler::Transformations orientation = QImageIOHandler::TransformationNone;
};

// A photo that was not decoded, and why: the English sentence for `why`,
// with what is known in brackets before its full stop.
DecodedPhoto unreadablePhoto(photo::Unreadable why, const QString& known = {});

// Reads a photo through Qt's decoders. A file is named by its bytes as the
// system has them (a name need not be UTF-8) or as Qt names it; only a
// regular file is opened, so that a pipe or a device named like a photo
// never blocks. A damaged or incomplete image is refused as such, never
// read as if it were whole.
DecodedPhoto decodePhotoFile(const std::string& nativePath);
DecodedPhoto decodePhotoFile(const QString& path);
DecodedPhoto decodePhotoData(const QByteArray& data);

// Whether a name is a regular file; answered without opening it.
bool isRegularFile(const QString& path);

// Any image (a pasted one, say) as 8-bit RGB; transparent parts become white.
QImage toRgb(const QImage& image);

struct PhotoResult {
    photo::Reading reading;
    QString error; // the reader's module could not be used, and why; reading is then empty
};

// Safe from any thread; loads the module on first use. The module is the
// file OHMARA_PHOTO_PLUGIN names, or else the one in the program's library
// folder as installed, or the one beside the program. A module is loaded only when its
// size and checksum match those recorded beside it when it was built or
// installed (a truncated module would kill the loader), and used only when
// it was built with this program's version and types.
PhotoResult readPhotoImage(const QImage& rgb);

} // namespace ohmara
