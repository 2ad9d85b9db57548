/*
 * Tests the text input dialog: its layout, edit() returning text only after OK, the round-bracket
 * check that can keep the dialog open, and the file-path button that puts a chosen path in place
 * of the selection. The text passes through Module1::get_input_text. The dialog starts from it and
 * OK writes back to it. The fixture empties it around each test. The modal script drives the
 * dialog that edit() runs modally. The scripted dialogs record messages and file filters and hand
 * out chosen files.
 */
#include "dialogs/get_input.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <algorithm>
#include <gtest/gtest.h>

#include "common/module1.h"
#include "platform/ui/scripted_dialogs.h"
#include "support/controls.h"
#include "support/modal_script.h"
#include "support/print_qt.h"
#include "support/window_design.h"

namespace {

QPlainTextEdit* text_area(get_input& d) { return control<QPlainTextEdit>(&d, "TextArea1"); }
QCheckBox* brackets(get_input& d) { return control<QCheckBox>(&d, "brackets"); }

using InputScript = ModalScript<get_input>;

class GetInput : public ::testing::Test {
 protected:
  void SetUp() override { Module1::get_input_text.clear(); }
  void TearDown() override { Module1::get_input_text.clear(); }

  std::unique_ptr<get_input> open(const QString& text) {
    // Set before the dialog is built, since the new dialog fills its text area from this text.
    Module1::get_input_text = text;
    auto d = std::make_unique<get_input>();
    d->show();
    return d;
  }

