// SPDX-License-Identifier: MIT
// Feeds the photo reader any bytes, two ways: as a file to decode (Qt's
// decoders under Ohmara's allocation limit, as a pasted, dropped or opened
// photo goes) and as raw pixels of a small image whose size and row
// padding come from the first bytes.
//
// Always: no crash, no sanitizer report, and an answer that holds together:
// a status with proposals only where a code was read, at most five, best
// first, each one the window can show, their probabilities adding up to no
// more than one.
#include "photo/photoreader.h"
#include "photoio/photoreading.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace ohmara;
using namespace ohmara::photo;

namespace {

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

void check(const Reading& r) {
    if (r.proposals.size() > kMaxProposals) fail("too many proposals");
    const bool read = r.status == Status::Confident || r.status == Status::Unsure;
    if (!read && !r.proposals.empty()) fail("proposals without a reading");
    if (!r.proposals.empty() && r.rings.size() != 4) fail("proposals without four rings");
    double sum = 0, last = 1;
    for (const Proposal& p : r.proposals) {
        if (!(p.probability > 0) || p.probability > last + 1e-12)
            fail("probabilities out of order");
        last = p.probability;
        sum += p.probability;
        if (!offers(Ring::First, p.rings[0]) || !offers(Ring::Second, p.rings[1]) ||
            !offers(Ring::Third, p.rings[2]) || !offers(Ring::Tolerance, p.rings[3]))
            fail("a proposal the window cannot show");
    }
    if (sum > 1 + 1e-9) fail("probabilities add up to more than one");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    usePhotoAllocationLimit();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4) return 0;
    if (data[0] & 1) {
        const QByteArray bytes(reinterpret_cast<const char*>(data + 1),
                               static_cast<qsizetype>(size - 1));
        // Large pictures are the command-line test's; here they would only
        // make each run slow.
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        const QSize declared = QImageReader(&buffer).size();
        if (declared.isValid() && static_cast<double>(declared.width()) * declared.height() > 4e6)
            return 0;
        const DecodedPhoto photo = decodePhotoData(bytes);
        if (photo.image.isNull()) {
            if (photo.error.isEmpty()) fail("no image and no reason");
            return 0;
        }
        const QImage& image = photo.image;
        check(readPhoto({image.constBits(), image.width(), image.height(), image.bytesPerLine()}));
        return 0;
    }
    // Raw pixels: up to 255 x 255, rows padded by up to 15 bytes.
    const int width = 1 + data[1], height = 1 + data[2], padding = data[3] & 15;
    const std::size_t stride =
        static_cast<std::size_t>(width) * 3 + static_cast<std::size_t>(padding);
    // The rest of the bytes, repeated to fill the picture.
    std::vector<std::uint8_t> pixels(stride * static_cast<std::size_t>(height), 0);
    if (size > 4)
        for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = data[4 + i % (size - 4)];
    check(readPhoto({pixels.data(), width, height, static_cast<std::ptrdiff_t>(stride)}));
    return 0;
}
