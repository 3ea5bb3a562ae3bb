#include "tform1.h"

#include "ui_tform1.h"

#include "main/convert.h"
#include "ohmara/buildsettings.h"
#include "ohmara/platform.h"

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QShortcut>
#include <QUrl>
#include <algorithm>

namespace ohmara {

namespace {

struct SwatchHandler {
    void (TForm1::*handler)();
    Ring ring;
    Colour colour;
};

// Column by column, each from top to bottom.
constexpr SwatchHandler kSwatchHandlers[] = {
    {&TForm1::firstblackMouseDown, Ring::First, Colour::Black},
    {&TForm1::firstbrownMouseDown, Ring::First, Colour::Brown},
    {&TForm1::firstredMouseDown, Ring::First, Colour::Red},
    {&TForm1::firstorangeMouseDown, Ring::First, Colour::Orange},
    {&TForm1::firstyellowMouseDown, Ring::First, Colour::Yellow},
    {&TForm1::firstgreenMouseDown, Ring::First, Colour::Green},
    {&TForm1::firstblueMouseDown, Ring::First, Colour::Blue},
    {&TForm1::firstpurpleMouseDown, Ring::First, Colour::Purple},
    {&TForm1::firstgreyMouseDown, Ring::First, Colour::Grey},
    {&TForm1::firstwhiteMouseDown, Ring::First, Colour::White},
    {&TForm1::secondblackMouseDown, Ring::Second, Colour::Black},
    {&TForm1::secondbrownMouseDown, Ring::Second, Colour::Brown},
    {&TForm1::secondredMouseDown, Ring::Second, Colour::Red},
    {&TForm1::secondorangeMouseDown, Ring::Second, Colour::Orange},
    {&TForm1::secondyellowMouseDown, Ring::Second, Colour::Yellow},
    {&TForm1::secondgreenMouseDown, Ring::Second, Colour::Green},
    {&TForm1::secondblueMouseDown, Ring::Second, Colour::Blue},
    {&TForm1::secondpurpleMouseDown, Ring::Second, Colour::Purple},
    {&TForm1::secondgreyMouseDown, Ring::Second, Colour::Grey},
    {&TForm1::secondwhiteMouseDown, Ring::Second, Colour::White},
    {&TForm1::thirdblackMouseDown, Ring::Third, Colour::Black},
    {&TForm1::thirdbrownMouseDown, Ring::Third, Colour::Brown},
    {&TForm1::thirdredMouseDown, Ring::Third, Colour::Red},
    {&TForm1::thirdorangeMouseDown, Ring::Third, Colour::Orange},
    {&TForm1::thirdyellowMouseDown, Ring::Third, Colour::Yellow},
    {&TForm1::thirdgreenMouseDown, Ring::Third, Colour::Green},
    {&TForm1::thirdblueMouseDown, Ring::Third, Colour::Blue},
    {&TForm1::thirdpurpleMouseDown, Ring::Third, Colour::Purple},
    {&TForm1::thirdgoldMouseDown, Ring::Third, Colour::Gold},
    {&TForm1::thirdsilverMouseDown, Ring::Third, Colour::Silver},
    {&TForm1::tolerancebrownMouseDown, Ring::Tolerance, Colour::Brown},
    {&TForm1::toleranceredMouseDown, Ring::Tolerance, Colour::Red},
    {&TForm1::tolerancegoldMouseDown, Ring::Tolerance, Colour::Gold},
    {&TForm1::tolerancesilverMouseDown, Ring::Tolerance, Colour::Silver},
};

const char* ringPrefix(Ring ring) {
    switch (ring) {
    case Ring::First:
        return "first";
    case Ring::Second:
        return "second";
    case Ring::Third:
        return "third";
    case Ring::Tolerance:
        break;
    }
    return "tolerance";
}

constexpr std::array<Ring, 4> kRings{Ring::First, Ring::Second, Ring::Third, Ring::Tolerance};

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::int32_t& bandGlobal(Ring ring) {
    return ring == Ring::First ? First : ring == Ring::Second ? Second : Third;
}

// Labels fit their text. Right-to-left ones keep their right edge, since the
// fonts here are not the ones the layout was measured with; the others keep
// their left edge.
void fitToText(QLabel* label) {
    const int right = label->geometry().right();
    label->adjustSize();
    if (label->layoutDirection() == Qt::RightToLeft)
        label->move(right + 1 - label->width(), label->y());
}

// The layout stores fonts by pixel height, which Designer's font property
// cannot express.
void applyPixelSizes(QWidget* form) {
    for (QWidget* w : form->findChildren<QWidget*>()) {
        const QVariant px = w->property("fontPixelSize");
        if (!px.isValid()) continue;
        QFont f = w->font();
        f.setPixelSize(px.toInt());
        w->setFont(f);
    }
}

// Persian captions prefer a Naskh face: its widths are the closest to those
// the layout was measured with, so the captions do not run into the
// read-outs. Where it is missing the widget's own font serves.
void preferNaskh(QWidget* w) {
    QFont f = w->font();
    f.setFamilies({QStringLiteral("Noto Naskh Arabic"), f.family()});
    w->setFont(f);
}

} // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::TForm1>()) {
    ui->setupUi(this);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(620, 579);
    move(415, 168);
    applyPixelSizes(this);
    for (QWidget* w : {static_cast<QWidget*>(ui->Label15), static_cast<QWidget*>(ui->Label16),
                       static_cast<QWidget*>(ui->Label17), static_cast<QWidget*>(ui->Label18),
                       static_cast<QWidget*>(ui->Button1)})
        preferNaskh(w);
    ui->Label15->setText(QString::fromUtf8(kCredits));
    ui->StaticText1->setText(QString::fromUtf8(kMakerHost) + QLatin1Char(' '));

