// Drives modal dialogs of one class from a script, so that code which shows
// them with exec() can be tested headless without blocking.
//
// While a ModalScript<T> lives, each new T that becomes the active modal
// window gets the next action of the script; the action runs inside the
// dialog's own event loop and normally ends by pressing one of its buttons.
// A T shown with no action left is counted as unexpected and closed by
// reject(), so a test never blocks.
#pragma once

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <deque>
#include <functional>

template <class T>
class ModalScript {
 public:
  using Action = std::function<void(T&)>;

  ModalScript() {
    timer_.setInterval(0);
    QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
    timer_.start();
  }

  ModalScript& then(Action action) {
    actions_.push_back(std::move(action));
    return *this;
  }

  int shown = 0;       // dialogs that appeared
  int unexpected = 0;  // dialogs that appeared with no action left
  int pending() const { return static_cast<int>(actions_.size()); }

 private:
  void poll() {
    T* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
    if (!dialog || dialog == last_.data()) return;
    last_ = dialog;
    ++shown;
    if (actions_.empty()) {
      ++unexpected;
      dialog->reject();
      return;
    }
    Action action = std::move(actions_.front());
    actions_.pop_front();
    action(*dialog);
  }

  QTimer timer_;
  std::deque<Action> actions_;
  QPointer<T> last_;
};
