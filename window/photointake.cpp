// SPDX-License-Identifier: MIT
#include "photointake.h"

#include "photo/phototexts.h"
#include "photoio/photoreading.h"
#include "window/photodialog.h"

#include <QClipboard>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>

namespace ohmara {

namespace {

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

bool decodable(const QString& suffix) {
    return QImageReader::supportedImageFormats().contains(suffix.toLower().toLatin1());
}

// A regular local file with an image's name, named by a drop or a copied
// file. Only its name and kind are looked at here, on the window's thread:
// its content is read on the worker, so that nothing named like a photo
// (a pipe, a device, a file on a stalled network share) can freeze the
// window.
QString localImageFile(const QMimeData* mime) {
    if (!mime || !mime->hasUrls()) return {};
    for (const QUrl& url : mime->urls()) {
        if (!url.isLocalFile()) continue;
        const QString path = url.toLocalFile();
        if (decodable(QFileInfo(path).suffix()) && isRegularFile(path)) return path;
    }
    return {};
}

// The clipboard's image as the bytes of a format Qt decodes (image/png,
// image/jpeg...), which the worker decodes within the allocation limit;
// empty when it offers none.
QByteArray encodedImage(const QMimeData* mime) {
    const QList<QByteArray> readable = QImageReader::supportedMimeTypes();
    for (const QString& format : mime->formats()) {
        if (format.startsWith(QLatin1String("image/")) && readable.contains(format.toLatin1())) {
            if (QByteArray data = mime->data(format); !data.isEmpty()) return data;
        }
    }
    return {};
}

bool holdsPhoto(const QMimeData* mime) {
    return mime && (mime->hasImage() || !localImageFile(mime).isEmpty());
}

std::vector<Pick> picksOf(const photo::Proposal& p) {
    return {{Ring::First, p.rings[0]},
            {Ring::Second, p.rings[1]},
            {Ring::Third, p.rings[2]},
            {Ring::Tolerance, p.rings[3]}};
}

void tell(QWidget* window, std::string_view text) {
    auto* box = new QMessageBox(QMessageBox::Warning, fromUtf8(photo::photoTitleInPersian()),
                                fromUtf8(text), QMessageBox::NoButton, window);
    box->setObjectName(QStringLiteral("photoMessage"));
    box->addButton(fromUtf8(photo::closeInPersian()), QMessageBox::AcceptRole);
    box->setLayoutDirection(Qt::RightToLeft);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

} // namespace

PhotoIntake::PhotoIntake(QWidget* window, std::function<void(const std::vector<Pick>&)> setRings)
    : QObject(window), window_(window), setRings_(std::move(setRings)) {
    setObjectName(QStringLiteral("photoIntake"));
    window->setAcceptDrops(true);
    window->installEventFilter(this);
    connect(new QShortcut(QKeySequence::Open, window), &QShortcut::activated, this,
            &PhotoIntake::openFile);
    busyDelay_ = new QTimer(this);
    busyDelay_->setSingleShot(true);
    busyDelay_->setTimerType(Qt::PreciseTimer);
    busyDelay_->setInterval(kShowBusyAfterMs);
    connect(busyDelay_, &QTimer::timeout, this, &PhotoIntake::showBusy);
}

bool PhotoIntake::pasteImage() {
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    if (!mime) return false;
    if (const QString file = localImageFile(mime); !file.isEmpty()) {
        readFile(file);
        return true;
    }
    // The encoded bytes when there are any: Qt would otherwise decode them
    // here, on the window's thread.
    if (const QByteArray encoded = encodedImage(mime); !encoded.isEmpty()) {
        readData(encoded);
        return true;
    }
    if (mime->hasImage()) {
        readImage(qvariant_cast<QImage>(mime->imageData()));
        return true;
    }
    return false;
}

void PhotoIntake::openFile() {
    if (reading_) {
        showBusy();
        return;
    }
    auto* dialog = new QFileDialog(window_, fromUtf8(photo::chooseFileTitleInPersian()));
    dialog->setObjectName(QStringLiteral("photoFileDialog"));
    dialog->setLayoutDirection(Qt::RightToLeft);
    dialog->setFileMode(QFileDialog::ExistingFile);
    QStringList patterns;
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        patterns << QStringLiteral("*.") + QString::fromLatin1(format);
    dialog->setNameFilters(
        {fromUtf8(photo::imagesFilterInPersian()) + QStringLiteral(" (%1)").arg(patterns.join(' ')),
         fromUtf8(photo::allFilesFilterInPersian()) + QStringLiteral(" (*)")});
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QFileDialog::fileSelected, this,
            qOverload<const QString&>(&PhotoIntake::readFile));
    dialog->open();
}

void PhotoIntake::readFile(const QString& path) {
    read([path] { return decodePhotoFile(path); });
}

void PhotoIntake::readFile(const std::string& nativePath) {
    read([nativePath] { return decodePhotoFile(nativePath); });
}

void PhotoIntake::readData(const QByteArray& encoded) {
    read([encoded] { return decodePhotoData(encoded); });
}

void PhotoIntake::readImage(const QImage& image) {
    read([image] {
        DecodedPhoto photo;
        photo.image = toRgb(image);
        if (photo.image.isNull()) {
            photo.problem = photo::Unreadable::NotAnImage;
            photo.error = QStringLiteral("The clipboard's image is empty.");
        }
        return photo;
    });
}

// Decoding and reading run on a thread of their own; what they give comes
// back to this thread when the thread ends. A read that was cancelled, or
// overtaken by a later one, is let finish and its answer dropped.
void PhotoIntake::read(std::function<DecodedPhoto()> decode) {
    if (reading_) {
        showBusy();
        busyText_->setText(fromUtf8(photo::readingInPersian()) + '\n' +
                           fromUtf8(photo::anotherPhotoRefusedInPersian()));
        return;
    }
    const int id = reading_ = ++lastRead_;
    struct Outcome {
        DecodedPhoto photo;
        PhotoResult result;
    };
    auto outcome = std::make_shared<Outcome>();
    QThread* worker = QThread::create([outcome, decode = std::move(decode)] {
        outcome->photo = decode();
        if (!outcome->photo.image.isNull()) outcome->result = readPhotoImage(outcome->photo.image);
    });
    busyDelay_->start();
    // The thread goes when it ends, even if the window went first.
    connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    connect(worker, &QThread::finished, this, [this, outcome, id] {
        if (id != reading_) return;
        finishBusy();
        if (outcome->photo.image.isNull()) {
            tell(window_, photo::unreadableInPersian(outcome->photo.problem));
            return;
        }
        if (!outcome->result.error.isEmpty()) {
            tell(window_, photo::unreadableInPersian(photo::Unreadable::ReaderMissing));
            return;
        }
        auto* dialog = new PhotoDialog(outcome->photo.image, outcome->result.reading, window_);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->setWindowModality(Qt::WindowModal);
        connect(dialog, &QDialog::accepted, this, [this, dialog] {
            if (const auto chosen = dialog->chosen()) setRings_(picksOf(*chosen));
        });
        dialog->open();
        emit dialogShown();
    });
    worker->start();
}

// The busy indicator: what is going on, and a way to give up waiting.
void PhotoIntake::showBusy() {
    if (!reading_ || (busy_ && busy_->isVisible())) return;
    if (!busy_) {
        busy_ = new QDialog(window_);
        busy_->setObjectName(QStringLiteral("photoProgress"));
        busy_->setWindowTitle(fromUtf8(photo::photoTitleInPersian()));
        busy_->setLayoutDirection(Qt::RightToLeft);
        busy_->setWindowModality(Qt::WindowModal);
        auto* layout = new QVBoxLayout(busy_);
        busyText_ = new QLabel(busy_);
        busyText_->setObjectName(QStringLiteral("photoProgressText"));
        layout->addWidget(busyText_);
        auto* bar = new QProgressBar(busy_);
        bar->setRange(0, 0);
        bar->setAccessibleName(fromUtf8(photo::readingInPersian()));
        layout->addWidget(bar);
        auto* buttons = new QDialogButtonBox(busy_);
        buttons->addButton(fromUtf8(photo::cancelInPersian()), QDialogButtonBox::RejectRole)
            ->setObjectName(QStringLiteral("cancel"));
        layout->addWidget(buttons);
        connect(buttons, &QDialogButtonBox::rejected, busy_, &QDialog::reject);
        // Giving up waiting: the read goes on, and its answer is dropped.
        connect(busy_, &QDialog::rejected, this, &PhotoIntake::finishBusy);
    }
    busyText_->setText(fromUtf8(photo::readingInPersian()));
    busy_->open();
}

// The indicator goes with its read: a hidden window would still be listed
// to screen readers.
void PhotoIntake::finishBusy() {
    reading_ = 0;
    busyDelay_->stop();
    if (!busy_) return;
    busy_->hide();
    busy_->deleteLater();
    busy_ = nullptr;
    busyText_ = nullptr;
}

bool PhotoIntake::eventFilter(QObject* watched, QEvent* event) {
    if (watched != window_) return false;
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (!holdsPhoto(drag->mimeData())) return false;
        drag->acceptProposedAction();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const QMimeData* mime = drop->mimeData();
        if (!holdsPhoto(mime)) return false;
        drop->acceptProposedAction();
        if (const QString file = localImageFile(mime); !file.isEmpty())
            readFile(file);
        else if (const QByteArray encoded = encodedImage(mime); !encoded.isEmpty())
            readData(encoded);
        else
            readImage(qvariant_cast<QImage>(mime->imageData()));
        return true;
    }
    default:
        return false;
    }
}

} // namespace ohmara
