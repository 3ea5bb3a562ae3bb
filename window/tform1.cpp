// SPDX-License-Identifier: MIT
#include "tform1.h"

#include "ui_tform1.h"

#include "core/convert.h"
#include "core/persiantexts.h"
#include "core/placement.h"
#include "core/readingdetails.h"
#include "core/typedtext.h"
#include "core/valuereader.h"
#include "format/formatfloat.h"
#include "window/buildsettings.h"
#include "window/controlaccessibility.h"
#include "window/desktop.h"
#include "window/photointake.h"
#include "window/swatchkeyboard.h"
#include "window/timage.h"
#include "window/tshape.h"
#include "window/tstatictext.h"
#include "window/windowfonts.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QToolTip>
#include <QUrl>
#include <QWindow>

namespace ohmara {

namespace {

// Each swatch with its handler. Naming the Designer member keeps a renamed
// swatch a compile error.
struct Swatch {
    void (TForm1::*handler)();
    TShape* Ui::TForm1::*widget;
    Ring ring;
    Colour colour;
};

// Column by column, each from top to bottom.
constexpr Swatch kSwatches[] = {
    {&TForm1::firstblackMouseDown, &Ui::TForm1::firstblack, Ring::First, Colour::Black},
    {&TForm1::firstbrownMouseDown, &Ui::TForm1::firstbrown, Ring::First, Colour::Brown},
    {&TForm1::firstredMouseDown, &Ui::TForm1::firstred, Ring::First, Colour::Red},
    {&TForm1::firstorangeMouseDown, &Ui::TForm1::firstorange, Ring::First, Colour::Orange},
    {&TForm1::firstyellowMouseDown, &Ui::TForm1::firstyellow, Ring::First, Colour::Yellow},
    {&TForm1::firstgreenMouseDown, &Ui::TForm1::firstgreen, Ring::First, Colour::Green},
    {&TForm1::firstblueMouseDown, &Ui::TForm1::firstblue, Ring::First, Colour::Blue},
    {&TForm1::firstpurpleMouseDown, &Ui::TForm1::firstpurple, Ring::First, Colour::Purple},
    {&TForm1::firstgreyMouseDown, &Ui::TForm1::firstgrey, Ring::First, Colour::Grey},
    {&TForm1::firstwhiteMouseDown, &Ui::TForm1::firstwhite, Ring::First, Colour::White},
    {&TForm1::secondblackMouseDown, &Ui::TForm1::secondblack, Ring::Second, Colour::Black},
    {&TForm1::secondbrownMouseDown, &Ui::TForm1::secondbrown, Ring::Second, Colour::Brown},
    {&TForm1::secondredMouseDown, &Ui::TForm1::secondred, Ring::Second, Colour::Red},
    {&TForm1::secondorangeMouseDown, &Ui::TForm1::secondorange, Ring::Second, Colour::Orange},
    {&TForm1::secondyellowMouseDown, &Ui::TForm1::secondyellow, Ring::Second, Colour::Yellow},
    {&TForm1::secondgreenMouseDown, &Ui::TForm1::secondgreen, Ring::Second, Colour::Green},
    {&TForm1::secondblueMouseDown, &Ui::TForm1::secondblue, Ring::Second, Colour::Blue},
    {&TForm1::secondpurpleMouseDown, &Ui::TForm1::secondpurple, Ring::Second, Colour::Purple},
    {&TForm1::secondgreyMouseDown, &Ui::TForm1::secondgrey, Ring::Second, Colour::Grey},
    {&TForm1::secondwhiteMouseDown, &Ui::TForm1::secondwhite, Ring::Second, Colour::White},
    {&TForm1::thirdblackMouseDown, &Ui::TForm1::thirdblack, Ring::Third, Colour::Black},
    {&TForm1::thirdbrownMouseDown, &Ui::TForm1::thirdbrown, Ring::Third, Colour::Brown},
    {&TForm1::thirdredMouseDown, &Ui::TForm1::thirdred, Ring::Third, Colour::Red},
    {&TForm1::thirdorangeMouseDown, &Ui::TForm1::thirdorange, Ring::Third, Colour::Orange},
    {&TForm1::thirdyellowMouseDown, &Ui::TForm1::thirdyellow, Ring::Third, Colour::Yellow},
    {&TForm1::thirdgreenMouseDown, &Ui::TForm1::thirdgreen, Ring::Third, Colour::Green},
    {&TForm1::thirdblueMouseDown, &Ui::TForm1::thirdblue, Ring::Third, Colour::Blue},
    {&TForm1::thirdpurpleMouseDown, &Ui::TForm1::thirdpurple, Ring::Third, Colour::Purple},
    {&TForm1::thirdgoldMouseDown, &Ui::TForm1::thirdgold, Ring::Third, Colour::Gold},
    {&TForm1::thirdsilverMouseDown, &Ui::TForm1::thirdsilver, Ring::Third, Colour::Silver},
    {&TForm1::tolerancebrownMouseDown, &Ui::TForm1::tolerancebrown, Ring::Tolerance, Colour::Brown},
    {&TForm1::toleranceredMouseDown, &Ui::TForm1::tolerancered, Ring::Tolerance, Colour::Red},
    {&TForm1::tolerancegoldMouseDown, &Ui::TForm1::tolerancegold, Ring::Tolerance, Colour::Gold},
    {&TForm1::tolerancesilverMouseDown, &Ui::TForm1::tolerancesilver, Ring::Tolerance,
     Colour::Silver},
};

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A tooltip reads right to left whatever the application's direction: the
// tooltip would otherwise take the direction of the desktop's language.
// Each line stays whole: Qt would otherwise pick the width of a rich-text
// tooltip and break a phrase in two.
QString persianTip(std::string_view text) {
    return QStringLiteral("<div dir=\"rtl\" style=\"white-space:pre\">") +
           fromUtf8(text).toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>")) +
           QStringLiteral("</div>");
}

// Qt's own default for a tooltip, which the longest refusal needs.
constexpr int kRefusalShownMs = 10000;
// Where a typed value's line stands: over the space below the tolerance and
// the logo, from the tolerance column to the window's edge; its height follows its text.
const QRect kTypedLineBox(335, 214, 277, 40);
// A typed value's line goes once the keys pause this long.
constexpr int kTypingPauseMs = 4000;

// Labels fit their text. Right-to-left ones keep their right edge, since the
// fonts here are not the ones the layout was measured with; the others keep
// their left edge.
void fitToText(QLabel* label) {
    const int right = label->geometry().right();
    label->adjustSize();
    if (label->layoutDirection() == Qt::RightToLeft)
        label->move(right + 1 - label->width(), label->y());
}

// A live accessibility bus asks for a widget's interface as soon as the form
// sets the widget up, and Qt keeps the first one made: the window's own
// factory must be in place before the window's first widget exists.
QWidget* withControlAccessibility(QWidget* parent) {
    installControlAccessibility();
    return parent;
}

} // namespace

TForm1::TForm1(QWidget* parent)
    : QWidget(withControlAccessibility(parent)), ui(std::make_unique<Ui::TForm1>()) {
    ui->setupUi(this);
    // The layout is fixed: a right-to-left desktop (or -reverse) must not
    // mirror it. The Persian labels keep their own direction.
    setLayoutDirection(Qt::LeftToRight);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(620, 579);
    move(415, 168);
    pinWindowFonts(this);
    ui->Label15->setText(QString::fromUtf8(kCredits));
    ui->StaticText1->setText(makerHost() + QLatin1Char(' '));

    rings_ = {{{Ring::First, ui->Shape2, {}, &First},
               {Ring::Second, ui->Shape3, {}, &Second},
               {Ring::Third, ui->Shape4, {}, &Third},
               {Ring::Tolerance, ui->Shape5, {}, nullptr}}};
    SwatchKeyboard::Columns columns;
    for (const Swatch& s : kSwatches) {
        TShape* swatch = (*ui).*(s.widget);
        record(s.ring).swatches.emplace_back(s.colour, swatch);
        columns[static_cast<size_t>(s.ring)].push_back(swatch);
        connect(swatch, &TShape::mouseDown, this, s.handler);
    }
    // The layout's ring colours are the start state.
    for (RingRecord& r : rings_) {
        for (const auto& [colour, swatch] : r.swatches)
            if (swatch->fill() == r.shape->fill()) r.colour = colour;
    }
    connect(ui->StaticText1, &TStaticText::clicked, this, &TForm1::StaticText1Click);
    connect(ui->StaticText1, &TStaticText::mouseEnter, this, &TForm1::StaticText1MouseEnter);
    connect(ui->Image1, &TImage::clicked, this, &TForm1::Image1Click);
    connect(ui->Button1, &QPushButton::clicked, this, &TForm1::Button1Click);

    keyboard_ = new SwatchKeyboard(this, std::move(columns), ui->StaticText1, ui->Button1);
    connect(keyboard_, &SwatchKeyboard::codeTyped, this,
            [this](const std::vector<Pick>& picks) { showPicks(picks); });
    connect(keyboard_, &SwatchKeyboard::textTyped, this, &TForm1::showTypedText);
    connect(keyboard_, &SwatchKeyboard::textEnded, this, &TForm1::endTypedText);
    setUpTypedLine();
    connect(new QShortcut(QKeySequence::Copy, this), &QShortcut::activated, this,
            &TForm1::copyReading);
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), this),
            &QShortcut::activated, this, &TForm1::copyLetterCode);
    // Shift+Insert is a paste key on every desktop, not only where the
    // platform's paste binding lists it.
    for (const QKeySequence& keys : QKeySequence::keyBindings(QKeySequence::Paste) +
                                        QList<QKeySequence>{Qt::SHIFT | Qt::Key_Insert}) {
        if (findChild<QShortcut*>(keys.toString())) continue;
        auto* paste = new QShortcut(keys, this);
        paste->setObjectName(keys.toString());
        connect(paste, &QShortcut::activated, this, &TForm1::pasteValue);
    }
    // Photos pasted, dropped or opened (Ctrl+O) set the rings once confirmed.
    photos_ = new PhotoIntake(this, [this](const std::vector<Pick>& picks) {
        dropTypedText();
        showPicks(picks);
    });

    setUpAccessibility();
    for (const RingRecord& r : rings_) markChoice(r);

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
    showValue();
    describeValue();
    QPalette link = ui->StaticText1->palette();
    link.setColor(QPalette::WindowText, QColor(0, 0, 255));
    ui->StaticText1->setPalette(link);
}

