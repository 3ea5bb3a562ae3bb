// SPDX-License-Identifier: MIT
// Reading inside a box: the reader sees only the box, and what it finds is
// given back in the whole photo's pixels; the box is clamped to the photo;
// a box in the pixels a file stores is placed on the upright image through
// the file's EXIF orientation; `--region X,Y,W,H` as a script writes it,
// and `ohmara --read-photo --region` run as a user runs it.
#include "ohmara/regionoption.h"
#include "photoio/photoregion.h"
#include "tests/photo/regionscene.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace ohmara;
using namespace ohmara::photo::testing;

namespace {

// The box round a quad, with a margin.
QRect around(const photo::Quad& quad, int margin) {
    double left = quad[0].x, right = left, top = quad[0].y, bottom = top;
    for (const photo::Point& p : quad) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    return QRect(QPoint(static_cast<int>(left) - margin, static_cast<int>(top) - margin),
                 QPoint(static_cast<int>(right) + margin, static_cast<int>(bottom) + margin));
}

bool inside(const photo::Quad& quad, const QRect& box) {
    return std::all_of(quad.begin(), quad.end(), [&](const photo::Point& p) {
        return p.x >= box.left() && p.x <= box.right() + 1 && p.y >= box.top() &&
               p.y <= box.bottom() + 1;
    });
}

// The reader's body outline lies within `margin` of the renderer's.
bool near(const photo::Quad& found, const photo::Quad& drawn, int margin) {
    return inside(found, around(drawn, margin));
}

} // namespace

TEST(RegionRead, OutlinesComeBackInThePhotosPixels) {
    const Photo p = smallInABigFrame();
    const QRect box = around(p.body, 120);
    const PhotoResult result = readPhotoRegion(imageOf(p), box);
    ASSERT_TRUE(result.error.isEmpty()) << result.error.toStdString();
    const photo::Reading& r = result.reading;
    ASSERT_TRUE(r.bodyFound);
    EXPECT_TRUE(inside(r.body, box));
    EXPECT_TRUE(near(r.body, p.body, 30));
    ASSERT_EQ(r.rings.size(), 4u);
    for (size_t i = 0; i < 4; ++i) EXPECT_TRUE(near(r.rings[i].outline, p.rings[i], 30)) << i;
    for (const photo::Quad& band : r.bandOutlines) EXPECT_TRUE(inside(band, box));
    ASSERT_FALSE(r.proposals.empty());
    EXPECT_EQ(r.proposals[0].rings, kSmallResistorRings);
}

// A box partly outside reads the part inside; one with nothing inside is
// refused with a reason, never read.
TEST(RegionRead, TheBoxIsClampedToThePhoto) {
    const Photo p = smallInABigFrame();
    const QImage photo = imageOf(p);
    const QRect box = around(p.body, 120);
    const QRect beyond(box.x(), box.y(), photo.width(), photo.height());
    EXPECT_EQ(clampRegion(beyond, photo.size()),
              QRect(box.x(), box.y(), photo.width() - box.x(), photo.height() - box.y()));
    const PhotoResult clamped = readPhotoRegion(photo, beyond);
    ASSERT_TRUE(clamped.error.isEmpty());
    ASSERT_TRUE(clamped.reading.bodyFound);
    EXPECT_TRUE(near(clamped.reading.body, p.body, 30));

    struct Case {
        const char* name;
        QRect box;
    };
    for (const Case& c :
         {Case{"right of it", QRect(2400, 0, 50, 50)}, Case{"below it", QRect(0, 1600, 50, 50)},
          Case{"left of it", QRect(-60, 10, 50, 50)}, Case{"no width", QRect(10, 10, 0, 50)},
          Case{"no height", QRect(10, 10, 50, 0)},
          Case{"turned inside out", QRect(QPoint(60, 60), QPoint(10, 10))}}) {
        EXPECT_TRUE(clampRegion(c.box, photo.size()).isEmpty()) << c.name;
        const PhotoResult result = readPhotoRegion(photo, c.box);
        EXPECT_FALSE(result.error.isEmpty()) << c.name;
        EXPECT_FALSE(result.reading.bodyFound) << c.name;
    }
    EXPECT_FALSE(readPhotoRegion(QImage(), QRect(0, 0, 10, 10)).error.isEmpty());
}

