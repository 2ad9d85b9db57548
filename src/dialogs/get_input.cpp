/*
 * Builds the "Text Input" dialog from its design table, wires its three buttons and fills the text
 * area from Module1::get_input_text when it opens. "OK" writes the text back to that global, but
 * only if "Validate Brackets" is off or the counts of "(" and ")" match. "CANCEL" rejects without
 * touching the global. "File Path" inserts a chosen PDF path at the cursor. run creates the
 * dialog, shows it modally and deletes it; edit sets the global first and returns it afterwards.
 */
#include "dialogs/get_input.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextCursor>

#include "common/module1.h"
#include "platform/ui/dialogs.h"

namespace input_dialogs {
namespace {

using ui::in;
using ui::kTicked;
using F = GetInputForm;

// Creation order differs from the focus order; the constructor chains the focus order once every
// control exists.
const ui::Placed<F> kDesign[] = {
    {"TextArea1", in<&F::TextArea1>, "", 20, 20, 450, 150},
    {"brackets", in<&F::brackets>, "Validate Brackets", 20, 182, 136, 20, kTicked},
    {"PushButton3", in<&F::PushButton3>, "File Path", 180, 182, 80, 20},
    {"PushButton2", in<&F::PushButton2>, "CANCEL", 289, 182, 80, 20},
    {"PushButton1", in<&F::PushButton1>, "OK", 390, 182, 80, 20},
};

}  // namespace

std::span<const ui::Placed<GetInputForm>> get_input_design() { return kDesign; }

}  // namespace input_dialogs

namespace {

const QString kPdfFilter = QStringLiteral("PDF (*.pdf *.PDF)");

}  // namespace

get_input::get_input(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Text Input"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setModal(true);
  setFixedSize(490, 226);

  ui::build_on(this, static_cast<input_dialogs::GetInputForm&>(*this),
               input_dialogs::get_input_design());

  TextArea1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  TextArea1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  TextArea1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  // Tab leaves the text area instead of typing a tab character, so the focus chain below can be
  // reached from it.
  TextArea1->setTabChangesFocus(true);

  // None of the buttons answers Return.
  for (QPushButton* b : {PushButton1, PushButton2, PushButton3}) b->setAutoDefault(false);
  connect(PushButton1, &QPushButton::clicked, this, &get_input::PushButton1_Action);
  connect(PushButton2, &QPushButton::clicked, this, &get_input::PushButton2_Action);
  connect(PushButton3, &QPushButton::clicked, this, &get_input::PushButton3_Action);

  // Text area, OK, CANCEL, checkbox, File Path: four setTabOrder calls link the five widgets in
  // pairs.
  QWidget* const focus_order[] = {TextArea1, PushButton1, PushButton2, brackets, PushButton3};
  for (int i = 1; i < 5; ++i) setTabOrder(focus_order[i - 1], focus_order[i]);

  Event_Open();
}

void get_input::run(QWidget* parent) {
  // The QPointer becomes null if the dialog is destroyed during exec, for instance with its
  // parent; deleting null then does nothing.
  QPointer<get_input> dialog = new get_input(parent);
  dialog->exec();
  delete dialog.data();
}

QString get_input::edit(QWidget* parent, const QString& text) {
  Module1::get_input_text = text;
  run(parent);
  return Module1::get_input_text;
}

bool get_input::brackets_balanced(const QString& text) {
  return text.count(QLatin1Char('(')) == text.count(QLatin1Char(')'));
}

void get_input::Event_Open() {
  TextArea1->setPlainText(Module1::get_input_text);
  TextArea1->setFocus();
}

void get_input::PushButton1_Action() {
  const QString text = TextArea1->toPlainText();
  // On failure the dialog stays open with the text as typed, and the global is left unchanged.
  if (brackets->isChecked() && !brackets_balanced(text)) {
    ui::dialogs().message(QStringLiteral("Brackets are not balanced."));
    return;
  }
  Module1::get_input_text = text;
  accept();
}

void get_input::PushButton2_Action() { reject(); }

void get_input::PushButton3_Action() {
  const QString path = ui::dialogs().openFile(kPdfFilter);
  if (path.isEmpty()) return;
  // The path takes the place of the selection, or goes in at the cursor.
  QTextCursor cursor = TextArea1->textCursor();
  cursor.insertText(path);
  TextArea1->setTextCursor(cursor);
}

void get_input::keyPressEvent(QKeyEvent* e) {
  // No button answers Escape; the close box is the way out without "OK".
  if (e->key() == Qt::Key_Escape) {
    e->accept();
    return;
  }
  QDialog::keyPressEvent(e);
}