    for (const SwatchHandler& h : kSwatchHandlers)
        connect(swatch(h.ring, h.colour), &TShape::mouseDown, this, h.handler);
    connect(ui->StaticText1, &TStaticText::clicked, this, &TForm1::StaticText1Click);
    connect(ui->StaticText1, &TStaticText::mouseEnter, this, &TForm1::StaticText1MouseEnter);
    connect(ui->Image1, &TImage::clicked, this, &TForm1::Image1Click);
    connect(ui->Button1, &QPushButton::clicked, this, &TForm1::Button1Click);

    setUpKeyboard();
    setUpAccessibility();

    FormCreate();
    for (QLabel* label : findChildren<QLabel*>()) {
        if (label->metaObject() == &QLabel::staticMetaObject) fitToText(label);
    }
}

TForm1::~TForm1() = default;

void TForm1::FormCreate() {
    First = 1;
    Second = 0;
    Third = 2;
    Convert(First, Second, Third);
    showReadout(ui->lbResistance, ui->Label16,
                QString::fromStdString(Resistance) + QStringLiteral(" OHM"));
    QPalette link = ui->StaticText1->palette();
    link.setColor(QPalette::WindowText, QColor(0, 0, 255));
    ui->StaticText1->setPalette(link);
}

void TForm1::Button1Click() { close(); }
void TForm1::Image1Click() { OpenURL(QUrl(QString::fromUtf8(kMakerUrl))); }
void TForm1::StaticText1Click() { OpenURL(QUrl(QString::fromUtf8(kMakerUrl))); }
void TForm1::StaticText1MouseEnter() { ui->StaticText1->setCursor(Qt::PointingHandCursor); }