namespace {

// An APP1 segment holding only an EXIF orientation tag (1 to 8).
QByteArray exifOrientation(int orientation) {
    QByteArray tiff("MM\0\x2a\0\0\0\x08", 8);   // big-endian, the first directory at 8
    tiff.append("\0\x01", 2);                   // one entry
    tiff.append("\x01\x12\0\x03\0\0\0\x01", 8); // orientation, SHORT, one of them
    tiff.append('\0').append(static_cast<char>(orientation)).append("\0\0", 2);
    tiff.append("\0\0\0\0", 4); // no next directory
    const QByteArray body = QByteArray("Exif\0\0", 6) + tiff;
    const auto length = static_cast<int>(body.size() + 2);
    return QByteArray("\xff\xe1", 2) + static_cast<char>(length >> 8) +
           static_cast<char>(length & 0xff) + body;
}

// A JPEG of `stored` with the orientation tag spliced in after its SOI.
QByteArray jpegWithOrientation(const QImage& stored, int orientation) {
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(stored.save(&buffer, "JPEG", 100));
    return jpeg.left(2) + exifOrientation(orientation) + jpeg.mid(2);
}

// The bright pixels' bounding box.
QRect brightBox(const QImage& image) {
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) > 128) box |= QRect(x, y, 1, 1);
    return box;
}

} // namespace

// Every EXIF orientation: a bright block where the file stores it lands,
// after decoding, where the box says.
TEST(RegionRead, AStoredBoxFollowsTheOrientation) {
    QImage stored(64, 48, QImage::Format_RGB888);
    stored.fill(Qt::black);
    const QRect block(8, 16, 24, 8); // on the 8-pixel blocks JPEG codes in
    for (int y = block.top(); y <= block.bottom(); ++y)
        for (int x = block.left(); x <= block.right(); ++x) stored.setPixel(x, y, 0xffffffu);
    for (int orientation = 1; orientation <= 8; ++orientation) {
        const DecodedPhoto decoded = decodePhotoData(jpegWithOrientation(stored, orientation));
        ASSERT_FALSE(decoded.image.isNull()) << orientation;
        EXPECT_EQ(decoded.image.size(), orientation >= 5 ? QSize(48, 64) : QSize(64, 48))
            << orientation;
        EXPECT_EQ(storedSize(decoded.image.size(), decoded.orientation), stored.size())
            << orientation;
        EXPECT_EQ(storedToUpright(block, decoded.image.size(), decoded.orientation),
                  brightBox(decoded.image))
            << "orientation " << orientation;
    }
}

TEST(RegionOption, ParsesFourWholeNumbers) {
    struct Good {
        const char* text;
        int x, y, width, height;
    };
    for (const Good& g :
         {Good{"10,20,30,40", 10, 20, 30, 40}, Good{"0,0,1,1", 0, 0, 1, 1},
          Good{" 10, 20 ,30 , 40 ", 10, 20, 30, 40}, Good{"007,8,9,10", 7, 8, 9, 10}}) {
        const RegionParse r = parseRegion(g.text);
        ASSERT_TRUE(r.region) << g.text << ": " << r.error;
        EXPECT_EQ(r.region->x, g.x) << g.text;
        EXPECT_EQ(r.region->y, g.y) << g.text;
        EXPECT_EQ(r.region->width, g.width) << g.text;
        EXPECT_EQ(r.region->height, g.height) << g.text;
    }
    struct Bad {
        const char* text;
        const char* says;
    };
    for (const Bad& b :
         {Bad{"", "four numbers"}, Bad{"10,20,30", "four numbers"},
          Bad{"10,20,30,40,50", "four numbers"}, Bad{"10;20;30;40", "four numbers"},
          Bad{"10,20,,40", "whole numbers"}, Bad{"a,b,c,d", "whole numbers"},
          Bad{"1.5,2,3,4", "whole numbers"}, Bad{"0x10,2,3,4", "whole numbers"},
          Bad{"+1,2,3,4", "whole numbers"}, Bad{"1,2,3,4px", "whole numbers"},
          Bad{"-1,2,3,4", "negative"}, Bad{"1,2,-3,4", "negative"}, Bad{"1,2,0,4", "at least 1"},
          Bad{"1,2,3,0", "at least 1"}, Bad{"99999999999,2,3,4", "too large"},
          Bad{"2147483647,0,1,1", "too large"}}) {
        const RegionParse r = parseRegion(b.text);
        EXPECT_FALSE(r.region) << b.text;
        EXPECT_NE(r.error.find(b.says), std::string::npos) << b.text << ": " << r.error;
    }
}

