/*
 * Runs the calculator window: a choice of colour goes in, and the painted ring, the read-out and
 * the accessible names follow. One table ties each swatch to its handler, ring and colour, and the
 * constructor turns it into a record per ring, the signal connections and the keyboard's columns.
 * Mouse presses arrive through pressSwatch() and typed codes straight from the keyboard object,
 * and both end in showColour(). That function updates the ring's record and, for the three value
 * rings, has Convert() work out the resistance again from First, Second and Third.
 */
#include "tform1.h"

#include "ui_tform1.h"

#include "main/buildsettings.h"
#include "main/convert.h"
#include "main/desktop.h"
#include "main/swatchkeyboard.h"
#include "main/timage.h"
#include "main/tshape.h"
#include "main/tstatictext.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QShortcut>
#include <QUrl>

namespace ohmara {

namespace {

// Each swatch with its handler. Naming the Designer member keeps a renamed
// swatch a compile error.
struct Swatch {
    // Pointers to members need no form to exist, so the table can be constexpr; the constructor
    // applies them to its own form and widgets.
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

// The length is passed along because a string_view need not end in a null character.
QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Labels fit their text. Right-to-left ones keep their right edge, since the
// fonts here are not the ones the layout was measured with; the others keep
// their left edge.
void fitToText(QLabel* label) {
    // Read before the label is resized. QRect::right() is left + width - 1, hence the + 1 below: a
    // label at 100 with width 50 has its right edge at 149, and at width 60 it moves to 149 + 1 -
    // 60 = 90, which keeps that edge.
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
        // A widget without the property gives an invalid QVariant and keeps its font.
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
    // Works on a copy of the current font, so a pixel size set earlier is kept. Qt tries the
    // families in order, which makes the widget's own one the fallback.
    QFont f = w->font();
    f.setFamilies({QStringLiteral("Noto Naskh Arabic"), f.family()});
    w->setFont(f);
}

} // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::TForm1>()) {
    // Creates the widgets, so it has to come before anything that goes through `ui`.
    ui->setupUi(this);
    // CustomizeWindowHint drops the default title bar buttons, so only the title and the close
    // button named here are asked for.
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

    // The three value rings share one read-out and caption, and each points to the variable that
    // Convert() is given for it. The tolerance ring has no such variable, and showColour() tells
    // it apart by that null pointer.
    rings_ = {{{Ring::First, ui->Shape2, {}, &First, ui->lbResistance, ui->Label16},
               {Ring::Second, ui->Shape3, {}, &Second, ui->lbResistance, ui->Label16},
               {Ring::Third, ui->Shape4, {}, &Third, ui->lbResistance, ui->Label16},
               {Ring::Tolerance, ui->Shape5, {}, nullptr, ui->Label21, ui->Label18}}};
    SwatchKeyboard::Columns columns;
    // The order of the table becomes the order within each keyboard column, so moving a row
    // changes more than the look of the table.
    for (const Swatch& s : kSwatches) {
        // unique_ptr has no ->* operator, so the pointer to member is applied to the dereferenced
        // object.
        TShape* swatch = (*ui).*(s.widget);
        record(s.ring).swatches.emplace_back(s.colour, swatch);
        columns[static_cast<size_t>(s.ring)].push_back(swatch);
        connect(swatch, &TShape::mouseDown, this, s.handler);
    }
    // The layout's ring colours are the start state.
    for (RingRecord& r : rings_) {
        // Finds the start colour by comparing paint, which needs the swatches recorded above. A
        // layout colour that matches no swatch leaves the record's colour as it was.
        for (const auto& [colour, swatch] : r.swatches)
            if (swatch->fill() == r.shape->fill()) r.colour = colour;
    }
    connect(ui->StaticText1, &TStaticText::clicked, this, &TForm1::StaticText1Click);
    connect(ui->StaticText1, &TStaticText::mouseEnter, this, &TForm1::StaticText1MouseEnter);
    connect(ui->Image1, &TImage::clicked, this, &TForm1::Image1Click);
    connect(ui->Button1, &QPushButton::clicked, this, &TForm1::Button1Click);

    // The columns are moved from here and must not be used afterwards.
    keyboard_ = new SwatchKeyboard(this, std::move(columns), ui->StaticText1, ui->Button1);
    // Connected to showColour() and not to pressSwatch(), which would restart the code after each
    // typed digit, so that "472" would never get past ring 1.
    connect(keyboard_, &SwatchKeyboard::codeTyped, this, &TForm1::showColour);
    // Tells the keyboard the start choice of every ring; this relies on the colours found above.
    for (const RingRecord& r : rings_) keyboard_->chosen(r.ring, r.swatch(r.colour));
    // The form is the shortcut's parent and deletes it. The shortcut works while this window is
    // active, whichever of its controls has the focus.
    auto* copy = new QShortcut(QKeySequence::Copy, this);
    connect(copy, &QShortcut::activated, this, &TForm1::copyReading);

    setUpAccessibility();

