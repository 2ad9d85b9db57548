#include "dialogs/color_picker.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <gtest/gtest.h>

#include "common/module1.h"
#include "dialogs/cmyk_values.h"
#include "platform/ui/scripted_dialogs.h"
#include "support/controls.h"
#include "support/modal_script.h"
#include "support/print_qt.h"

namespace {

using CmykScript = ModalScript<cmyk_values>;

// Dialog actions.
void pressCancel(cmyk_values& d) { click(&d, "PushButton1"); }
CmykScript::Action enterAndOk(const char* c, const char* m, const char* y, const char* k) {
  return [=](cmyk_values& d) {
    control<QLineEdit>(&d, "cyan")->setText(c);
    control<QLineEdit>(&d, "magenta")->setText(m);
    control<QLineEdit>(&d, "yellow")->setText(y);
    control<QLineEdit>(&d, "black")->setText(k);
    click(&d, "PushButton2");
  };
}

// A window's use of the popup: a hidden colour field kept at the value of the
// selected row, and a count of the change reports.
struct Window {
  color_picker picker;
  QLineEdit field;
  int changes = 0;
  Window() {
    picker.store_values_in(&field);
    QObject::connect(&picker, &QComboBox::currentIndexChanged, [this] { ++changes; });
    picker.Event_Open();
  }
};

// The user opens the list and chooses row with the keyboard.
void chooseFromList(color_picker& picker, int row) {
  picker.showPopup();
  QAbstractItemView* list = picker.view();
  list->setCurrentIndex(picker.model()->index(row, 0));
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(list, &enter);
}

class ColorPicker : public ::testing::Test {
 protected:
  void SetUp() override { Module1::cmyk.clear(); }
  void TearDown() override { Module1::cmyk.clear(); }
  ui::ScriptedDialogs script;
};

TEST_F(ColorPicker, TwelveRowsWithTheirValues) {
  struct Row {
    const char* name;
    const char* value;
  };
  const Row rows[] = {
      {"Black", "0 0 0 1"}, {"White", "0 0 0 0"},     {"Red", "0 1 1 0"},     {"Green", "1 0 1 0"},
      {"Blue", "1 1 0 0"},  {"Cyan", "1 0 0 0"},      {"Magenta", "0 1 0 0"}, {"Yellow", "0 0 1 0"},
      {"Custom", nullptr},  {"Gradient", "Gradient"}, {"Random", "Random"},   {"None", "None"},
  };
  color_picker picker;
  CmykScript dialogs;
  ASSERT_EQ(picker.count(), 12);
  for (int i = 0; i < 12; ++i) {
    EXPECT_EQ(picker.itemText(i), rows[i].name);
    if (rows[i].value) {
      EXPECT_EQ(picker.color_value(i), rows[i].value) << rows[i].name;
    }
  }
  EXPECT_EQ(dialogs.shown, 0);
  EXPECT_EQ(picker.currentIndex(), 0);
}

TEST_F(ColorPicker, OpeningReplacesDesignedRowsAndReportsBlackOnce) {
  color_picker picker;
  picker.clear();
  picker.addItems({"Black", "White", "Red", "Green", "Blue", "Cyan", "Magenta", "Yellow"});
  picker.setCurrentIndex(3);
  QLineEdit field("1 1 1 1");
  int changes = 0;
  picker.store_values_in(&field);
  QObject::connect(&picker, &QComboBox::currentIndexChanged, [&] { ++changes; });

  picker.Event_Open();
  EXPECT_EQ(picker.count(), 12);
  EXPECT_EQ(picker.itemText(11), "None");
  EXPECT_EQ(picker.currentIndex(), 0);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(field.text(), "0 0 0 1");

  // Opening again while "Black" is selected still reports it.
  field.setText("");
  picker.Event_Open();
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(field.text(), "0 0 0 1");
}

TEST_F(ColorPicker, CustomShowsTheCmykDialogAtEveryCall) {
  color_picker picker;
  CmykScript dialogs;
  dialogs.then(pressCancel).then(enterAndOk("25", "5", "50", "0")).then([](cmyk_values& d) {
    // The dialog starts from the colour confirmed last.
    EXPECT_EQ(control<QLineEdit>(&d, "cyan")->text(), "25");
    EXPECT_EQ(control<QLineEdit>(&d, "yellow")->text(), "50");
    click(&d, "PushButton1");
  });
  EXPECT_EQ(picker.color_value(color_picker::custom_row), "0 0 0 1");
  EXPECT_EQ(picker.color_value(color_picker::custom_row), ".25 .05 .50 0");
  EXPECT_EQ(picker.color_value(color_picker::custom_row), ".25 .05 .50 0");
  EXPECT_EQ(dialogs.shown, 3);
  EXPECT_EQ(dialogs.unexpected, 0);
}

TEST_F(ColorPicker, CustomChosenAgainFromTheListOpensTheDialogAgain) {
  Window w;
  CmykScript dialogs;
  dialogs.then(enterAndOk("0", "100", "0", "0")).then(enterAndOk("0", "0", "0", "50"));

  chooseFromList(w.picker, color_picker::custom_row);
  EXPECT_EQ(w.picker.currentIndex(), color_picker::custom_row);
  EXPECT_EQ(w.field.text(), "0 1 0 0");

  chooseFromList(w.picker, color_picker::custom_row);
  EXPECT_EQ(w.field.text(), "0 0 0 .50");
  EXPECT_EQ(dialogs.shown, 2);

  // Choosing a named row again reports nothing new and opens nothing.
  chooseFromList(w.picker, 2);
  const int changes = w.changes;
  chooseFromList(w.picker, 2);
  EXPECT_EQ(w.changes, changes);
  EXPECT_EQ(w.field.text(), "0 1 1 0");
  EXPECT_EQ(dialogs.shown, 2);
  EXPECT_EQ(dialogs.unexpected, 0);
}

TEST_F(ColorPicker, SetColorSelectsByNameAndReportsTheChange) {
  Window w;
  CmykScript dialogs;
  w.picker.set_color("red");
  EXPECT_EQ(w.picker.currentIndex(), 2);
  EXPECT_EQ(w.field.text(), "0 1 1 0");
  w.picker.set_color("NONE");
  EXPECT_EQ(w.field.text(), "None");

  // "Custom" by code opens the dialog just as the user's choice does.
  dialogs.then(enterAndOk("0", "0", "100", "0"));
  w.picker.set_color("Custom");
  EXPECT_EQ(w.field.text(), "0 0 1 0");
  EXPECT_EQ(dialogs.shown, 1);
}

TEST_F(ColorPicker, UnknownNameOrNoRowKeepsTheColour) {
  Window w;
  CmykScript dialogs;
  w.picker.set_color("Green");
  const int changes = w.changes;

  // A name that is no row leaves no row selected; the colour stays.
  w.picker.set_color("Grey");
  EXPECT_EQ(w.picker.currentIndex(), -1);
  EXPECT_EQ(w.changes, changes + 1);
  EXPECT_EQ(w.field.text(), "1 0 1 0");
  // The next name selects its row again.
  w.picker.set_color("Green");
  EXPECT_EQ(w.picker.currentIndex(), 3);
  EXPECT_EQ(w.field.text(), "1 0 1 0");

  // An index that is no row gives the empty text and shows nothing.
  for (int index : {-1, 12, 100}) EXPECT_EQ(w.picker.color_value(index), "") << index;
  // A window that unselects its popup keeps its colour.
  w.picker.setCurrentIndex(-1);
  EXPECT_EQ(w.field.text(), "1 0 1 0");
  EXPECT_EQ(dialogs.shown, 0);
}

TEST_F(ColorPicker, CustomColourIsSharedByAllPopups) {
  Window cut_marks, section_marks;
  CmykScript dialogs;
  dialogs.then(enterAndOk("10", "20", "30", "40")).then([](cmyk_values& d) {
    EXPECT_EQ(control<QLineEdit>(&d, "cyan")->text(), "10");
    EXPECT_EQ(control<QLineEdit>(&d, "black")->text(), "40");
    EXPECT_EQ(control<QSlider>(&d, "black_slider")->value(), 40);
    click(&d, "PushButton1");
  });
  cut_marks.picker.set_color("Custom");
  section_marks.picker.set_color("Custom");
  EXPECT_EQ(cut_marks.field.text(), ".10 .20 .30 .40");
  EXPECT_EQ(section_marks.field.text(), ".10 .20 .30 .40");
  EXPECT_EQ(dialogs.shown, 2);
}

}  // namespace
