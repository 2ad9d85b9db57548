// Acting inside a modal window's exec() from a test.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace testing_modal {

// Runs act on the modal window in front once one appears (polling the event
// loop, so call it before the exec() that shows it). A window still open two
// seconds after act is closed so that a fault fails the test instead of
// hanging it; no modal window within five seconds is a failure too.
inline void whenModal(std::function<void(QWidget*)> act) {
  auto* timer = new QTimer;
  auto clock = std::make_shared<QElapsedTimer>();
  clock->start();
  QObject::connect(timer, &QTimer::timeout, [timer, clock, act] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal && clock->elapsed() < 5000) return;
    timer->stop();
    timer->deleteLater();
    if (!modal) {
      ADD_FAILURE() << "no modal window appeared";
      return;
    }
    QPointer<QWidget> guard = modal;
    act(modal);
    QTimer::singleShot(2000, [guard] {
      if (guard && guard->isVisible()) {
        ADD_FAILURE() << "the modal window stayed open";
        guard->close();
      }
    });
  });
  timer->start(5);
}

// The ways a user or the program closes a module window: its close box,
// Escape, and done() by code.
struct CloseWay {
  const char* name;
  std::function<void(QWidget*)> close;
};

inline const std::vector<CloseWay>& closeWays() {
  static const std::vector<CloseWay> ways = {
      {"close box", [](QWidget* w) { w->close(); }},
      {"Escape",
       [](QWidget* w) {
         QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
         QApplication::sendEvent(w, &esc);
       }},
      {"closed by code", [](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); }},
  };
  return ways;
}

}  // namespace testing_modal