namespace {

struct Finished {
    int status = -1;
    QByteArray out, err;
};

// The program as a script runs it, without a display.
Finished runOhmara(const QStringList& args) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(OHMARA_EXE), args);
    if (!process.waitForFinished(120000)) return {};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput(), process.readAllStandardError()};
}

QString firstValue(const QByteArray& out) {
    const QJsonObject line = QJsonDocument::fromJson(out.split('\n').first()).object();
    return line[QStringLiteral("proposals")].toArray().first()[QStringLiteral("text")].toString();
}

} // namespace

TEST(RegionCommand, ReadsTheBoxOfAPhoto) {
    QTemporaryDir dir;
    const Photo p = smallInABigFrame();
    const QString png = dir.filePath(QStringLiteral("small.png"));
    ASSERT_TRUE(imageOf(p).save(png));
    const QRect box = around(p.body, 120);
    const QString region =
        QStringLiteral("%1,%2,%3,%4").arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height());
    const Finished plain =
        runOhmara({QStringLiteral("--read-photo"), QStringLiteral("--region"), region, png});
    EXPECT_EQ(plain.status, 0) << plain.err.toStdString();
    EXPECT_EQ(firstValue(plain.out), QString::fromUtf8("47 k OHM ±5%"));
    // A box of bare paper holds no resistor.
    const Finished paper = runOhmara(
        {QStringLiteral("--read-photo"), QStringLiteral("--region=100,900,600,500"), png});
    EXPECT_EQ(paper.status, 0) << paper.err.toStdString();
    EXPECT_TRUE(paper.out.contains("\"status\": \"no-resistor\"")) << paper.out.toStdString();

    // The same photo stored lying on its side with an orientation tag that
    // stands it up: the box is given in the pixels as stored.
    QTransform turn;
    turn.rotate(-90); // undone by the decoder's quarter turn clockwise
    const QImage lying = imageOf(p).transformed(turn);
    const QString jpeg = dir.filePath(QStringLiteral("lying.jpg"));
    {
        QFile f(jpeg);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(jpegWithOrientation(lying, 6));
    }
    // The upright box, as the lying pixels hold it.
    const QRect stored(box.y(), p.width - box.x() - box.width(), box.height(), box.width());
    const Finished turned = runOhmara({QStringLiteral("--read-photo"),
                                       QStringLiteral("--region=%1,%2,%3,%4")
                                           .arg(stored.x())
                                           .arg(stored.y())
                                           .arg(stored.width())
                                           .arg(stored.height()),
                                       jpeg});
    EXPECT_EQ(turned.status, 0) << turned.err.toStdString();
    EXPECT_EQ(firstValue(turned.out), QString::fromUtf8("47 k OHM ±5%"));
}

// A region that is no box, or none of the photo, is the caller's mistake:
// status 2 and a sentence on standard error.
TEST(RegionCommand, ABadRegionIsAUsageError) {
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("paper.png"));
    QImage paper(2400, 1600, QImage::Format_RGB888);
    paper.fill(Qt::white);
    ASSERT_TRUE(paper.save(png));
    struct Case {
        QStringList args;
        const char* says;
    };
    const QString read = QStringLiteral("--read-photo"), region = QStringLiteral("--region");
    for (const Case& c : {Case{{read, region, QStringLiteral("1,2,3"), png}, "four numbers"},
                          Case{{read, region, QStringLiteral("1,2,0,4"), png}, "at least 1"},
                          Case{{read, region, QStringLiteral("-5,2,3,4"), png}, "negative"},
                          Case{{read, region, QStringLiteral("2400,0,10,10"), png},
                               "outside the photo, which is 2400 x 1600 pixels"},
                          Case{{region, QStringLiteral("1,2,3,4"), png}, "needs --read-photo"},
                          Case{{read, png, region}, "Missing value"}}) {
        const Finished r = runOhmara(c.args);
        EXPECT_EQ(r.status, 2) << c.args.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains(c.says)) << r.err.toStdString();
    }
}

int main(int argc, char** argv) {
    // QProcess wants an application object; no display is opened.
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
