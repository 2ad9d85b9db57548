#include "dialogs/get_input.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextCursor>

#include "common/module1.h"
#include "platform/ui/dialogs.h"

namespace {

const QString kPdfFilter = QStringLiteral("PDF (*.pdf *.PDF)");

QPushButton* button(const QString& caption, int left, QWidget* parent) {
  auto* b = new QPushButton(caption, parent);
  b->setGeometry(left, 182, 80, 20);
  b->setAutoDefault(false);
  return b;
}

}  // namespace

get_input::get_input(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Text Input"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setModal(true);
  setFixedSize(490, 226);

  TextArea1 = new QPlainTextEdit(this);
  TextArea1->setGeometry(20, 20, 450, 150);
  TextArea1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  TextArea1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  TextArea1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  TextArea1->setTabChangesFocus(true);

  brackets = new QCheckBox(QStringLiteral("Validate Brackets"), this);
  brackets->setGeometry(20, 182, 136, 20);
  brackets->setChecked(true);

  PushButton3 = button(QStringLiteral("File Path"), 180, this);
  PushButton2 = button(QStringLiteral("CANCEL"), 289, this);
  PushButton1 = button(QStringLiteral("OK"), 390, this);
  connect(PushButton1, &QPushButton::clicked, this, &get_input::PushButton1_Action);
  connect(PushButton2, &QPushButton::clicked, this, &get_input::PushButton2_Action);
  connect(PushButton3, &QPushButton::clicked, this, &get_input::PushButton3_Action);

  QWidget* const focus_order[] = {TextArea1, PushButton1, PushButton2, brackets, PushButton3};
  for (int i = 1; i < 5; ++i) setTabOrder(focus_order[i - 1], focus_order[i]);

  Event_Open();
}

void get_input::run(QWidget* parent) {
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
