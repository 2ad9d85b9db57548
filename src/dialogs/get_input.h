// The text input dialog "Text Input": a job description edited in a text
// area of several lines, with a test that the text has as many "(" as ")"
// ("Validate Brackets") and a button that puts the path of a PDF file into
// the text ("File Path").
//
// It exchanges its text only through Module1::get_input_text: it opens with
// that text and only "OK" writes it back; "CANCEL" and the close box leave it.
// A description editor uses edit() below, or sets the global, calls run() and
// reads the global back.
#pragma once

#include <QDialog>
#include <QString>

#include "dialogs/get_input_form.h"

class get_input : public QDialog, private input_dialogs::GetInputForm {
  Q_OBJECT
 public:
  explicit get_input(QWidget* parent = nullptr);

  // Shows a new dialog modally and returns when it has closed.
  static void run(QWidget* parent = nullptr);
  // The whole exchange of a description editor: puts text into
  // Module1::get_input_text, runs the dialog and returns the global as the
  // dialog leaves it (the edited text after "OK", text itself otherwise).
  static QString edit(QWidget* parent, const QString& text);

  // True when text holds as many "(" as ")"; their order is not tested and
  // other brackets are not counted.
  static bool brackets_balanced(const QString& text);

 protected:
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void PushButton1_Action();
  void PushButton2_Action();
  void PushButton3_Action();
  void Event_Open();
};
