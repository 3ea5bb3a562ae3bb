// SPDX-License-Identifier: MIT
#include "photoreading.h"

#include "photo/photoplugin.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QLibrary>
#include <QMutex>
#include <QMutexLocker>
#include <QPainter>

#include <cerrno>

#if !defined(_WIN32)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace ohmara {

namespace {

// libjpeg says that a file ended early or holds corrupt data only in a
// warning, and still hands over an image, grey where the data ran out; Qt
// passes the warning on to the message handler. While a thread decodes,
// its decoders' warnings are counted here instead of printed: a failed
// decode has its reason, and the command line's standard error stays
// free of libpng's and libtiff's words.
thread_local int* decoderWarnings = nullptr;
QtMessageHandler otherHandler = nullptr;

void countDecoderWarnings(QtMsgType type, const QMessageLogContext& context,
                          const QString& message) {
    if (decoderWarnings && type == QtWarningMsg) {
        ++*decoderWarnings;
        return;
    }
    otherHandler(type, context, message);
}

void watchDecoderWarnings() {
    static const bool installed = [] {
        otherHandler = qInstallMessageHandler(countDecoderWarnings);
        return true;
    }();
    (void)installed;
}

using photo::Unreadable;

DecodedPhoto decode(QImageReader& reader) {
    reader.setAutoTransform(true);
    // The header's size is refused before anything is allocated.
    const QSize size = reader.size();
    if (size.isValid() &&
        static_cast<double>(size.width()) * size.height() * 4 > kPhotoAllocationLimitMb * 1048576.0)
        return unreadablePhoto(
            Unreadable::TooLarge,
            QStringLiteral("%1 x %2 pixels").arg(size.width()).arg(size.height()));
    // Asked before reading: afterwards the device is at its end.
    const bool jpeg = reader.format() == "jpeg";
    int warnings = 0;
    watchDecoderWarnings();
    decoderWarnings = &warnings;
    const QImage image = reader.read();
    decoderWarnings = nullptr;
    if (image.isNull()) {
        switch (reader.error()) {
        case QImageReader::FileNotFoundError:
            return unreadablePhoto(Unreadable::Missing);
        case QImageReader::DeviceError:
            return unreadablePhoto(Unreadable::CannotRead);
        case QImageReader::UnsupportedFormatError:
            return unreadablePhoto(Unreadable::NotAnImage);
        default:
            return unreadablePhoto(Unreadable::Damaged);
        }
    }
    // Other decoders fail on a damaged file; they may warn about a whole
    // one (libpng about a colour profile, say).
    if (warnings > 0 && jpeg) return unreadablePhoto(Unreadable::Damaged);
    DecodedPhoto photo;
    photo.image = toRgb(image);
    photo.orientation = reader.transformation();
    return photo;
}

// What the system said when the file would not open.
Unreadable openingError(int error) {
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return Unreadable::Missing;
    case EACCES:
    case EPERM:
        return Unreadable::NoPermission;
    case ELOOP:
        return Unreadable::SymlinkLoop;
    case ENAMETOOLONG:
        return Unreadable::NameTooLong;
    default:
        return Unreadable::CannotRead;
    }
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

// Beside the module, "<size> <SHA-256>" as recorded when it was built or
// installed. A truncated module would kill the system's loader (it maps
// pages the file no longer has), so it is compared before it is loaded.
QString checkAgainstRecord(const QString& file) {
    QFile record(file + QStringLiteral(".sha256"));
    if (!isRegularFile(record.fileName()) || !record.open(QIODevice::ReadOnly))
        return QStringLiteral("no record of its size and checksum");
    const QList<QByteArray> fields = record.readLine(200).trimmed().split(' ');
    QFile module(file);
    if (fields.size() != 2 || !module.open(QIODevice::ReadOnly))
        return QStringLiteral("no record of its size and checksum");
    if (QByteArray::number(module.size()) != fields[0])
        return QStringLiteral("damaged: %1 bytes, not %2")
            .arg(module.size())
            .arg(QString::fromLatin1(fields[0]));
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&module) || hash.result().toHex() != fields[1].toLower())
        return QStringLiteral("damaged: its checksum differs");
    return {};
}

