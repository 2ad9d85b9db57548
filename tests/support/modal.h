// Acting inside a modal window's exec() from a test.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <utility>
#include <vector>

namespace testing_modal {

// Runs act on the first modal window of type T to appear (polling the event
// loop, so call it before the exec() that shows it). A window still open
// three seconds after act is closed so that a fault fails the test instead
// of hanging it; no such window within five seconds is a failure too (and a
// modal window of another kind is closed).
template <typename T>
void whenModalOf(std::function<void(T*)> act) {
  auto* timer = new QTimer;
  auto clock = std::make_shared<QElapsedTimer>();
  clock->start();
  QObject::connect(timer, &QTimer::timeout, [timer, clock, act] {
    QWidget* modal = QApplication::activeModalWidget();
    T* target = qobject_cast<T*>(modal);
    if (!target && clock->elapsed() < 5000) return;
    timer->stop();
    timer->deleteLater();
    if (!target) {
      ADD_FAILURE() << "no modal window of the expected kind appeared";
      if (modal) modal->close();
      return;
    }
    QPointer<T> guard = target;
    act(target);
    QTimer::singleShot(3000, [guard] {
      if (guard && guard->isVisible()) {
        ADD_FAILURE() << "the modal window stayed open";
        guard->close();
      }
    });
  });
  timer->start(5);
}

// The same for the modal window in front, whatever its kind.
inline void whenModal(std::function<void(QWidget*)> act) { whenModalOf<QWidget>(std::move(act)); }

// The ways a user or the program closes a module window: its close box and
// reject() by code (Escape is none: it closes no module window).
struct CloseWay {
  const char* name;
  std::function<void(QWidget*)> close;
};

inline const std::vector<CloseWay>& closeWays() {
  static const std::vector<CloseWay> ways = {
      {"close box", [](QWidget* w) { w->close(); }},
      {"closed by code", [](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); }},
  };
  return ways;
}

}  // namespace testing_modal