void TForm1::Button1Click() { close(); }
void TForm1::Image1Click() { OpenURL(QUrl(QString::fromUtf8(kMakerUrl))); }
void TForm1::StaticText1Click() { OpenURL(QUrl(QString::fromUtf8(kMakerUrl))); }
void TForm1::StaticText1MouseEnter() { ui->StaticText1->setCursor(Qt::PointingHandCursor); }

void TForm1::firstblackMouseDown() { pressSwatch(Ring::First, Colour::Black); }
void TForm1::firstbrownMouseDown() { pressSwatch(Ring::First, Colour::Brown); }
void TForm1::firstredMouseDown() { pressSwatch(Ring::First, Colour::Red); }
void TForm1::firstorangeMouseDown() { pressSwatch(Ring::First, Colour::Orange); }
void TForm1::firstyellowMouseDown() { pressSwatch(Ring::First, Colour::Yellow); }
void TForm1::firstgreenMouseDown() { pressSwatch(Ring::First, Colour::Green); }
void TForm1::firstblueMouseDown() { pressSwatch(Ring::First, Colour::Blue); }
void TForm1::firstpurpleMouseDown() { pressSwatch(Ring::First, Colour::Purple); }
void TForm1::firstgreyMouseDown() { pressSwatch(Ring::First, Colour::Grey); }
void TForm1::firstwhiteMouseDown() { pressSwatch(Ring::First, Colour::White); }
void TForm1::secondblackMouseDown() { pressSwatch(Ring::Second, Colour::Black); }
void TForm1::secondbrownMouseDown() { pressSwatch(Ring::Second, Colour::Brown); }
void TForm1::secondredMouseDown() { pressSwatch(Ring::Second, Colour::Red); }
void TForm1::secondorangeMouseDown() { pressSwatch(Ring::Second, Colour::Orange); }
void TForm1::secondyellowMouseDown() { pressSwatch(Ring::Second, Colour::Yellow); }
void TForm1::secondgreenMouseDown() { pressSwatch(Ring::Second, Colour::Green); }
void TForm1::secondblueMouseDown() { pressSwatch(Ring::Second, Colour::Blue); }
void TForm1::secondpurpleMouseDown() { pressSwatch(Ring::Second, Colour::Purple); }
void TForm1::secondgreyMouseDown() { pressSwatch(Ring::Second, Colour::Grey); }
void TForm1::secondwhiteMouseDown() { pressSwatch(Ring::Second, Colour::White); }
void TForm1::thirdblackMouseDown() { pressSwatch(Ring::Third, Colour::Black); }
void TForm1::thirdbrownMouseDown() { pressSwatch(Ring::Third, Colour::Brown); }
void TForm1::thirdredMouseDown() { pressSwatch(Ring::Third, Colour::Red); }
void TForm1::thirdorangeMouseDown() { pressSwatch(Ring::Third, Colour::Orange); }
void TForm1::thirdyellowMouseDown() { pressSwatch(Ring::Third, Colour::Yellow); }
void TForm1::thirdgreenMouseDown() { pressSwatch(Ring::Third, Colour::Green); }
void TForm1::thirdblueMouseDown() { pressSwatch(Ring::Third, Colour::Blue); }
void TForm1::thirdpurpleMouseDown() { pressSwatch(Ring::Third, Colour::Purple); }
void TForm1::thirdgoldMouseDown() { pressSwatch(Ring::Third, Colour::Gold); }
void TForm1::thirdsilverMouseDown() { pressSwatch(Ring::Third, Colour::Silver); }
void TForm1::tolerancebrownMouseDown() { pressSwatch(Ring::Tolerance, Colour::Brown); }
void TForm1::toleranceredMouseDown() { pressSwatch(Ring::Tolerance, Colour::Red); }
void TForm1::tolerancegoldMouseDown() { pressSwatch(Ring::Tolerance, Colour::Gold); }
void TForm1::tolerancesilverMouseDown() { pressSwatch(Ring::Tolerance, Colour::Silver); }