ReadPhotoFunction loadModule(QString& error) {
    Module& m = module();
    const QMutexLocker lock(&m.mutex);
    if (m.tried) {
        error = m.error;
        return m.read;
    }
    m.tried = true;
    // A module named outright is the only one tried: whoever names it
    // wants to know whether that one works.
    QStringList candidates;
    if (const QString chosen = qEnvironmentVariable("OHMARA_PHOTO_PLUGIN"); !chosen.isEmpty()) {
        candidates << chosen;
    } else {
        const QString program = QCoreApplication::applicationDirPath();
        const QString name = QStringLiteral(OHMARA_PHOTO_PLUGIN_FILE);
        candidates << program + '/' + pluginFolderRelativeToProgram() + '/' + name
                   << program + '/' + name;
    }
    const std::string signature = photoPluginSignature(OHMARA_VERSION);
    QStringList refusals;
    for (const QString& file : candidates) {
        if (!QFile::exists(file)) continue;
        if (!isRegularFile(file)) {
            refusals << file + QStringLiteral(": not a regular file");
            continue;
        }
        if (const QString wrong = checkAgainstRecord(file); !wrong.isEmpty()) {
            refusals << file + QStringLiteral(": ") + wrong;
            continue;
        }
        auto* library = new QLibrary(file);
        if (!library->load()) {
            refusals << library->errorString();
            delete library;
            continue;
        }
        const auto built = reinterpret_cast<PhotoPluginSignatureFunction>(
            library->resolve("ohmara_photo_plugin_signature"));
        const auto read =
            reinterpret_cast<ReadPhotoFunction>(library->resolve("ohmara_read_photo"));
        if (!built || !read || signature != built()) {
            refusals << file + QStringLiteral(": built for another version of Ohmara");
            library->unload();
            delete library;
            continue;
        }
        m.library = library;
        m.read = read;
        return read;
    }
    m.error = refusals.isEmpty()
                  ? QStringLiteral("The photo reader is not installed (looked for %1).")
                        .arg(candidates.join(QStringLiteral(", ")))
                  : QStringLiteral("The photo reader cannot be used (%1); reinstall Ohmara.")
                        .arg(refusals.join(QStringLiteral("; ")));
    error = m.error;
    return nullptr;
}

} // namespace

DecodedPhoto unreadablePhoto(photo::Unreadable why, const QString& known) {
    DecodedPhoto photo;
    photo.problem = why;
    const std::string_view text = photo::unreadableText(why);
    photo.error = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    if (!known.isEmpty()) photo.error.insert(photo.error.size() - 1, " (" + known + ')');
    return photo;
}

void usePhotoAllocationLimit() { QImageReader::setAllocationLimit(kPhotoAllocationLimitMb); }

bool isRegularFile(const QString& path) {
#if defined(_WIN32)
    return QFileInfo(path).isFile();
#else
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 && S_ISREG(status.st_mode);
#endif
}

DecodedPhoto decodePhotoFile(const std::string& nativePath) {
#if defined(_WIN32)
    return decodePhotoFile(QString::fromStdString(nativePath));
#else
    // Only a regular file is opened for its content: a pipe would block
    // the reader until something writes to it, a device could be endless.
    // Non-blocking, so that opening a pipe returns at once; a regular file
    // reads the same either way.
    const int fd = ::open(nativePath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return unreadablePhoto(openingError(errno));
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return unreadablePhoto(S_ISDIR(status.st_mode) ? Unreadable::Folder
                                                       : Unreadable::NotRegularFile);
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return unreadablePhoto(Unreadable::CannotRead);
    }
    QImageReader reader(&file);
    return decode(reader);
#endif
}

DecodedPhoto decodePhotoFile(const QString& path) {
#if defined(_WIN32)
    const QFileInfo info(path);
    if (!info.exists()) return unreadablePhoto(Unreadable::Missing);
    if (!info.isFile())
        return unreadablePhoto(info.isDir() ? Unreadable::Folder : Unreadable::NotRegularFile);
    QImageReader reader(path);
    return decode(reader);
#else
    return decodePhotoFile(QFile::encodeName(path).toStdString());
#endif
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
