/*
 * A test double of the dialogs: every request is recorded in a public list, and questions and
 * choosers take their answer from the front of a queue. An empty queue answers No, an empty list
 * or an empty string and adds one to unanswered.
 */
#include "platform/ui/scripted_dialogs.h"

#include <utility>

namespace ui {

namespace {

// The next scripted answer, or the fallback (counted as unanswered) when the
// script has run out.
template <typename T>
T nextAnswer(std::deque<T>& queue, int& unanswered, T fallback) {
  if (queue.empty()) {
    ++unanswered;
    return fallback;
  }
  // The answer is moved out before pop_front, which destroys the front element.
  T answer = std::move(queue.front());
  queue.pop_front();
  return answer;
}

}  // namespace

// The dialogs in force are read before this one is installed; nested instances must be destroyed
// in reverse order so that each restores the right one.
ScriptedDialogs::ScriptedDialogs() : previous_(&dialogs()) { setDialogs(this); }

ScriptedDialogs::~ScriptedDialogs() { setDialogs(previous_); }

void ScriptedDialogs::message(const QString& text) {
  messages.append(text);
  if (on_message) on_message(text);
}

bool ScriptedDialogs::question(const QString& text) {
  questions.append(text);
  return nextAnswer(answers, unanswered, false);
}

QStringList ScriptedDialogs::openFiles(const QString& title, const QString& filter,
                                       const QString& folder) {
  open_files_calls.push_back({title, filter, folder});
  return nextAnswer(chosen_files, unanswered, QStringList());
}

QString ScriptedDialogs::openFile(const QString& filter) {
  open_file_filters.append(filter);
  return nextAnswer(chosen_file, unanswered, QString());
}

QString ScriptedDialogs::saveFile(const QString& filter, const QString& default_name) {
  save_file_calls.push_back({filter, default_name});
  return nextAnswer(saved_file, unanswered, QString());
}

void ScriptedDialogs::openWithDefaultApp(const QString& path,
                                         std::function<void()> could_not_open) {
  opened_with_default_app.append(path);
  // The path is recorded even when opening fails.
  if (!open_with_result && could_not_open) could_not_open();
}

}  // namespace ui
