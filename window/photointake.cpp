// SPDX-License-Identifier: MIT
#include "photointake.h"

#include "photo/phototexts.h"
#include "photoio/photoreading.h"
#include "window/photodialog.h"

#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QGuiApplication>
#include <QImageReader>
#include <QMessageBox>
#include <QMimeData>
#include <QProgressDialog>
#include <QShortcut>
#include <QThread>
#include <QUrl>
#include <QWidget>

#include <memory>

namespace ohmara {

namespace {

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A busy indicator only when reading takes longer than this.
constexpr int kShowBusyAfterMs = 400;

// A local file Qt's decoders know, named by a drop or a copied file.
QString localImageFile(const QMimeData* mime) {
    if (!mime || !mime->hasUrls()) return {};
    for (const QUrl& url : mime->urls()) {
        if (!url.isLocalFile()) continue;
        const QString path = url.toLocalFile();
        if (!QImageReader::imageFormat(path).isEmpty()) return path;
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
                                fromUtf8(text), QMessageBox::Ok, window);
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
}

bool PhotoIntake::pasteImage() {
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    if (!mime) return false;
    if (mime->hasImage()) {
        readImage(qvariant_cast<QImage>(mime->imageData()));
        return true;
    }
    const QString file = localImageFile(mime);
    if (file.isEmpty()) return false;
    readFile(file);
    return true;
}

void PhotoIntake::openFile() {
    if (busy_) return;
    auto* dialog = new QFileDialog(window_, fromUtf8(photo::photoTitleInPersian()));
    dialog->setObjectName(QStringLiteral("photoFileDialog"));
    dialog->setFileMode(QFileDialog::ExistingFile);
    QStringList patterns;
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        patterns << QStringLiteral("*.") + QString::fromLatin1(format);
    dialog->setNameFilters({QStringLiteral("(%1)").arg(patterns.join(' ')), QStringLiteral("(*)")});
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QFileDialog::fileSelected, this, &PhotoIntake::readFile);
    dialog->open();
}

void PhotoIntake::readFile(const QString& path) {
    read([path](QString& error) {
        DecodedPhoto photo = decodePhotoFile(path);
        error = photo.error;
        return photo.image;
    });
}

void PhotoIntake::readImage(const QImage& image) {
    read([image](QString& error) {
        if (image.isNull()) error = QStringLiteral("The clipboard's image is empty.");
        return toRgb(image);
    });
}

// Decoding and reading run on a thread of their own; what they give comes
// back to this thread when the thread ends.
void PhotoIntake::read(std::function<QImage(QString&)> decode) {
    if (busy_) return;
    busy_ = true;
    struct Outcome {
        QImage image;
        QString decodeError;
        PhotoResult result;
        bool cancelled = false;
    };
    auto outcome = std::make_shared<Outcome>();
    QThread* worker = QThread::create([outcome, decode = std::move(decode)] {
        outcome->image = decode(outcome->decodeError);
        if (!outcome->image.isNull()) outcome->result = readPhotoImage(outcome->image);
    });
    progress_ = new QProgressDialog(fromUtf8(photo::readingInPersian()),
                                    fromUtf8(photo::cancelInPersian()), 0, 0, window_);
    progress_->setObjectName(QStringLiteral("photoProgress"));
    progress_->setLayoutDirection(Qt::RightToLeft);
    progress_->setWindowModality(Qt::WindowModal);
    progress_->setMinimumDuration(kShowBusyAfterMs);
    connect(progress_, &QProgressDialog::canceled, this, [outcome] { outcome->cancelled = true; });
    connect(worker, &QThread::finished, this, [this, worker, outcome] {
        worker->deleteLater();
        busy_ = false;
        progress_->reset();
        progress_->deleteLater();
        progress_ = nullptr;
        if (outcome->cancelled) return;
        if (outcome->image.isNull()) {
            tell(window_, photo::undecodableInPersian());
            return;
        }
        if (!outcome->result.error.isEmpty()) {
            tell(window_, photo::readerMissingInPersian());
            return;
        }
        auto* dialog = new PhotoDialog(outcome->image, outcome->result.reading, window_);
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
        const QString file = localImageFile(mime);
        if (!file.isEmpty())
            readFile(file);
        else
            readImage(qvariant_cast<QImage>(mime->imageData()));
        return true;
    }
    default:
        return false;
    }
}

} // namespace ohmara