void TForm1::firstblackMouseDown() { pick(Ring::First, Colour::Black); }
void TForm1::firstbrownMouseDown() { pick(Ring::First, Colour::Brown); }
void TForm1::firstredMouseDown() { pick(Ring::First, Colour::Red); }
void TForm1::firstorangeMouseDown() { pick(Ring::First, Colour::Orange); }
void TForm1::firstyellowMouseDown() { pick(Ring::First, Colour::Yellow); }
void TForm1::firstgreenMouseDown() { pick(Ring::First, Colour::Green); }
void TForm1::firstblueMouseDown() { pick(Ring::First, Colour::Blue); }
void TForm1::firstpurpleMouseDown() { pick(Ring::First, Colour::Purple); }
void TForm1::firstgreyMouseDown() { pick(Ring::First, Colour::Grey); }
void TForm1::firstwhiteMouseDown() { pick(Ring::First, Colour::White); }
void TForm1::secondblackMouseDown() { pick(Ring::Second, Colour::Black); }
void TForm1::secondbrownMouseDown() { pick(Ring::Second, Colour::Brown); }
void TForm1::secondredMouseDown() { pick(Ring::Second, Colour::Red); }
void TForm1::secondorangeMouseDown() { pick(Ring::Second, Colour::Orange); }
void TForm1::secondyellowMouseDown() { pick(Ring::Second, Colour::Yellow); }
void TForm1::secondgreenMouseDown() { pick(Ring::Second, Colour::Green); }
void TForm1::secondblueMouseDown() { pick(Ring::Second, Colour::Blue); }
void TForm1::secondpurpleMouseDown() { pick(Ring::Second, Colour::Purple); }
void TForm1::secondgreyMouseDown() { pick(Ring::Second, Colour::Grey); }
void TForm1::secondwhiteMouseDown() { pick(Ring::Second, Colour::White); }
void TForm1::thirdblackMouseDown() { pick(Ring::Third, Colour::Black); }
void TForm1::thirdbrownMouseDown() { pick(Ring::Third, Colour::Brown); }
void TForm1::thirdredMouseDown() { pick(Ring::Third, Colour::Red); }
void TForm1::thirdorangeMouseDown() { pick(Ring::Third, Colour::Orange); }
void TForm1::thirdyellowMouseDown() { pick(Ring::Third, Colour::Yellow); }
void TForm1::thirdgreenMouseDown() { pick(Ring::Third, Colour::Green); }
void TForm1::thirdblueMouseDown() { pick(Ring::Third, Colour::Blue); }
void TForm1::thirdpurpleMouseDown() { pick(Ring::Third, Colour::Purple); }
void TForm1::thirdgoldMouseDown() { pick(Ring::Third, Colour::Gold); }
void TForm1::thirdsilverMouseDown() { pick(Ring::Third, Colour::Silver); }
void TForm1::tolerancebrownMouseDown() { pick(Ring::Tolerance, Colour::Brown); }
void TForm1::toleranceredMouseDown() { pick(Ring::Tolerance, Colour::Red); }
void TForm1::tolerancegoldMouseDown() { pick(Ring::Tolerance, Colour::Gold); }
void TForm1::tolerancesilverMouseDown() { pick(Ring::Tolerance, Colour::Silver); }

void TForm1::pick(Ring ring, Colour colour) {
    quickCode_.restart();
    select(ring, colour);
}

void TForm1::select(Ring ring, Colour colour) {
    TShape* picked = swatch(ring, colour);
    if (ring == Ring::Tolerance) {
        showReadout(ui->Label21, ui->Label18, fromUtf8(colourCode(colour).tolerance));
        AnnounceNameChange(ui->Label21);
    } else {
        bandGlobal(ring) = bandCode(ring, colour).value();
        Convert(First, Second, Third);
        showReadout(ui->lbResistance, ui->Label16,
                    QString::fromStdString(Resistance) + QStringLiteral(" OHM"));
        AnnounceNameChange(ui->lbResistance);
    }
    ringShape(ring)->setFill(picked->fill());
    describeRing(ring, colour);
    setTabStop(ring, picked);
}

QString TForm1::reading() const {
    return ui->lbResistance->text().trimmed() + QStringLiteral(" ±") + ui->Label21->text();
}

void TForm1::copyReading() { QGuiApplication::clipboard()->setText(reading()); }

void TForm1::setUpKeyboard() {
    for (const SwatchHandler& h : kSwatchHandlers) {
        TShape* s = swatch(h.ring, h.colour);
        s->setPressable(true);
        s->setFocusPolicy(Qt::NoFocus);
        s->installEventFilter(this);
        connect(s, &TShape::stepRequested, this,
                [this, ring = h.ring, s](int delta) { step(ring, s, delta); });
        columns_[static_cast<size_t>(h.ring)].push_back(s);
    }
    // Tab goes round the four columns, then the link and the exit button.
    QWidget* previous = nullptr;
    for (const auto& column : columns_) {
        for (TShape* s : column) {
            if (previous) setTabOrder(previous, s);
            previous = s;
        }
    }
    setTabOrder(previous, ui->StaticText1);
    setTabOrder(ui->StaticText1, ui->Button1);
    for (Ring ring : kRings)
        setTabStop(ring, swatch(ring, ringColours_[static_cast<size_t>(ring)]));

    ui->StaticText1->installEventFilter(this);
    ui->Button1->installEventFilter(this);
    installEventFilter(this);
    auto* copy = new QShortcut(QKeySequence::Copy, this);
    connect(copy, &QShortcut::activated, this, &TForm1::copyReading);
}