void TForm1::pressSwatch(Ring ring, Colour colour) {
    dropTypedText();
    showPicks({{ring, colour}});
}

// Choices in one or more rings, however they were made: the codes or the
// tolerance, the rings' paint and names, where Tab comes back to, and then
// each read-out that changed, once.
void TForm1::showPicks(const std::vector<Pick>& picks, const std::string& readNote) {
    readNote_ = readNote;
    bool value = false, tolerance = false;
    for (const Pick& pick : picks) {
        RingRecord& r = record(pick.ring);
        r.colour = pick.colour;
        if (r.code) *r.code = bandCode(pick.ring, pick.colour).value();
        r.shape->setFill(r.swatch(pick.colour)->fill());
        markChoice(r);
        keyboard_->clicked(pick.ring, r.swatch(pick.colour));
        (r.code ? value : tolerance) = true;
    }
    if (value) {
        Convert(First, Second, Third);
        showValue();
    }
    if (tolerance) showTolerance();
    describeValue();
}

void TForm1::markChoice(const RingRecord& r) {
    const QString description = fromUtf8(ringDescription(r.ring, r.colour));
    r.shape->setToolTip(persianTip(ringTip(r.ring, r.colour)));
    r.shape->setAccessibleName(description);
    r.shape->setAccessibleDescription(description); // else Qt offers the tooltip's markup
    for (const auto& [colour, swatch] : r.swatches) swatch->setChecked(colour == r.colour);
    keyboard_->chosen(r.ring, r.swatch(r.colour));
}