    FormCreate();
    // Comes last, because the labels are measured with their final fonts and texts.
    for (QLabel* label : findChildren<QLabel*>()) {
        // An exact type test: findChildren() also returns classes derived from QLabel, and those
        // with a meta-object of their own keep the size from the layout.
        if (label->metaObject() == &QLabel::staticMetaObject) fitToText(label);
    }
}

// Defined here because unique_ptr can delete Ui::TForm1 only where the type is complete, as it is
// through ui_tform1.h.
TForm1::~TForm1() = default;

// Sets the start codes: 1, 0 and a multiplier of 2 stand for 10 × 100 = 1000 ohms. They are
// written out here and not taken from the ring records, so they have to agree with the ring
// colours in the layout.
void TForm1::FormCreate() {
    First = 1;
    Second = 0;
    Third = 2;
    Convert(First, Second, Third);
    // Resistance is read right after Convert(), as in showColour(). Any of the first three records
    // would do, since they share the read-out.
    showReadout(record(Ring::First), QString::fromStdString(Resistance) + QStringLiteral(" OHM"));
    // Changes a copy of the palette, so the other colours of the link stay as they are.
    QPalette link = ui->StaticText1->palette();
    link.setColor(QPalette::WindowText, QColor(0, 0, 255));
    ui->StaticText1->setPalette(link);
}

void TForm1::Button1Click() { close(); }
void TForm1::Image1Click() { OpenURL(QUrl(QString::fromUtf8(kMakerUrl))); }
void TForm1::StaticText1Click() { OpenURL(QUrl(QString::fromUtf8(kMakerUrl))); }
void TForm1::StaticText1MouseEnter() { ui->StaticText1->setCursor(Qt::PointingHandCursor); }

// One handler without arguments per swatch, as the table's pointer type demands. The ring and
// colour here must equal those of the swatch's row in kSwatches; otherwise a press would choose
// another colour than the one under the mouse.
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
    // A press breaks off a half-typed code: after a typed "4" and a press, the next digit sets
    // ring 1 again and not ring 2.
    keyboard_->restartCode();
    showColour(ring, colour);
}

// A choice in a ring, however it was made: its code or tolerance, the
// read-out, the ring's paint and name, and where Tab comes back to.
void TForm1::showColour(Ring ring, Colour colour) {
    RingRecord& r = record(ring);
    // The colour must be one the ring has a swatch for. For any other this is null, and it is
    // dereferenced below.
    TShape* swatch = r.swatch(colour);
    r.colour = colour;
    // Only this ring's code changes, and the value is then worked out from all three: from 1, 0,
    // 2, red in ring 1 gives 2, 0, 2, which is 2000 ohms. value() throws if the colour has no code
    // in this ring.
    if (r.code) {
        *r.code = bandCode(ring, colour).value();
        Convert(First, Second, Third);
        showReadout(r, QString::fromStdString(Resistance) + QStringLiteral(" OHM"));
    } else {
        showReadout(r, fromUtf8(colourCode(colour).tolerance));
    }
    // Sent after showReadout(), so that a screen reader asking for the name gets the new one.
    AnnounceNameChange(r.readout);
    // The paint comes from the swatch itself, so ring and swatch cannot differ in shade.
    r.shape->setFill(swatch->fill());
    // Uses the colour stored in the record, which therefore has to be set before this call.
    nameRing(r);
    keyboard_->chosen(ring, swatch);
}

QString TForm1::reading() const {
    // Takes the texts on show, so the copy equals what the user sees, without blanks around the
    // resistance. parseResistance() can read this form back, such as "4.7 k OHM ±5%".
    return ui->lbResistance->text().trimmed() + QStringLiteral(" ±") + ui->Label21->text();
}

void TForm1::copyReading() { QGuiApplication::clipboard()->setText(reading()); }

void TForm1::setUpAccessibility() {
    installShapeAccessibility();
    for (const RingRecord& r : rings_) {
        for (const auto& [colour, swatch] : r.swatches) {
            // The tooltip and the accessible name share one text, so pointing at a swatch and
            // hearing it tell the same.
            const QString meaning = fromUtf8(colourMeaning(r.ring, colour));
            swatch->setToolTip(meaning);
            swatch->setAccessibleName(meaning);
        }
        nameRing(r);
    }
    ui->Shape1->setAccessibleName(QStringLiteral("بدنه مقاومت"));
    // Sets the text the label already has, for the sake of the accessible name that comes with it.
    // The resistance read-out gets its name in FormCreate().
    showReadout(record(Ring::Tolerance), ui->Label21->text());
    ui->StaticText1->setAccessibleName(QStringLiteral("وب‌سایت سازنده: ") +
                                       QString::fromUtf8(kMakerHost));
    ui->Image1->setAccessibleName(QStringLiteral(
        "نشان سازنده؛ وب‌سایت سازنده را باز می‌کند"));
    ui->Button1->setAccessibleName(ui->Button1->text());
}

TShape* TForm1::RingRecord::swatch(Colour c) const {
    for (const auto& [colour, shape] : swatches)
        if (colour == c) return shape;
    // The ring has no such swatch, for example gold in ring 1.
    return nullptr;
}

// Run once per ring at the start and again after each choice, since the description depends on the
// current colour.
void TForm1::nameRing(const RingRecord& r) {
    const QString description = fromUtf8(ringDescription(r.ring, r.colour));
    r.shape->setToolTip(description);
    r.shape->setAccessibleName(description);
}

// A read-out's accessible name carries its caption, so that a screen reader
// says what the new text is.
void TForm1::showReadout(const RingRecord& r, const QString& text) {
    r.readout->setText(text);
    // Fitted after the new text is set, as its width decides the label's size and, for
    // right-to-left labels, the position.
    fitToText(r.readout);
    r.readout->setAccessibleName(r.caption->text() + QLatin1Char(' ') + text);
}

} // namespace ohmara
