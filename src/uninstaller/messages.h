// The uninstaller's message box: the one thing it shows besides its window.
//
// The window reaches it through uninstaller::messages(), so that a test puts
// a recording double in its place and never waits on a box.
#pragma once

#include <QString>

class QWidget;

namespace uninstaller {

class Messages {
 public:
  virtual ~Messages() = default;
  // A modal message box over parent with the text and one "OK" button; it
  // returns once the user has dismissed the box. Lines of the text are
  // separated by CR.
  virtual void message(QWidget* parent, const QString& text) = 0;
};

// The message box in force: Qt's unless a test installed another.
Messages& messages();
// Puts m (not owned) in force; nullptr puts Qt's back.
void setMessages(Messages* m);

}  // namespace uninstaller
