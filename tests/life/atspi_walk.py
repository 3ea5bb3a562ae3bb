# SPDX-License-Identifier: MIT
"""What a screen reader finds in the real window through a live AT-SPI bus.

Runs inside the test's own D-Bus session on its own X display (see
atspi_test.sh). Starts Ohmara, with accessibility on from the start or
turned on once the window is up, and checks, as the bus shows them:
  - the window is a frame or window, not a filler;
  - the link is a link whose press action opens the maker's address (a fake
    xdg-open first on PATH writes what it was asked to open to a file);
  - no name or description contains markup;
  - a refused paste changes the read-out's description once: no second
    change follows by itself;
  - given a photo, a pasted photo opens a dialog whose every part has a
    plain name, with the focus on its proposals, and whose verdict (how
    sure, and why) is heard as it opens; Escape closes it and changes
    nothing, Enter takes the reading; started with the photo named,
    Ohmara opens the window and the photo's dialog.

Usage: atspi_walk.py <ohmara> <maker url> <fake-opener file> <start|later> [<photo.png>]
"""

import os
import subprocess
import sys
import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

# Debian 12's Atspi marks the action calls deprecated, with no replacement
# in that version.
warnings.filterwarnings("ignore", category=DeprecationWarning)

exe, maker_url, opened_file, when = sys.argv[1:5]
photo = sys.argv[5] if len(sys.argv) > 5 else None
# What a name read aloud must not hold: markup, and direction marks.
MARKS = set("\u200e\u200f\u202a\u202b\u202c\u202d\u202e\u2066\u2067\u2068\u2069")
# Every verdict says how sure Ohmara is of the result ("... از این نتیجه ...").
VERDICT = "از این نتیجه"
scratch = os.path.dirname(opened_file)
failures = []


def fail(message):
    failures.append(message)
    print("FAIL: " + message, flush=True)


def wait_for(what, condition, seconds=30):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        found = condition()
        if found:
            return found
        time.sleep(0.1)
    raise SystemExit("FAIL: %s did not happen within %d s" % (what, seconds))


def applications():
    desktop = Atspi.get_desktop(0)
    return [desktop.get_child_at_index(i) for i in range(desktop.get_child_count())]


def ohmara_app():
    for app in applications():
        if app is not None and app.get_name() == "ohmara":
            return app
    return None


def walk(node):
    yield node
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None:
            yield from walk(child)


def actions(node):
    action = node.get_action_iface()
    if action is None:
        return []
    return [action.get_action_name(i) for i in range(action.get_n_actions())]


def settle():
    # Lets the bus deliver what is pending to this process's listeners.
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def bus_names():
    return subprocess.run(
        ["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
         "/org/freedesktop/DBus", "org.freedesktop.DBus.ListNames"],
        capture_output=True, text=True, check=True).stdout


def start_accessibility_bus():
    # As a desktop session starts it, with accessibility on; it also puts
    # the bus's address on the X screen, where Qt finds it at start-up.
    with open(os.path.join(scratch, "at-spi.log"), "a") as log:
        launcher = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately",
                                     "--a11y=1"], stdout=log, stderr=log)
    wait_for("the accessibility bus", lambda: '"org.a11y.Bus"' in bus_names() and subprocess.run(
        ["xprop", "-root", "AT_SPI_BUS"], capture_output=True, text=True).stdout.count("=") > 0)
    return launcher


def ohmara_window_shown():
    return subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Ohmara$"],
                          capture_output=True).returncode == 0


def dialogs(app):
    found = []
    for i in range(app.get_child_count()):
        child = app.get_child_at_index(i)
        if child is not None and child.get_role() == Atspi.Role.DIALOG:
            found.append(child)
    return found


def photo_dialog(app):
    # The busy indicator, titled alike, may come first: the photo's dialog
    # is the one with its proposals.
    return next((d for d in dialogs(app)
                 if any(n.get_role() == Atspi.Role.LIST for n in walk(d))), None)


def press_ctrl_v_in_ohmara():
    x_window = subprocess.run(
        ["xdotool", "search", "--onlyvisible", "--name", "^Ohmara$"],
        capture_output=True, text=True, check=True).stdout.split()[0]
    subprocess.run(["xdotool", "windowfocus", "--sync", x_window], check=True)
    subprocess.run(["xdotool", "key", "--clearmodifiers", "ctrl+v"], check=True)


