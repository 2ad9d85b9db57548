// The uninstaller's own message box on Qt, driven headless: a timer finds the
// box once it is up and dismisses it as a user would.
#include "uninstaller/messages.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

#include "support/modal.h"

namespace {

TEST(UninstallerMessages, QtBoxShowsEachLineAsWrittenOverTheWindowUntilDismissed) {
  QWidget window;
  window.show();
  const struct {
    const char* way;
    std::function<void(QMessageBox*)> dismiss;
  } ways[] = {
      {"OK", [](QMessageBox* box) { box->buttons().at(0)->click(); }},
      {"Return",
       [](QMessageBox* box) {
         QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
         QApplication::sendEvent(box, &press);
       }},
      {"Escape",
       [](QMessageBox* box) {
         QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
         QApplication::sendEvent(box, &press);
       }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.way);
    QString text;
    QStringList captions;
    Qt::TextFormat format = Qt::AutoText;
    QWidget* parent = nullptr;
    testing_modal::whenModalOf<QMessageBox>([&](QMessageBox* box) {
      text = box->text();
      format = box->textFormat();
      parent = box->parentWidget();
      for (QAbstractButton* b : box->buttons()) captions.append(b->text());
      way.dismiss(box);
    });
    // The removal joins its lines with CR; a file name may hold "<".
    uninstaller::messages().message(&window, "TRELM RIVIVO: left behind:\rscripts/<b>");
    EXPECT_EQ(text, "TRELM RIVIVO: left behind:\nscripts/<b>");
    EXPECT_EQ(format, Qt::PlainText);
    EXPECT_EQ(parent, &window);
    EXPECT_EQ(captions, QStringList{"OK"});
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  }
}

}  // namespace
