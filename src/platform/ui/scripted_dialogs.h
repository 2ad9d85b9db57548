// A scripted double of ui::Dialogs for tests: questions and choosers are
// answered from queues filled beforehand, and everything shown is recorded.
// An unexpected question or chooser (empty queue) is recorded as such and
// answered "No" / cancelled, so a test never blocks.
//
// While alive it is the dialogs in force (it installs itself and restores the
// previous dialogs when destroyed).
#pragma once

#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <vector>

#include "platform/ui/dialogs.h"

namespace ui {

class ScriptedDialogs : public Dialogs {
 public:
  ScriptedDialogs();
  ~ScriptedDialogs() override;
  ScriptedDialogs(const ScriptedDialogs&) = delete;
  ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

  // --- The script ---
  std::deque<bool> answers;              // next answers to question()
  std::deque<QStringList> chosen_files;  // next results of openFiles()
  std::deque<QString> chosen_file;       // next results of openFile()
  std::deque<QString> saved_file;        // next results of saveFile()
  bool open_with_result = true;          // false: openWithDefaultApp() could not open
  // Runs inside message() after it is recorded (for example to act while a
  // job is paused in a message box); may be empty.
  std::function<void(const QString&)> on_message;

  // --- What was shown ---
  QStringList messages;   // texts of message boxes, in order
  QStringList questions;  // texts of questions, in order
  struct OpenFilesCall {
    QString title, filter, folder;
  };
  std::vector<OpenFilesCall> open_files_calls;
  QStringList open_file_filters;
  struct SaveFileCall {
    QString filter, default_name;
  };
  std::vector<SaveFileCall> save_file_calls;
  QStringList opened_with_default_app;
  int unanswered = 0;  // questions or choosers asked with an empty queue

  void message(const QString& text) override;
  bool question(const QString& text) override;
  QStringList openFiles(const QString& title, const QString& filter,
                        const QString& folder) override;
  QString openFile(const QString& filter) override;
  QString saveFile(const QString& filter, const QString& default_name) override;
  void openWithDefaultApp(const QString& path, std::function<void()> could_not_open) override;

 private:
  Dialogs* previous_;
};

}  // namespace ui