def paste_photo():
    """Puts the photo on the clipboard and presses Ctrl+V in the window; the
    returned xclip serves the photo until it is terminated."""
    clipboard = subprocess.Popen(["xclip", "-selection", "clipboard", "-t", "image/png", "-quiet",
                                  "-i", photo], stdout=subprocess.DEVNULL,
                                 stderr=subprocess.DEVNULL)
    wait_for("the photo on the clipboard", lambda: "image/png" in subprocess.run(
        ["xclip", "-o", "-selection", "clipboard", "-t", "TARGETS"],
        capture_output=True, text=True).stdout, 10)
    press_ctrl_v_in_ohmara()
    return clipboard


def check_verdict_heard(dialog):
    """What a reader says as the dialog opens: its name and description, and
    the focused list's; the verdict (sure or not, and why) must be among
    them."""
    lists = [n for n in walk(dialog) if n.get_role() == Atspi.Role.LIST]
    heard = " ".join([dialog.get_name() or "", dialog.get_description() or ""] +
                     [(n.get_name() or "") + " " + (n.get_description() or "") for n in lists])
    if VERDICT not in heard:
        fail("photo: the verdict is not heard as the dialog opens: %r" % heard)


def check_photo_dialog(app, readout):
    before = readout.get_name()
    for key in ("Escape", "Return"):
        clipboard = paste_photo()
        try:
            dialog = wait_for("the photo dialog on the bus", lambda: photo_dialog(app))
        finally:
            clipboard.terminate()
            clipboard.wait()
        # The reading is done off the window's thread; the dialog comes
        # with it, whole.
        nodes = list(walk(dialog))
        named = 0
        for node in nodes:
            name, description = node.get_name() or "", node.get_description() or ""
            if "<" in name or "<" in description or MARKS & set(name + description):
                fail("photo: a %s whose name or description is not plain: %r, %r"
                     % (node.get_role_name(), name, description))
            named += bool(name)
        items = [n for n in nodes if n.get_role() == Atspi.Role.LIST_ITEM]
        if not items:
            fail("photo: the dialog lists no proposals (roles: %s)"
                 % sorted({n.get_role_name() for n in nodes}))
        if named < 6:
            fail("photo: only %d named parts in the dialog" % named)
        focused = wait_for("the focus in the dialog", lambda: next(
            (n for n in walk(dialog) if n.get_state_set().contains(Atspi.StateType.FOCUSED)),
            None), 10)
        if focused.get_role() not in (Atspi.Role.LIST, Atspi.Role.LIST_ITEM):
            fail("photo: the focus is on a %s, not the proposals" % focused.get_role_name())
        check_verdict_heard(dialog)
        subprocess.run(["xdotool", "key", "--clearmodifiers", key], check=True)
        wait_for("the dialog closing on %s" % key, lambda: not dialogs(app), 10)
        after = readout.get_name()
        if key == "Escape" and after != before:
            fail("photo: Escape changed the read-out from %r to %r" % (before, after))
        if key == "Return":
            taken = wait_for("the read-out after Enter", lambda: (
                "4.7" in (readout.get_name() or "") and readout.get_name()), 10)
            print("photo: Enter took %r" % taken, flush=True)