ResistorValue TForm1::value() const { return valueOf(First, Second, Third, rings_[3].colour); }

QString TForm1::reading() const {
    return fromUtf8(copyText(value(), DefaultFormatSettings.DecimalSeparator));
}

void TForm1::copyReading() { QGuiApplication::clipboard()->setText(reading()); }

void TForm1::copyLetterCode() {
    QGuiApplication::clipboard()->setText(
        fromUtf8(letterCode(First, Second, Third, rings_[3].colour)));
}

void TForm1::readPhotoFile(const std::string& nativePath) { photos_->readFile(nativePath); }

// A pasted value sets the rings as presses on their swatches would; a text
// the rings cannot show changes nothing and says why beside the read-out.
void TForm1::pasteValue() {
    if (photos_->pasteImage()) return;
    dropTypedText();
    const Parsed parsed = parseResistance(QGuiApplication::clipboard()->text().toStdString());
    if (!parsed.value) {
        showRefusal(parsed);
        return;
    }
    showPicks(picksFor(*parsed.value), readAsInPersian(parsed.written, parsed.readAs));
}

// The reason stays the read-out's description until the user changes
// something; only the tooltip goes by itself.
void TForm1::showRefusal(const Parsed& parsed) {
    const std::string why = refusalInPersian(parsed);
    QLabel* readout = ui->lbResistance;
    QToolTip::showText(readout->mapToGlobal(QPoint(0, readout->height())), persianTip(why), readout,
                       {}, kRefusalShownMs);
    AnnounceNewDescription(readout, fromUtf8(forTheEar(why)));
    refusalShown_ = true;
}

