// SPDX-License-Identifier: MIT
#include "photoreading.h"

#include "photo/photoplugin.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QImageReader>
#include <QLibrary>
#include <QMutex>
#include <QMutexLocker>
#include <QPainter>

namespace ohmara {

namespace {

DecodedPhoto decode(QImageReader& reader) {
    QImageReader::setAllocationLimit(kPhotoAllocationLimitMb);
    reader.setAutoTransform(true);
    DecodedPhoto photo;
    // The header's size is refused before anything is allocated.
    const QSize size = reader.size();
    if (size.isValid() && static_cast<double>(size.width()) * size.height() * 4 >
                              kPhotoAllocationLimitMb * 1048576.0) {
        photo.error = QStringLiteral("The image is too large to read (%1 x %2 pixels).")
                          .arg(size.width())
                          .arg(size.height());
        return photo;
    }
    QImage image = reader.read();
    if (image.isNull()) {
        switch (reader.error()) {
        case QImageReader::FileNotFoundError:
            photo.error = QStringLiteral("The file does not exist.");
            break;
        case QImageReader::DeviceError:
            photo.error = QStringLiteral("The file cannot be read.");
            break;
        case QImageReader::UnsupportedFormatError:
            photo.error = QStringLiteral("The file is not an image Ohmara can decode.");
            break;
        default:
            photo.error = QStringLiteral("The image is damaged or too large to read (%1).")
                              .arg(reader.errorString());
            break;
        }
        return photo;
    }
    photo.image = toRgb(image);
    return photo;
}

QString pluginFolderRelativeToProgram() { return QStringLiteral(OHMARA_PHOTO_PLUGIN_DIR); }

// The module, once loaded; its functions stay valid for the program's life.
struct Module {
    QMutex mutex;
    bool tried = false;
    QLibrary* library = nullptr; // never unloaded: its functions may be running
    ReadPhotoFunction read = nullptr;
    QString error;
};

Module& module() {
    static Module m;
    return m;
}

ReadPhotoFunction loadModule(QString& error) {
    Module& m = module();
    const QMutexLocker lock(&m.mutex);
    if (m.tried) {
        error = m.error;
        return m.read;
    }
    m.tried = true;
    QStringList candidates;
    const QString chosen = qEnvironmentVariable("OHMARA_PHOTO_PLUGIN");
    if (!chosen.isEmpty()) candidates << chosen;
    const QString program = QCoreApplication::applicationDirPath();
    candidates << program + '/' + pluginFolderRelativeToProgram() + '/' + kPhotoPluginName
               << program + '/' + kPhotoPluginName;
    QStringList failures;
    for (const QString& file : candidates) {
        auto* library = new QLibrary(file);
        if (!library->load()) {
            failures << library->errorString();
            delete library;
            continue;
        }
        const auto version = reinterpret_cast<PhotoPluginVersionFunction>(
            library->resolve("ohmara_photo_plugin_version"));
        const auto read =
            reinterpret_cast<ReadPhotoFunction>(library->resolve("ohmara_read_photo"));
        if (!version || !read || version() != kPhotoPluginVersion) {
            failures << file + QStringLiteral(": not this build's photo reader");
            library->unload();
            delete library;
            continue;
        }
        m.library = library;
        m.read = read;
        return read;
    }
    m.error = QStringLiteral("The photo reader is not installed (%1).")
                  .arg(failures.join(QStringLiteral("; ")));
    error = m.error;
    return nullptr;
}

} // namespace

DecodedPhoto decodePhotoFile(const QString& path) {
    if (!QFileInfo(path).isFile()) {
        DecodedPhoto photo;
        photo.error = QFileInfo::exists(path) ? QStringLiteral("The path is not a file.")
                                              : QStringLiteral("The file does not exist.");
        return photo;
    }
    QImageReader reader(path);
    return decode(reader);
}

DecodedPhoto decodePhotoData(const QByteArray& data) {
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    return decode(reader);
}

QImage toRgb(const QImage& image) {
    if (image.isNull()) return {};
    if (!image.hasAlphaChannel()) return image.convertToFormat(QImage::Format_RGB888);
    QImage flat(image.size(), QImage::Format_RGB888);
    flat.fill(Qt::white);
    QPainter painter(&flat);
    painter.drawImage(0, 0, image);
    painter.end();
    return flat;
}

PhotoResult readPhotoImage(const QImage& rgb) {
    PhotoResult result;
    const QImage pixels = rgb.format() == QImage::Format_RGB888 ? rgb : toRgb(rgb);
    ReadPhotoFunction read = loadModule(result.error);
    if (!read) return result;
    const photo::RgbImage image{pixels.constBits(), pixels.width(), pixels.height(),
                                pixels.bytesPerLine()};
    read(&image, &result.reading);
    return result;
}

} // namespace ohmara
