// SPDX-License-Identifier: MIT
// Tells the start-up benchmark when a window's first frame is on screen:
// prints "frame" once the first paint has been flushed, then quits.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>

class FirstFrameProbe : public QObject {
  public:
    explicit FirstFrameProbe(QWidget* window) { window->installEventFilter(this); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            // The backing store is flushed right after this paint; a zero
            // timer fires once that is done.
            QTimer::singleShot(0, [] {
                std::fputs("frame\n", stdout);
                std::fflush(stdout);
                QCoreApplication::quit();
            });
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    bool seen_ = false;
};