environment = dict(os.environ)
environment.pop("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", None)
launcher = None
if when == "start":
    # On before Ohmara starts: Qt builds the interfaces as the window is
    # set up.
    launcher = start_accessibility_bus()
    environment["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
app_process = subprocess.Popen([exe], env=environment)
try:
    if when == "later":
        # Off until the window is up, then a reader's session turns it on.
        wait_for("Ohmara's window", ohmara_window_shown)
        if '"org.a11y.Bus"' in bus_names():
            fail("later: the accessibility bus was there before the window")
        launcher = start_accessibility_bus()
    app = wait_for("Ohmara on the accessibility bus", ohmara_app)
    window = wait_for("Ohmara's window on the bus", lambda: next(
        (app.get_child_at_index(i) for i in range(app.get_child_count())
         if app.get_child_at_index(i) is not None
         and app.get_child_at_index(i).get_name() == "Ohmara"), None))
    role = window.get_role()
    if role not in (Atspi.Role.FRAME, Atspi.Role.WINDOW):
        fail("%s: the window's role is %s, not frame or window"
             % (when, window.get_role_name()))

    nodes = list(walk(window))
    if len(nodes) < 40:
        fail("%s: only %d nodes under the window" % (when, len(nodes)))
    for node in nodes:
        name, description = node.get_name() or "", node.get_description() or ""
        if "<" in name or "<" in description:
            fail("%s: a %s with markup: name %r, description %r"
                 % (when, node.get_role_name(), name, description))

    links = [n for n in nodes if n.get_role() == Atspi.Role.LINK]
    if len(links) != 1:
        fail("%s: %d links, not 1 (roles: %s)" % (when, len(links), sorted(
            {n.get_role_name() for n in nodes})))
    else:
        link = links[0]
        names = actions(link)
        if "Press" not in names:
            fail("%s: the link's actions are %s, without Press" % (when, names))
        else:
            link.get_action_iface().do_action(names.index("Press"))
            opened = wait_for("the link's press opening the site", lambda: (
                os.path.exists(opened_file) and open(opened_file).read().strip()), 10)
            if opened != maker_url:
                fail("%s: the link's press opened %r, not %r" % (when, opened, maker_url))

    # A refused paste: the read-out's description becomes the reason, once,
    # and stays until the user changes something.
    readout = next((n for n in nodes if n.get_role() == Atspi.Role.LABEL
                    and (n.get_name() or "").startswith("مقدار مقاومت")), None)
    if readout is None:
        fail("%s: no value read-out on the bus" % when)
    else:
        before = readout.get_description()
        changes = []

        def on_description(event):
            if event.source == readout:
                changes.append((time.monotonic(), event.source.get_description()))

        listener = Atspi.EventListener.new(on_description)
        listener.register("object:property-change:accessible-description")
        settle()
        clipboard = subprocess.Popen(["xclip", "-selection", "clipboard", "-quiet"],
                                     stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                                     stderr=subprocess.DEVNULL)
        clipboard.stdin.write("banana".encode())
        clipboard.stdin.close()
        try:
            pasted = time.monotonic()
            press_ctrl_v_in_ohmara()
            # The reason must come, and no second change after it: a reader
            # that speaks description changes would read out the details
            # again unprompted (the refusal's tooltip goes after 10 s; its
            # description must not, 5 s went by before).
            while time.monotonic() < pasted + 7:
                settle()
                time.sleep(0.05)
        finally:
            clipboard.terminate()
            clipboard.wait()
        listener.deregister("object:property-change:accessible-description")
        after = readout.get_description()
        print("%s: description changes after the paste: %s" % (when, ", ".join(
            "%.1f s" % (at - pasted) for at, _ in changes) or "none"), flush=True)
        if not changes:
            fail("%s: a refused paste changed no description (still %r)" % (when, after))
        elif len(changes) > 1:
            fail("%s: a refused paste changed the read-out's description %d times: %s"
                 % (when, len(changes), ", ".join(
                     "after %.1f s: %r" % (at - pasted, text) for at, text in changes)))
        if after == before or "<" in (after or ""):
            fail("%s: after a refused paste the description is %r" % (when, after))

    if photo is not None and readout is not None:
        check_photo_dialog(app, readout)
        # A photo named on the command line is read in the window, as
        # Ctrl+O would.
        app_process.terminate()
        app_process.wait()
        wait_for("the first Ohmara gone from the bus", lambda: ohmara_app() is None)
        app_process = subprocess.Popen([exe, photo], env=environment)
        app = wait_for("Ohmara, started with a photo, on the bus", ohmara_app)
        dialog = wait_for("the dialog of the photo named at start",
                          lambda: photo_dialog(app))
        check_verdict_heard(dialog)
        print("photo named at start: its dialog opened", flush=True)
finally:
    app_process.terminate()
    app_process.wait()
    if launcher is not None:
        launcher.terminate()
        launcher.wait()

if failures:
    sys.exit(1)
print("ok: %s: the window, the link, plain texts, one description change a refusal%s"
      % (when, ", the photo dialog" if photo else ""))