void TForm1::setUpTypedLine() {
    typedLine_ = new QLabel(this);
    typedLine_->setObjectName(QStringLiteral("typedLine"));
    // Over the space below the tolerance and the logo, only while a value
    // is typed: the fixed layout itself never moves.
    typedLine_->setGeometry(kTypedLineBox);
    typedLine_->setFont(ui->Label17->font());
    typedLine_->setLayoutDirection(Qt::RightToLeft);
    // AlignRight alone would mean the trailing edge, the left one, in a
    // right-to-left label.
    typedLine_->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignTop);
    typedLine_->setWordWrap(true);
    typedLine_->setTextFormat(Qt::PlainText);
    typedLine_->setFrameShape(QFrame::Box);
    typedLine_->setMargin(3);
    typedLine_->setAutoFillBackground(true);
    typedLine_->setBackgroundRole(QPalette::ToolTipBase);
    typedLine_->setForegroundRole(QPalette::ToolTipText);
    typedLine_->hide();
    typedPause_ = new QTimer(this);
    typedPause_->setSingleShot(true);
    typedPause_->setInterval(kTypingPauseMs);
    connect(typedPause_, &QTimer::timeout, this,
            [this] { keyboardEndsText(SwatchKeyboard::TextEnd::MoveOn); });
}

void TForm1::keyboardEndsText(SwatchKeyboard::TextEnd how) {
    endTypedText(how);
    keyboard_->dropText();
}

// Each key: the line says what the text reads as, and the rings follow
// whenever it reads as a value, exactly as a paste of it would set them.
void TForm1::showTypedText() {
    const TypedText& typed = keyboard_->typed();
    if (typedLine_->isHidden()) {
        for (const RingRecord& r : rings_) beforeTyping_[static_cast<size_t>(r.ring)] = r.colour;
    }
    const Parsed parsed = typed.reading(DefaultFormatSettings.ThousandSeparator);
    const std::string line = typedLineInPersian(typed.text(), parsed, typed.chipCode());
    typedLine_->setText(fromUtf8(line));
    typedLine_->setGeometry(kTypedLineBox.x(), kTypedLineBox.y(), kTypedLineBox.width(),
                            typedLine_->heightForWidth(kTypedLineBox.width()));
    typedLine_->show();
    typedLine_->raise();
    AnnounceNewName(typedLine_, fromUtf8(forTheEar(line)));
    typedPause_->start();
    // A text that does not read (yet) shows nothing of itself: the rings
    // go back to what they were before its first key, rather than show a
    // shorter prefix's reading ("4.75k" is not "4.7 OHM"); the line says why.
    if (parsed.value) {
        showRings(beforeTyping_, picksFor(*parsed.value),
                  readAsInPersian(parsed.written, parsed.readAs));
    } else {
        showRings(beforeTyping_, {}, {});
    }
}

void TForm1::endTypedText(SwatchKeyboard::TextEnd how) {
    typedPause_->stop();
    typedLine_->hide();
    const TypedText& typed = keyboard_->typed();
    const Parsed parsed = typed.reading(DefaultFormatSettings.ThousandSeparator);
    if (how == SwatchKeyboard::TextEnd::Escape) {
        showRings(beforeTyping_, {}, {});
        return;
    }
    if (parsed.value) return; // the rings show it already
    if (const auto chip = typed.chipCode(); chip && how == SwatchKeyboard::TextEnd::Enter) {
        showRings(beforeTyping_, picksFor(*chip), {});
        return;
    }
    showRings(beforeTyping_, {}, {});
    showRefusal(parsed);
}

// A press or a paste ends a typed value where it stands.
void TForm1::dropTypedText() {
    if (keyboard_->typed().empty()) return;
    typedPause_->stop();
    typedLine_->hide();
    keyboard_->dropText();
}

// The rings as `base` with `picks` over it, changing only those that differ.
void TForm1::showRings(const std::array<Colour, 4>& base, const std::vector<Pick>& picks,
                       const std::string& readNote) {
    std::array<Colour, 4> target = base;
    for (const Pick& p : picks) target[static_cast<size_t>(p.ring)] = p.colour;
    std::vector<Pick> changes;
    for (const RingRecord& r : rings_) {
        const Colour wanted = target[static_cast<size_t>(r.ring)];
        if (wanted != r.colour) changes.push_back({r.ring, wanted});
    }
    if (!changes.empty() || readNote != readNote_ || refusalShown_) showPicks(changes, readNote);
}