  ui::ScriptedDialogs script;
};

TEST_F(GetInput, LayoutAsDesigned) {
  get_input d;
  EXPECT_EQ(d.windowTitle(), "Text Input");
  EXPECT_EQ(d.size(), QSize(490, 226));
  EXPECT_EQ(d.minimumSize(), d.maximumSize());
  EXPECT_TRUE(d.windowFlags() & Qt::WindowCloseButtonHint);
  // The window has a close box but no minimise or maximise buttons.
  EXPECT_FALSE(d.windowFlags() & Qt::WindowMinMaxButtonsHint);
  design_testing::expect_built_as_designed(&d, &d, input_dialogs::get_input_design());
  QPlainTextEdit* area = text_area(d);
  EXPECT_EQ(area->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  EXPECT_EQ(area->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_TRUE(area->tabChangesFocus());
  auto* ok = control<QPushButton>(&d, "PushButton1");
  auto* cancel = control<QPushButton>(&d, "PushButton2");
  auto* file_path = control<QPushButton>(&d, "PushButton3");
  for (QPushButton* b : {ok, cancel, file_path})
    EXPECT_FALSE(b->isDefault() || b->autoDefault()) << b->text().toStdString();
  // Focus order: text, "OK", "CANCEL", "Validate Brackets", "File Path".
  const std::vector<QWidget*> order = {area, ok, cancel, brackets(d), file_path};
  std::vector<QWidget*> chain;
  QWidget* w = area;
  // Walks the focus ring once from the text area, keeping the five widgets of interest in the
  // order met. The cap of ten ends the loop if the ring never returns to the area.
  do {
    if (std::find(order.begin(), order.end(), w) != order.end()) chain.push_back(w);
    w = w->nextInFocusChain();
  } while (w != area && chain.size() < 10);
  EXPECT_EQ(chain, order);
}

TEST_F(GetInput, EditReturnsTheTextOnlyAfterOk) {
  struct Case {
    const char* name;
    std::function<void(get_input&)> action;
    QString result;
  };
  const Case cases[] = {
      {"OK",
       [](get_input& d) {
         text_area(d)->setPlainText("new (text)\nline 2");
         click(&d, "PushButton1");
       },
       "new (text)\nline 2"},
      {"OK on empty text",
       [](get_input& d) {
         text_area(d)->clear();
         click(&d, "PushButton1");
       },
       ""},
      {"CANCEL",
       [](get_input& d) {
         text_area(d)->setPlainText("edited");
         click(&d, "PushButton2");
       },
       "old [filename]"},
      {"close box",
       [](get_input& d) {
         text_area(d)->setPlainText("edited");
         d.close();
       },
       "old [filename]"},
  };
  for (const Case& t : cases) {
    InputScript dialogs;
    // Each run first checks that the dialog opened on the text passed to edit() with the bracket
    // check on, then acts.
    dialogs.then([&](get_input& d) {
      EXPECT_EQ(text_area(d)->toPlainText(), "old [filename]") << t.name;
      EXPECT_TRUE(brackets(d)->isChecked()) << t.name;
      t.action(d);
    });
    // Cancel and the close box both return the text passed in. The shared text then keeps that
    // text too.
    EXPECT_EQ(get_input::edit(nullptr, "old [filename]"), t.result) << t.name;
    EXPECT_EQ(Module1::get_input_text, t.result) << t.name;
    EXPECT_EQ(dialogs.shown, 1) << t.name;
  }
}

TEST_F(GetInput, EscapeDoesNotClose) {
  auto d = open("text");
  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  // Escape goes to the OK button, so it is not one the text area handles itself.
  QApplication::sendEvent(control<QPushButton>(d.get(), "PushButton1"), &esc);
  EXPECT_TRUE(d->isVisible());
}

TEST(BracketTest, CountsRoundBracketsOnly) {
  struct Case {
    const char* text;
    bool balanced;
  };
  // Only round brackets are counted, and only their totals. ") then (" passes, while "{(}" fails
  // on its single "(".
  const Case cases[] = {
      {"", true},
      {"no brackets", true},
      {"(a) (b)", true},
      {") then (", true},
      {"[filename] [date]", true},
      {"((x)", false},
      {"((", false},
      {"a)", false},
      {"{(}", false},
      {"[filename] (page", false},
  };
  for (const Case& t : cases) EXPECT_EQ(get_input::brackets_balanced(t.text), t.balanced) << t.text;
}

TEST_F(GetInput, UnbalancedBracketsKeepTheDialogOpen) {
  auto d = open("before");
  text_area(*d)->setPlainText("((x)");
  click(d.get(), "PushButton1");
  // OK shows one message, keeps the dialog open with the text as typed, and leaves the stored text
  // unchanged.
  EXPECT_EQ(script.messages, QStringList{"Brackets are not balanced."});
  EXPECT_TRUE(d->isVisible());
  EXPECT_EQ(text_area(*d)->toPlainText(), "((x)");
  EXPECT_EQ(Module1::get_input_text, "before");

  // Without the test the same text is stored.
  brackets(*d)->setChecked(false);
  // With the check off, OK stores the unbalanced text with no second message.
  click(d.get(), "PushButton1");
  EXPECT_FALSE(d->isVisible());
  EXPECT_EQ(Module1::get_input_text, "((x)");
  EXPECT_EQ(script.messages.size(), 1);
}

TEST_F(GetInput, FilePathGoesInPlaceOfTheSelection) {
  struct Case {
    const char* name;
    int start, end;  // selection (start == end: insertion point)
    QString chosen;
    QString result;
  };
  const QString path = "/jobs/Job (1)/card.pdf";
  // The selection's direction does not matter, and an empty choice from the chooser leaves the
  // text as it was.
  const Case cases[] = {
      {"selection", 2, 4, path, "ab" + path + "ef"},
      {"backward selection", 4, 2, path, "ab" + path + "ef"},
      {"insertion point", 3, 3, path, "abc" + path + "def"},
      {"at the start", 0, 0, path, path + "abcdef"},
      {"all selected", 0, 6, path, path},
      {"chooser cancelled", 2, 4, "", "abcdef"},
  };
  for (const Case& t : cases) {
    auto d = open("abcdef");
    QTextCursor cursor = text_area(*d)->textCursor();
    cursor.setPosition(t.start);
    cursor.setPosition(t.end, QTextCursor::KeepAnchor);
    text_area(*d)->setTextCursor(cursor);
    // One answer per click, and the filters are cleared so each click's request is checked on its
    // own.
    script.chosen_file = {t.chosen};
    script.open_file_filters.clear();

    click(d.get(), "PushButton3");
    EXPECT_EQ(text_area(*d)->toPlainText(), t.result) << t.name;
    EXPECT_TRUE(d->isVisible()) << t.name;
    ASSERT_EQ(script.open_file_filters.size(), 1) << t.name;
    EXPECT_TRUE(script.open_file_filters[0].contains("*.pdf")) << t.name;
  }
  // OK is never pressed, so no insertion reaches the stored text.
  EXPECT_EQ(Module1::get_input_text, "abcdef");
}

TEST_F(GetInput, PickedPathWithAnOpenBracketFailsTheTest) {
  auto d = open("File: ");
  text_area(*d)->moveCursor(QTextCursor::End);
  // The picked path adds one "(" and no ")", so OK is refused and the text before the insertion
  // stays stored.
  script.chosen_file = {"/jobs/Proof (draft.pdf"};
  click(d.get(), "PushButton3");
  click(d.get(), "PushButton1");
  EXPECT_EQ(script.messages, QStringList{"Brackets are not balanced."});
  EXPECT_EQ(Module1::get_input_text, "File: ");
}

}  // namespace
