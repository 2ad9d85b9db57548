/*
 * Tests the CMYK values dialog: its fixed layout, how each ink's field and slider follow each
 * other, the preview colour, the conversion between field percentages and the stored text of
 * fractions, and the OK path that stores a colour or first asks when black is full. The colour
 * lives in Module1::cmyk, which the dialog reads when it opens and writes on OK, so it carries a
 * colour from one opening to the next. The fixture empties it before and after each test, so every
 * test starts from a first opening. The scripted dialogs record each question asked and answer
 * from their answers list.
 */
#include "dialogs/cmyk_values.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <gtest/gtest.h>

#include "common/module1.h"
#include "platform/ui/scripted_dialogs.h"
#include "support/controls.h"
#include "support/print_qt.h"
#include "support/window_design.h"

namespace {

// The order fields(), sliders() and the stored text use; each name is a field's object name and,
// with "_slider" appended, its slider's.
const char* const kInks[] = {"cyan", "magenta", "yellow", "black"};

QLineEdit* field(cmyk_values& d, const char* ink) { return control<QLineEdit>(&d, ink); }
QSlider* slider(cmyk_values& d, const char* ink) {
  // The std::string temporary lives to the end of the full expression, so c_str() stays valid for
  // the lookup.
  return control<QSlider>(&d, (std::string(ink) + "_slider").c_str());
}

class CmykValues : public ::testing::Test {
 protected:
  // An empty colour makes the dialog open on black. TearDown empties it again so no later test
  // inherits a colour stored here.
  void SetUp() override { Module1::cmyk.clear(); }
  void TearDown() override { Module1::cmyk.clear(); }

  // A dialog shown (not exec'd) so that its buttons can be pressed in turn.
  std::unique_ptr<cmyk_values> open() {
    auto d = std::make_unique<cmyk_values>();
    d->show();
    return d;
  }

  // Each setText runs that field's handler, so the sliders and the preview follow one ink at a
  // time, cyan first.
  static void setInks(cmyk_values& d, const char* c, const char* m, const char* y, const char* k) {
    field(d, "cyan")->setText(c);
    field(d, "magenta")->setText(m);
    field(d, "yellow")->setText(y);
    field(d, "black")->setText(k);
  }

  static std::vector<QString> fields(cmyk_values& d) {
    std::vector<QString> texts;
    for (const char* ink : kInks) texts.push_back(field(d, ink)->text());
    return texts;
  }
  static std::vector<int> sliders(cmyk_values& d) {
    std::vector<int> values;
    for (const char* ink : kInks) values.push_back(slider(d, ink)->value());
    return values;
  }