// The value read-out's tooltip and description say what the reading means:
// its letter code, range, standard series, chip code and other-end reading.
void TForm1::describeValue() {
    std::string details = detailsInPersian(describeReading(First, Second, Third, rings_[3].colour,
                                                           DefaultFormatSettings.DecimalSeparator));
    if (!readNote_.empty()) details = readNote_ + "\n" + details;
    ui->lbResistance->setToolTip(persianTip(details));
    AnnounceNewDescription(ui->lbResistance, fromUtf8(forTheEar(details)));
    refusalShown_ = false;
}

QString TForm1::makerHost() { return HostForDisplay(QUrl(QString::fromUtf8(kMakerUrl))); }

void TForm1::setUpAccessibility() {
    for (const RingRecord& r : rings_) {
        for (const auto& [colour, swatch] : r.swatches) {
            swatch->setToolTip(persianTip(colourTip(r.ring, colour)));
            swatch->setAccessibleName(fromUtf8(ringDescription(r.ring, colour)));
            // Plain text: without one, Qt offers the tooltip's markup.
            swatch->setAccessibleDescription(fromUtf8(colourMeaning(r.ring, colour)));
        }
    }
    ui->Shape1->setAccessibleName(fromUtf8(bodyName()));
    for (QWidget* lead : {ui->Shape6, ui->Shape7}) lead->setAccessibleName(fromUtf8(leadName()));
    // The tolerance read-out's name says "±"; its two drawn halves would be
    // read as "+" and "_".
    hideFromAssistiveTech(ui->Label19);
    hideFromAssistiveTech(ui->Label20);
    showTolerance();
    ui->StaticText1->setAccessibleName(fromUtf8(linkName(makerHost().toStdString())));
    ui->Image1->setAccessibleName(fromUtf8(logoName()));
    ui->Button1->setAccessibleName(ui->Button1->text());
}

TShape* TForm1::RingRecord::swatch(Colour c) const {
    for (const auto& [colour, shape] : swatches)
        if (colour == c) return shape;
    return nullptr;
}

// The read-outs' names are built from the value, not from the screen's text.
void TForm1::showValue() {
    ui->lbResistance->setText(QString::fromStdString(Resistance) + QStringLiteral(" OHM"));
    fitToText(ui->lbResistance);
    AnnounceNewName(ui->lbResistance, fromUtf8(valueName(SpokenResistance(First, Second, Third))));
}

void TForm1::showTolerance() {
    const std::string_view text = colourCode(record(Ring::Tolerance).colour).tolerance;
    ui->Label21->setText(fromUtf8(text));
    fitToText(ui->Label21);
    AnnounceNewName(ui->Label21, fromUtf8(toleranceName(text)));
}

namespace {

Box freeArea(const QScreen* screen) {
    const QRect free = screen->availableGeometry();
    return {free.x(), free.y(), free.width(), free.height()};
}

} // namespace

void TForm1::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    const QRect client = geometry();
    fitOnScreen(placement_.shown({client.x(), client.y(), client.width(), client.height()},
                                 frameMargins(), freeArea(screen())));
}

bool TForm1::event(QEvent* event) {
    const bool result = QWidget::event(event);
    // The window manager's frame arrives without an event of its own: look
    // for it at the events that follow the show, the first paint among them.
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Paint:
    case QEvent::WindowActivate:
        if (isVisible() && placement_.awaitingFrame())
            fitOnScreen(placement_.framed(frameMargins(), freeArea(screen())));
        break;
    default:
        break;
    }
    return result;
}

// Asks the window itself: a widget's own idea of its frame is updated only
// when it moves or is resized.
Margins TForm1::frameMargins() const {
    if (!windowHandle()) return {};
    const QMargins m = windowHandle()->frameMargins();
    return {m.left(), m.top(), m.right(), m.bottom()};
}

// Places the client area, whatever the widget believes its frame to be.
void TForm1::fitOnScreen(std::optional<std::pair<int, int>> client) {
    if (!client) return;
    const QPoint to(client->first, client->second);
    if (to != geometry().topLeft()) move(to + pos() - geometry().topLeft());
}

} // namespace ohmara
