/*
 * Checks the two unit-aware line edits, measure and measure_n, by sending real Qt events to them:
 * setText, synthetic focus, mouse and key events, and real focus moves in a shown window. Each
 * case compares the text right after a change and after leaving the field, and checks that the
 * free functions stating the same rules give the same results. The fields read Module1::pref_unit,
 * a static shared by all tests, so the fixture resets Module1 and picks millimetres before each
 * test and resets again afterwards. A conversion gives two decimals in the preferred unit; for
 * example, 12 in is 12 × 25.4 = 304.80 mm.
 */
#include "common/measure.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>
#include <vector>

#include "common/module1.h"

namespace {

class MeasureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // reset_state empties pref_unit, so millimetres must be set after it, not before.
    Module1::reset_state();
    Module1::pref_unit = "mm";
  }
  // Resetting again keeps a unit chosen inside one test from leaking into later tests that share
  // the static state.
  void TearDown() override { Module1::reset_state(); }

  // Delivers the focus event synchronously to the widget itself, so no window or real focus is
  // needed and the given reason reaches the field unchanged.
  static void send(QWidget& w, QEvent::Type type, Qt::FocusReason reason) {
    QFocusEvent event(type, reason);
    QApplication::sendEvent(&w, &event);
  }
  // A press holds the left button, while a release reports NoButton as still held, as a real click
  // does; the global position comes from mapToGlobal so both positions agree.
  static void click(QWidget& w, QEvent::Type type, QPointF at) {
    QMouseEvent event(type, at, w.mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&w, &event);
  }
  // Sends only a KeyPress for each character, with key code 0 and the character as the event text.
  static void type(QWidget& w, const QString& keys) {
    for (QChar c : keys) {
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
      QApplication::sendEvent(&w, &press);
    }
  }
};

TEST_F(MeasureTest, ChangeAndFocusLossRules) {
  struct Case {
    const char* text;
    const char* after_change;
    const char* after_leaving_measure;
    const char* after_leaving_measure_n;
  };
  // after_change is the text once setText returns, and the last two columns give the text after a
  // Tab leaves the field. For example, 12pt is 12 / 72 × 25.4 = 4.23 mm, 12min gives 12 inches or
  // 304.80, Win gives 0.00, and 1,5 keeps only the value before the comma, 1.00. The two fields
  // differ only on texts such as 0, -0, - and abc, which measure keeps and measure_n writes as a
  // number.
  const std::vector<Case> cases = {
      {"12", "12", "12.00", "12.00"},
      {"3.456", "3.456", "3.46", "3.46"},
      {"-2.5", "-2.5", "-2.50", "-2.50"},
      {"12mm", "12.00", "12.00", "12.00"},
      {"12 in", "304.80", "304.80", "304.80"},
      {"12IN", "304.80", "304.80", "304.80"},
      {"12pt", "4.23", "4.23", "4.23"},
      {"12cm", "120.00", "120.00", "120.00"},
      {"mm", "", "", ""},
      {" in", "", "", ""},
      {"max", "max", "max", "max"},
      {"MIN", "MIN", "MIN", "MIN"},
      {"12min", "304.80", "304.80", "304.80"},
      {"W", "W", "W", "W"},
      {"w12", "w12", "w12", "w12"},
      {"Win", "0.00", "0.00", "0.00"},
      {"0", "0", "0", "0.00"},
      {"-0", "-0", "-0", "-0.00"},
      {"0.00", "0.00", "0.00", "0.00"},
      {"-", "-", "-", "-0.00"},
      {"", "", "", ""},
      {"abc", "abc", "abc", "0.00"},
      {"12 inch", "12 inch", "12.00", "12.00"},
      {"12mm ", "12mm ", "12.00", "12.00"},
      {"1,5", "1,5", "1.00", "1.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    measure m;
    measure_n n;
    // Assigned by code: the change rule runs before setText returns.
    m.setText(c.text);
    n.setText(c.text);
    EXPECT_EQ(m.text(), c.after_change);
    EXPECT_EQ(n.text(), c.after_change);
    // Focus loss starts from the after_change text, which is what the field holds at this point;
    // the function checks below are given the same input.
    send(m, QEvent::FocusOut, Qt::TabFocusReason);
    send(n, QEvent::FocusOut, Qt::TabFocusReason);
    EXPECT_EQ(m.text(), c.after_leaving_measure);
    EXPECT_EQ(n.text(), c.after_leaving_measure_n);
    // The rules as functions agree with the fields.
    EXPECT_EQ(measure_text_after_change(c.text), c.after_change);
    EXPECT_EQ(measure_text_after_focus_loss(c.after_change), c.after_leaving_measure);
    EXPECT_EQ(measure_n_text_after_focus_loss(c.after_change), c.after_leaving_measure_n);
  }
}

TEST_F(MeasureTest, AssignedTextsConvertIntoThePreferredUnit) {
  struct Case {
    const char* unit;
    const char* assigned;
    const char* text;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"in", "320.00mm", "12.60"}, {"in", "25.4mm", "1.00"}, {"in", "4mm", "0.16"},
      {"mm", "4mm", "4.00"},       {"pt", "1in", "72.00"},   {"cm", "3mm", "0.30"},
      {"mm", "12.5mm", "12.50"},   {"in", "1.00mm", "0.04"},
      // A preferred unit outside the four empties a text with a suffix.
      {"", "12mm", ""},            {"", "12", "12"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.assigned);
    // Each case sets its own preferred unit before the fields are built. 320.00mm in inches is 320
    // / 25.4 = 12.598, shown as 12.60, and 1in in points is 72.00.
    Module1::pref_unit = c.unit;
    measure m;
    measure_n n;
    m.setText(c.assigned);
    n.setText(c.assigned);
    EXPECT_EQ(m.text(), c.text);
    EXPECT_EQ(n.text(), c.text);
  }
}

