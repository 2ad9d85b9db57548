// A double of the uninstaller's message box: it records every text and
// returns at once. While alive it is the message box in force.
#pragma once

#include <QStringList>

#include "uninstaller/messages.h"

class RecordedMessages : public uninstaller::Messages {
 public:
  RecordedMessages() { uninstaller::setMessages(this); }
  ~RecordedMessages() override { uninstaller::setMessages(nullptr); }
  RecordedMessages(const RecordedMessages&) = delete;
  RecordedMessages& operator=(const RecordedMessages&) = delete;

  void message(QWidget*, const QString& text) override { messages.append(text); }

  QStringList messages;  // texts of the message boxes, in order
};