void TForm1::setTabStop(Ring ring, TShape* stop) {
    for (TShape* s : columns_[static_cast<size_t>(ring)]) {
        if (s != stop && s->focusPolicy() != Qt::NoFocus) s->setFocusPolicy(Qt::NoFocus);
    }
    stop->setFocusPolicy(Qt::TabFocus);
}

void TForm1::step(Ring ring, TShape* from, int delta) {
    quickCode_.restart();
    const auto& column = columns_[static_cast<size_t>(ring)];
    const auto at = std::find(column.begin(), column.end(), from) - column.begin();
    const auto to = std::clamp<qsizetype>(at + delta, 0, static_cast<qsizetype>(column.size()) - 1);
    TShape* next = column[static_cast<size_t>(to)];
    setTabStop(ring, next);
    next->setFocus(Qt::TabFocusReason);
}

void TForm1::keyPressEvent(QKeyEvent* event) {
    const QString text = event->text();
    if (text.size() == 1 && text[0].isPrint() && !(event->modifiers() & Qt::ControlModifier)) {
        if (const auto p = quickCode_.type(text[0].unicode())) select(p->ring, p->colour);
        return;
    }
    QWidget::keyPressEvent(event);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        if (!keyboardUsed_) {
            keyboardUsed_ = true;
            for (const auto& column : columns_)
                for (TShape* s : column) s->setFocusMarkShown(true);
        }
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (watched == ui->Button1 && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            ui->Button1->click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TForm1::setUpAccessibility() {
    installShapeAccessibility();
    for (const auto& h : kSwatchHandlers) {
        const QString meaning = fromUtf8(colourMeaning(h.ring, h.colour));
        swatch(h.ring, h.colour)->setToolTip(meaning);
        swatch(h.ring, h.colour)->setAccessibleName(meaning);
    }
    for (Ring ring : kRings) describeRing(ring, ringColours_[static_cast<size_t>(ring)]);
    ui->Shape1->setAccessibleName(QStringLiteral("بدنه مقاومت"));
    showReadout(ui->Label21, ui->Label18, ui->Label21->text());
    ui->StaticText1->setAccessibleName(QStringLiteral("وب‌سایت سازنده: ") +
                                       QString::fromUtf8(kMakerHost));
    ui->Image1->setAccessibleName(QStringLiteral(
        "نشان سازنده؛ وب‌سایت سازنده را باز می‌کند"));
    ui->Button1->setAccessibleName(ui->Button1->text());
}

TShape* TForm1::swatch(Ring ring, Colour colour) const {
    const QString name = QLatin1String(ringPrefix(ring)) + fromUtf8(colourCode(colour).name);
    return findChild<TShape*>(name, Qt::FindDirectChildrenOnly);
}

TShape* TForm1::ringShape(Ring ring) const {
    switch (ring) {
    case Ring::First:
        return ui->Shape2;
    case Ring::Second:
        return ui->Shape3;
    case Ring::Third:
        return ui->Shape4;
    case Ring::Tolerance:
        break;
    }
    return ui->Shape5;
}

void TForm1::describeRing(Ring ring, Colour colour) {
    ringColours_[static_cast<size_t>(ring)] = colour;
    const QString description = fromUtf8(ringDescription(ring, colour));
    ringShape(ring)->setToolTip(description);
    ringShape(ring)->setAccessibleName(description);
}

// A read-out's accessible name carries its caption, so that a screen reader
// says what the new text is.
void TForm1::showReadout(QLabel* readout, const QLabel* caption, const QString& text) {
    readout->setText(text);
    fitToText(readout);
    readout->setAccessibleName(caption->text() + QLatin1Char(' ') + text);
}

} // namespace ohmara