// textChanged fires once per assignment with the final text, so the raw 2mm is never emitted.
TEST_F(MeasureTest, WatchersSeeOnlyTheConvertedText) {
  measure m;
  QStringList seen;
  QObject::connect(&m, &QLineEdit::textChanged, [&](const QString& t) { seen.append(t); });
  m.setText("2mm");
  EXPECT_EQ(seen, QStringList{"2.00"});
  seen.clear();
  m.setText("");
  EXPECT_EQ(seen, QStringList{""});
  seen.clear();
  m.setText("max");
  EXPECT_EQ(seen, QStringList{"max"});
  // Whatever clear emits is discarded by the seen.clear() after it, so only the typed keys are
  // observed.
  m.clear();
  seen.clear();
  // After i then n, the text is a unit with no number, so the field empties it.
  type(m, "in");
  EXPECT_EQ(seen, (QStringList{"i", ""}));
}

TEST_F(MeasureTest, TypingConvertsWhenTheUnitIsComplete) {
  struct Case {
    const char* keys;
    QStringList texts;  // after each key
  };
  // A text converts only on the key that completes a known unit suffix: 12 i stays as typed, and
  // 2cm becomes 2 × 10 = 20.00 mm. min is kept at every step, unlike setText("12min") above.
  const std::vector<Case> cases = {
      {"12 in", {"1", "12", "12 ", "12 i", "304.80"}},
      {"320mm", {"3", "32", "320", "320m", "320.00"}},
      {"mm", {"m", ""}},
      {"in", {"i", ""}},
      {"min", {"m", "mi", "min"}},
      {"2cm", {"2", "2c", "20.00"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    measure_n field;
    QStringList after_each;
    for (QChar key : QString(c.keys)) {
      type(field, QString(key));
      after_each.append(field.text());
    }
    EXPECT_EQ(after_each, c.texts);
  }
}

TEST_F(MeasureTest, GainingTheFocusSelectsAll) {
  for (Qt::FocusReason reason : {Qt::TabFocusReason, Qt::BacktabFocusReason, Qt::OtherFocusReason,
                                 Qt::ShortcutFocusReason, Qt::ActiveWindowFocusReason}) {
    measure m;
    m.setText("320.00");
    // Deselecting first means any selection can only come from the focus-in.
    m.deselect();
    send(m, QEvent::FocusIn, reason);
    EXPECT_EQ(m.selectedText(), "320.00") << reason;
  }
}

TEST_F(MeasureTest, AClickThatBringsTheFocusSelectsAll) {
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* m = new measure;
  auto* n = new measure_n;
  layout->addWidget(m);
  layout->addWidget(n);
  window.show();
  for (QLineEdit* field : std::vector<QLineEdit*>{m, n}) {
    field->setText("450.00");
    // The press that brings the focus puts the caret where the mouse is;
    // once it is released the whole text is selected.
    send(*field, QEvent::FocusIn, Qt::MouseFocusReason);
    // The vertical midpoint keeps the point inside the field whatever its height.
    click(*field, QEvent::MouseButtonPress, QPointF(4, field->height() / 2.0));
    click(*field, QEvent::MouseButtonRelease, QPointF(4, field->height() / 2.0));
    EXPECT_EQ(field->selectedText(), "450.00");
    // A later click inside the focused field places the caret as usual.
    click(*field, QEvent::MouseButtonPress, QPointF(4, field->height() / 2.0));
    click(*field, QEvent::MouseButtonRelease, QPointF(4, field->height() / 2.0));
    EXPECT_FALSE(field->hasSelectedText());
  }
}

TEST_F(MeasureTest, LeavingWithoutAChangeAppliesTheRule) {
  // Real focus moves between two fields of one window.
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* offset = new measure_n;
  auto* length = new measure;
  layout->addWidget(offset);
  layout->addWidget(length);
  offset->setText("0");
  length->setText("5");
  window.show();
  window.activateWindow();
  QApplication::processEvents();
  // Real focus needs an active window; where the platform withholds activation, the test is
  // skipped instead of failed.
  if (!window.isActiveWindow()) GTEST_SKIP() << "the platform gives the test window no focus";
  offset->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(offset->selectedText(), "0");
  // Moving focus to length makes offset apply its focus-loss rule, so 0 becomes 0.00 as measure_n
  // does; measure turns 5 into 5.00 on the way back.
  length->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(offset->text(), "0.00");
  EXPECT_EQ(length->selectedText(), "5");
  offset->setFocus(Qt::BacktabFocusReason);
  EXPECT_EQ(length->text(), "5.00");
}

TEST_F(MeasureTest, TheContextMenuIsNoLeaving) {
  measure_n n;
  n.setText("0");
  // A focus loss towards a popup, such as a context menu, leaves the text as it is; a loss for a
  // mouse reason applies the rule.
  send(n, QEvent::FocusOut, Qt::PopupFocusReason);
  EXPECT_EQ(n.text(), "0");
  send(n, QEvent::FocusOut, Qt::MouseFocusReason);
  EXPECT_EQ(n.text(), "0.00");
}

TEST_F(MeasureTest, TheFieldsAreNotOneAnother) {
  measure_n n;
  measure m;
  QObject* as_object = &n;
  // qobject_cast follows the meta-object chain, so a null result shows that neither field type
  // derives from the other, while measure is still a QLineEdit.
  EXPECT_EQ(qobject_cast<measure*>(as_object), nullptr);
  as_object = &m;
  EXPECT_EQ(qobject_cast<measure_n*>(as_object), nullptr);
  EXPECT_NE(qobject_cast<QLineEdit*>(as_object), nullptr);
}

}  // namespace