  ui::ScriptedDialogs script;
};

TEST_F(CmykValues, LayoutAsDesigned) {
  cmyk_values d;
  EXPECT_EQ(d.windowTitle(), "CMYK Color Values");
  EXPECT_EQ(d.size(), QSize(394, 226));
  // Equal minimum and maximum sizes make the dialog impossible to resize.
  EXPECT_EQ(d.minimumSize(), d.maximumSize());
  EXPECT_FALSE(d.windowFlags() & Qt::WindowCloseButtonHint);
  // Places, captions and field texts as the table has them; the first
  // opening in a run shows black.
  design_testing::expect_built_as_designed(&d, &d, input_dialogs::cmyk_values_design(),
                                           {{"black", {"100", {}}}});
  // PushButton2 is OK and takes Return. PushButton1 is cancel and must not become the default when
  // it has focus.
  EXPECT_TRUE(control<QPushButton>(&d, "PushButton2")->isDefault());
  EXPECT_FALSE(control<QPushButton>(&d, "PushButton1")->autoDefault());
  for (const char* ink : kInks) {
    SCOPED_TRACE(ink);
    QSlider* s = slider(d, ink);
    EXPECT_EQ(s->orientation(), Qt::Horizontal);
    EXPECT_EQ(s->minimum(), 0);
    EXPECT_EQ(s->maximum(), 100);
    EXPECT_EQ(s->singleStep(), 1);
    EXPECT_EQ(s->pageStep(), 20);
    EXPECT_TRUE(s->hasTracking());
    EXPECT_EQ(s->tickPosition(), QSlider::NoTicks);
  }
  // The focus follows the order of creation.
  std::vector<QString> chain;
  QWidget* w = control<QLabel>(&d, "Label1");
  // Walks the focus chain from Label1 and keeps only widgets that take Tab focus. It stops at ten
  // names, or after 30 steps in case the chain loops before that.
  for (int i = 0; i < 30 && chain.size() < 10; ++i, w = w->nextInFocusChain())
    if (w->focusPolicy() & Qt::TabFocus) chain.push_back(w->objectName());
  EXPECT_EQ(chain, (std::vector<QString>{"cyan", "cyan_slider", "magenta", "magenta_slider",
                                         "yellow", "yellow_slider", "black", "black_slider",
                                         "PushButton1", "PushButton2"}));
}

TEST_F(CmykValues, FirstOpeningShowsBlackAndCancelKeepsIt) {
  auto d = open();
  // Opening with no stored colour writes black into Module1::cmyk at once, before any button is
  // pressed.
  EXPECT_EQ(Module1::cmyk, "0 0 0 1");
  EXPECT_EQ(fields(*d), (std::vector<QString>{"0", "0", "0", "100"}));
  EXPECT_EQ(sliders(*d), (std::vector<int>{0, 0, 0, 100}));
  EXPECT_EQ(d->preview_color(), QColor(0, 0, 0));

  setInks(*d, "20", "30", "40", "50");
  // Cancel hides the dialog and leaves the stored colour as it was, although all four fields had
  // changed.
  click(d.get(), "PushButton1");
  EXPECT_FALSE(d->isVisible());
  EXPECT_EQ(Module1::cmyk, "0 0 0 1");
}

TEST_F(CmykValues, EscapeDoesNotClose) {
  auto d = open();
  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  // The Escape key goes to a field, the widget that would have focus while typing.
  QApplication::sendEvent(field(*d, "cyan"), &esc);
  EXPECT_TRUE(d->isVisible());
}

TEST_F(CmykValues, FieldsAndSlidersFollowEachOther) {
  auto d = open();
  // Typed a key at a time, a fraction stands truncated on the slider and the
  // field keeps what was typed.
  for (const char* typed : {"5", "57", "57.", "57.9"}) field(*d, "cyan")->setText(typed);
  // 57.9 is cut to 57, not rounded to 58.
  EXPECT_EQ(slider(*d, "cyan")->value(), 57);
  EXPECT_EQ(field(*d, "cyan")->text(), "57.9");
  // A slider writes its value back: "07" becomes "7".
  field(*d, "magenta")->setText("0");
  field(*d, "magenta")->setText("07");
  EXPECT_EQ(slider(*d, "magenta")->value(), 7);
  EXPECT_EQ(field(*d, "magenta")->text(), "7");
  // Text that is no number stands at 0.
  field(*d, "yellow")->setText("33");
  // The slider stands at 33 first, so "abc" moves it to 0 and the write-back replaces the text. A
  // slider already at 0 would not change, and "abc" would stay, as
  // InksOutsideTheRangeAreStoredWithinIt relies on.
  field(*d, "yellow")->setText("abc");
  EXPECT_EQ(slider(*d, "yellow")->value(), 0);
  EXPECT_EQ(field(*d, "yellow")->text(), "0");
  // Dragging a slider fills its field and the preview as it moves.
  slider(*d, "black")->setValue(40);
  EXPECT_EQ(field(*d, "black")->text(), "40");
  // Cyan still counts as 57 from the typed 57.9, magenta as 7 and yellow as 0.
  EXPECT_EQ(d->preview_color(), cmyk_values::preview_of(57, 7, 0, 40));
  // A number above 100 pins the slider, which writes 100 back.
  field(*d, "black")->setText("150");
  EXPECT_EQ(slider(*d, "black")->value(), 100);
  EXPECT_EQ(field(*d, "black")->text(), "100");
}

TEST_F(CmykValues, FocusSelectsTheWholeField) {
  auto d = open();
  field(*d, "magenta")->setText("42");
  field(*d, "magenta")->deselect();
  QFocusEvent focus_in(QEvent::FocusIn, Qt::MouseFocusReason);
  QApplication::sendEvent(field(*d, "magenta"), &focus_in);
  // Pending events run before the selection is read, so a selection made later in the event loop
  // still counts.
  QCoreApplication::processEvents();
  EXPECT_EQ(field(*d, "magenta")->selectedText(), "42");
}

TEST(CmykPreview, ChannelsFromInks) {
  struct Case {
    int c, m, y, k;
    QColor rgb;
  };
  const Case cases[] = {
      {0, 0, 0, 0, {255, 255, 255}},   {0, 0, 0, 100, {0, 0, 0}},
      {100, 0, 0, 0, {0, 255, 255}},   {0, 100, 100, 0, {255, 0, 0}},
      {50, 0, 0, 0, {128, 255, 255}},  {25, 0, 0, 0, {191, 255, 255}},
      {0, 0, 0, 50, {128, 128, 128}},  {60, 0, 0, 60, {0, 102, 102}},
      {100, 100, 100, 100, {0, 0, 0}},
  };
  for (const Case& t : cases)
    EXPECT_EQ(cmyk_values::preview_of(t.c, t.m, t.y, t.k), t.rgb)
        << t.c << " " << t.m << " " << t.y << " " << t.k;
}

TEST_F(CmykValues, PreviewFollowsTheFields) {
  auto d = open();
  setInks(*d, "60", "0", "0", "60");
  EXPECT_EQ(d->preview_color(), QColor(0, 102, 102));
  setInks(*d, "0", "0", "0", "0");
  EXPECT_EQ(d->preview_color(), QColor(255, 255, 255));
  // A field below 0 counts as 0: the preview stays a valid colour.
  field(*d, "cyan")->setText("-40");
  EXPECT_EQ(d->preview_color(), QColor(255, 255, 255));
  // The fraction of 57.9 is cut, as on the slider.
  field(*d, "cyan")->setText("57.9");
  EXPECT_EQ(d->preview_color(), cmyk_values::preview_of(57, 0, 0, 0));
}

// ink_percent reads the leading number of a field and holds it to 0..100, so "12mm" reads 12,
// "150" reads 100, and "abc" or "" read 0. cmyk_part writes 0 and 100 as "0" and "1", and any
// other percentage as "." and two digits, rounded. So 57.9 becomes .58, 99.6 rounds to 100 and
// becomes "1", and 0.4 rounds to "0".
TEST(CmykFormat, PartOfAFieldText) {
  struct Case {
    const char* field;
    const char* part;
  };
  const Case cases[] = {
      {"0", "0"},    {"100", "1"},  {"25", ".25"},   {"5", ".05"},
      {"50", ".50"}, {"10", ".10"}, {"33.3", ".33"}, {"57.9", ".58"},
      {"99.6", "1"}, {"0.4", "0"},  {"abc", "0"},    {"", "0"},
      {"150", "1"},  {"1000", "1"}, {"-5", "0"},     {"12mm", ".12"},
  };
  for (const Case& t : cases)
    EXPECT_EQ(cmyk_values::cmyk_part(cmyk_values::ink_percent(t.field)), t.part) << t.field;
}

// percent_text must round rather than truncate: .29 × 100 is 28.999… in binary and would cut to
// 28. Text that is no number gives 0, and parts outside 0..1 are held to 0 or 100.
TEST(CmykFormat, FieldTextOfAPart) {
  struct Case {
    const char* part;
    const char* field;
  };
  // .29, .57 and .58 times 100 fall just short of a whole number in binary;
  // .07, .14, .28, .55 and .56 just beyond it.
  const Case cases[] = {
      {"0", "0"},    {"1", "100"},  {".25", "25"},  {".05", "5"},  {".29", "29"}, {".57", "57"},
      {".58", "58"}, {".07", "7"},  {".14", "14"},  {".28", "28"}, {".55", "55"}, {".56", "56"},
      {"", "0"},     {"None", "0"}, {"1.5", "100"}, {"-.5", "0"},
  };
  for (const Case& t : cases) EXPECT_EQ(cmyk_values::percent_text(t.part), t.field) << t.part;
}

TEST_F(CmykValues, OkStoresAndReopeningShowsTheSameColour) {
  auto d = open();
  setInks(*d, "25", "5", "50", "0");
  click(d.get(), "PushButton2");
  EXPECT_FALSE(d->isVisible());
  // Percentages below ten keep their leading zero in the fraction: 5 becomes .05.
  EXPECT_EQ(Module1::cmyk, ".25 .05 .50 0");

  auto again = open();
  EXPECT_EQ(fields(*again), (std::vector<QString>{"25", "5", "50", "0"}));
  EXPECT_EQ(sliders(*again), (std::vector<int>{25, 5, 50, 0}));
}

TEST_F(CmykValues, ReopeningDoesNotDriftAColour) {
  // Each of these fractions times 100 lands just off a whole number. Opening and pressing OK must
  // give back the same text.
  for (const char* stored : {".29 .57 .58 .07", ".14 .28 .55 .56"}) {
    Module1::cmyk = stored;
    auto d = open();
    const QStringList parts = QString(stored).split(' ');
    for (int i = 0; i < 4; ++i) {
      // mid(1) drops the leading ".", so ".29" reads as 29. This holds because every part in these
      // two strings is "." and two digits.
      const int percent = static_cast<int>(parts[i].mid(1).toInt());
      EXPECT_EQ(fields(*d)[i], QString::number(percent)) << stored;
      EXPECT_EQ(sliders(*d)[i], percent) << stored;
    }
    click(d.get(), "PushButton2");
    EXPECT_EQ(Module1::cmyk, stored);
  }
}

TEST_F(CmykValues, InksOutsideTheRangeAreStoredWithinIt) {
  auto d = open();
  // Slider already at its ends: the fields keep the out-of-range text.
  field(*d, "black")->setText("150");
  field(*d, "cyan")->setText("-20");
  ASSERT_EQ(field(*d, "black")->text(), "150");
  ASSERT_EQ(field(*d, "cyan")->text(), "-20");
  click(d.get(), "PushButton2");
  // Storing holds each ink to 0..100. Cyan −20 becomes 0, so full black then has no other ink and
  // no question is asked.
  EXPECT_EQ(Module1::cmyk, "0 0 0 1");
  EXPECT_TRUE(script.questions.isEmpty());
}

// The question comes only when black is 100 and another ink is nonzero as typed. Yellow 0.4 is
// asked about, though it is stored as 0. Black 99 with full cyan is not asked about. Answering no
// keeps the dialog open with its fields as typed.
TEST_F(CmykValues, FullBlackWithOtherInksAsksFirst) {
  struct Case {
    const char *c, *m, *y, *k;
    bool asked;
    bool answer;
    const char* stored;  // nullptr: the dialog stays open, nothing stored
  };
  const Case cases[] = {
      {"10", "0", "0", "100", true, false, nullptr},
      {"10", "0", "0", "100", true, true, ".10 0 0 1"},
      {"0", "0", "0.4", "100", true, true, "0 0 0 1"},
      {"100", "0", "0", "99", false, false, "1 0 0 .99"},
      {"0", "0", "0", "100", false, false, "0 0 0 1"},
      {"0", "0", "0", "0", false, false, "0 0 0 0"},
  };
  for (const Case& t : cases) {
    // A colour other than black, so a case that stores nothing can be told from one that stores
    // black.
    Module1::cmyk = "0 0 0 .33";
    script.questions.clear();
    script.answers = {t.answer};
    auto d = open();
    setInks(*d, t.c, t.m, t.y, t.k);
    click(d.get(), "PushButton2");
    const QString label = QString("%1 %2 %3 %4 answer %5").arg(t.c, t.m, t.y, t.k).arg(t.answer);
    EXPECT_EQ(script.questions,
              t.asked ? QStringList{"Black is 100%. Ok to proceed ?"} : QStringList{})
        << label.toStdString();
    if (t.stored) {
      EXPECT_FALSE(d->isVisible()) << label.toStdString();
      EXPECT_EQ(Module1::cmyk, t.stored) << label.toStdString();
    } else {
      EXPECT_TRUE(d->isVisible()) << label.toStdString();
      EXPECT_EQ(Module1::cmyk, "0 0 0 .33");
      EXPECT_EQ(fields(*d), (std::vector<QString>{t.c, t.m, t.y, t.k}));
    }
  }
}

}  // namespace
