// SPDX-License-Identifier: MIT
// What the window asks of the desktop besides drawing: opening a web address
// and telling assistive technology that a read-out says something new.
#pragma once

class QString;
class QUrl;
class QWidget;

namespace ohmara {

// Hands the address to the desktop's handler for web addresses. Whether that
// worked is deliberately not reported: there is nothing useful to tell.
void OpenURL(const QUrl& url);

// The host of an address as people write it: "bücher.example" for
// "xn--bcher-kva.example" too. Qt shows Unicode only for some top-level
// domains, against look-alike hosts; the address here is the maker's own,
// chosen when the program is built.
QString HostForDisplay(const QUrl& url);

// Gives a control its new accessible name, which makes Qt tell a screen
// reader once. Call it once a change; a label whose name is set sends no
// event of its own when its text changes.
void AnnounceNewName(QWidget* control, const QString& name);
// The same for its description.
void AnnounceNewDescription(QWidget* control, const QString& description);

// Without a screen reader Qt drops those events, so tests watch the calls
// here instead; nullptr stops watching.
enum class Announced { Name, Description };
using AnnouncementObserver = void (*)(QWidget* control, Announced what);
void SetAnnouncementObserver(AnnouncementObserver observer);

} // namespace ohmara
