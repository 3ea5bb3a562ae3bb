// SPDX-License-Identifier: MIT
#include "windowfonts.h"

#include <QFont>
#include <QLabel>
#include <QTextLayout>
#include <QWidget>

#include <cmath>

namespace ohmara {

namespace {

struct Face {
    QStringList families; // the first one that is installed serves
    int pixelSize;
    bool bold;
    QStringList widgets;
};

// The second family in each list is for systems without the Debian package
// of the first (Windows has it).
const Face kFaces[] = {
    // Latin texts in the window's default font: the face a Latin-locale
    // Debian desktop gives "Sans Serif" at 9 points, so that they stay where
    // they always were there.
    {{"Noto Sans", "Segoe UI"},
     12,
     false,
     {"Label1", "Label2", "Label3", "Label4", "Label5", "Label6", "Label7", "Label8", "Label9",
      "Label10", "Label11", "Label12", "Label13", "Label14", "Label19", "Label20"}},
    // The layout's Arial; Liberation Sans is Debian's face with its metrics.
    {{"Liberation Sans", "Arial"}, 16, true, {"lbResistance", "Label21"}},
    {{"Liberation Sans", "Arial"}, 19, true, {"StaticText1"}},
    // Of the Persian faces Debian packages, Nazli Bold comes closest to the
    // captions' measured widths (81 and 46 pixels for 82 and 47), so the
    // longest value ("990 M OHM") stays clear of its caption. It covers the
    // Persian letters, digits and the zero-width non-joiner, and its shaping
    // does not change with the language of the C library's locale.
    {{"Nazli", "Arial"}, 16, true, {"Label16", "Label18"}},
    // Noto Naskh Arabic UI keeps the paragraphs' measured widths and, of the
    // faces that draw Persian well, is the least tall: 17 pixels a line,
    // which leaves the credits clear of the link below them.
    {{"Noto Naskh Arabic UI", "Tahoma"}, 12, false, {"Label15", "Label17", "Button1"}},
};

QFont fontOf(const Face& face) {
    QFont font;
    font.setFamilies(face.families);
    font.setPixelSize(face.pixelSize);
    font.setBold(face.bold);
    return font;
}

// Where a label's first line has its baseline, below the label's top: the
// first line's ascent as the label lays it out, with any fallback face in it.
qreal baselineOf(const QLabel* label) {
    QTextLayout layout(label->text().section(QLatin1Char('\n'), 0, 0), label->font());
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    return label->contentsRect().top() + line.ascent();
}

void alignBaseline(QWidget* form, const char* caption, const char* readout) {
    auto* c = form->findChild<QLabel*>(QLatin1String(caption));
    const auto* r = form->findChild<QLabel*>(QLatin1String(readout));
    if (!c || !r) return;
    const qreal shift = baselineOf(r) - baselineOf(c);
    c->move(c->x(), r->y() + static_cast<int>(std::lround(shift)));
}

} // namespace

void pinWindowFonts(QWidget* form) {
    form->setFont(fontOf(kFaces[0]));
    for (const Face& face : kFaces) {
        const QFont font = fontOf(face);
        for (const QString& name : face.widgets)
            if (QWidget* w = form->findChild<QWidget*>(name)) w->setFont(font);
    }
    alignBaseline(form, "Label16", "lbResistance");
    alignBaseline(form, "Label18", "Label21");
}

} // namespace ohmara
