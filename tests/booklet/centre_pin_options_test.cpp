// The booklet window's option interlocks: sequences of user steps from the
// state just after opening, and the state of every option control after each.
#include <QFocusEvent>
#include <QTest>

#include "booklet_window_support.h"

namespace {

using namespace booklet_testing;

using window_steps::Click;
using window_steps::Step;

// The user types text at the end of the named field, key by key.
Step keys(const char* field, const QString& text) {
  // Each key runs the field's handler, so "16" passes through "1" first.
  return [=](QWidget* w) { type_keys(w, field, text); };
}
// The user replaces the named field's text at once (a paste over a selection).
Step paste(const char* field, const QString& text) {
  // Select-all then insert replaces the text in a single edit, so the handler sees only the final
  // text.
  return [=](QWidget* w) {
    auto* f = control<QLineEdit>(w, field);
    f->selectAll();
    f->insert(text);
  };
}
Step clear(const char* field) {
  return [=](QWidget* w) { empty(w, field); };
}
// Index 0 is Hor and 1 is Ver.
Step hor(int index) {
  return [=](QWidget* w) { member<QRadioButton>(w, "hor", index)->click(); };
}
// Picks the popup row by its shown name, such as "Red", "Cyan" or "None".
Step pick(const char* popup, const char* row) {
  return [=](QWidget* w) {
    auto* p = control<QComboBox>(w, popup);
    p->setCurrentIndex(p->findText(row));
  };
}

// The controls of the two section modes, with the marker width each handler sets.
Snapshot sections(const std::string& width, const std::string& unit = "mm") {
  // The changes from the opening state when sections are on. The caption reads "SECTION SEWED",
  // the minimum is 4, the odd-section count is enabled and the marker controls are shown and
  // ticked. The width is a parameter because pages per section gives "3.00" while custom sections
  // give "3".
  return {{"Label13", "'SECTION SEWED'"},  {"min_pages", "'4'"},
          {"odd_sec_no", "'1'"},           {"sec_mark", "on"},
          {"scut_color_picker", "Black"},  {"Label17", "'Width'"},
          {"sm_width", "'" + width + "'"}, {"unit_label(3)", "'" + unit + "'"}};
}
// Back to saddle stitch, the opening values return, but the marker width keeps what a section
// handler last set, now hidden.
Snapshot saddle(const std::string& width) {
  return {{"Label13", "'SADDLE STITCH'"}, {"min_pages", "'' disabled"},
          {"odd_sec_no", "'1' disabled"}, {"custom_sec", "''"},
          {"sec_mark", "off hidden"},     {"scut_color_picker", "Black hidden"},
          {"Label17", "'Width' hidden"},  {"sm_width", "'" + width + "' hidden"}};
}
// Entries of b replace those of a with the same key, so a case can adjust sections() or saddle().
Snapshot operator+(Snapshot a, const Snapshot& b) { return with(std::move(a), b); }

// changes are measured from the opening state, not from the checkpoint before. Each checkpoint
// therefore lists every change still in force, and {} means the opening state again.
struct Checkpoint {
  Step step;
  Snapshot changes;  // from the state just after opening
};

// unit becomes the preferred unit before the window opens.
struct Case {
  const char* name;
  const char* unit;
  std::vector<Checkpoint> steps;
};

class BookletOptionsTest : public BookletWindowTest {};

// Examples traced by the table: "0.5in" in the bleed becomes 0.5 × 25.4 = 12.70 mm, and typing "1"
// after it appends to give "12.701". In inches, "0.1mm" of creep is 0.1 / 25.4 = 0.0039, shown
// "0.004", and "2MM" is 0.0787, shown "0.079". A 3 mm marker in inches is 0.118, shown "0.12". An
// odd-section count of 2 or 0 makes the label plural, while 1.0 keeps it singular. With extra
// space 2, ticking cut marks ticks external cut marks too.
TEST_F(BookletOptionsTest, SequencesOfUserStepsEndInTheirStates) {
  // clang-format off
  const Case cases[] = {
      {"pages per section typed, then emptied; custom sections typed, then emptied",
       "mm",
       {{keys("sec_pages", "16"), sections("3.00") + Snapshot{{"sec_pages", "'16'"},
                                                              {"custom_sec", "'' disabled"}}},
        {clear("sec_pages"), saddle("3.00")},
        {keys("custom_sec", "8x16"), sections("3") + Snapshot{{"custom_sec", "'8x16'"}}},
        {clear("custom_sec"), saddle("3")}}},
      {"a negative section size sews sections but keeps the saddle-stitch controls",
       "mm",
       {{keys("sec_pages", "-4"),
         saddle("3.00") + Snapshot{{"Label13", "'SECTION SEWED'"}, {"sec_pages", "'-4'"}}}}},
      {"a section size without a number is saddle stitch",
       "mm",
       {{keys("sec_pages", "abc"), saddle("3.00") + Snapshot{{"sec_pages", "'abc'"}}}}},
      {"the odd-section minimum hides and shows the marker with custom sections",
       "mm",
       {{keys("custom_sec", "8x16"), sections("3") + Snapshot{{"custom_sec", "'8x16'"}}},
        {paste("sm_width", "5"), sections("5") + Snapshot{{"custom_sec", "'8x16'"}}},
        {paste("min_pages", "1"),
         saddle("3") + Snapshot{{"Label13", "'SECTION SEWED'"}, {"custom_sec", "'8x16'"},
                                {"min_pages", "'1'"}, {"odd_sec_no", "'1'"}}},
        {paste("min_pages", "12"),
         sections("3") + Snapshot{{"custom_sec", "'8x16'"}, {"min_pages", "'12'"}}}}},
      {"in inches the marker is 3 mm from pages per section but 3 inches from custom sections",
       "in",
       {{keys("sec_pages", "16"),
         sections("0.12", "in") + Snapshot{{"sec_pages", "'16'"}, {"custom_sec", "'' disabled"}}},
        {clear("sec_pages"), saddle("0.12")},
        {keys("custom_sec", "8x16"), sections("3", "in") + Snapshot{{"custom_sec", "'8x16'"}}}}},
      {"a bleed typed in another unit is converted and ticks Centre",
       "mm",
       {{keys("bleed", "0.5in"), {{"bleed", "'12.70'"}, {"centre_bleed", "on"}}},
        {Click("centre_bleed"), {{"bleed", "'12.70'"}, {"centre_bleed", "off"}}},
        {keys("bleed", "1"), {{"bleed", "'12.701'"}, {"centre_bleed", "on"}}},
        {clear("bleed"), {}},
        {keys("bleed", "3pt"), {{"bleed", "'3pt'"}, {"centre_bleed", "on"}}},
        {paste("bleed", "mm"), {}},
        {paste("bleed", "0"), {{"bleed", "'0'"}}}}},
      {"the creep is converted to three decimals and enables Scale",
       "in",
       {{keys("thick", "0.1mm"), {{"thick", "'0.004'"}, {"creep_scale", "off"}}},
        {Click("creep_scale"), {{"thick", "'0.004'"}, {"creep_scale", "on"}}},
        {paste("thick", "2MM"), {{"thick", "'0.079'"}, {"creep_scale", "on"}}},
        {clear("thick"), {}}}},
      {"the odd-section label counts its sections",
       "mm",
       {{paste("odd_sec_no", "2"), {{"odd_sec_no", "'2' disabled"},
                                    {"Label23", "'sections before last'"}}},
        {paste("odd_sec_no", "1.0"), {{"odd_sec_no", "'1.0' disabled"}}},
        {paste("odd_sec_no", "0"), {{"odd_sec_no", "'0' disabled"},
                                    {"Label23", "'sections before last'"}}},
        {clear("odd_sec_no"), {{"odd_sec_no", "'' disabled"},
                               {"Label23", "'sections before last'"}}},
        {paste("odd_sec_no", "1"), {}}}},
      {"external cut marks follow the cut marks when there is extra space",
       "mm",
       {{Click("cut_marks"), {{"cut_marks", "on"}}},
        {Click("cut_marks"), {}},
        {paste("extra", "2"), {{"extra", "'2'"}}},
        {Click("cut_marks"), {{"extra", "'2'"}, {"cut_marks", "on"}, {"ecut_marks", "on"}}},
        {paste("extra", "0"), {{"extra", "'0'"}, {"cut_marks", "on"}, {"ecut_marks", "on"}}},
        {Click("cut_marks"), {{"extra", "'0'"}}},
        {Click("ecut_marks"), {{"extra", "'0'"}, {"ecut_marks", "on"}}}}},
      {"Ver ticks Rotate Last Page for saddle stitch; sections untick it; Hor disables it",
       "mm",
       {{hor(1), {{"hor(0)", "off"}, {"hor(1)", "on"}, {"last_rotate", "on"}}},
        {keys("sec_pages", "16"),
         sections("3.00") + Snapshot{{"hor(0)", "off"}, {"hor(1)", "on"}, {"last_rotate", "off"},
                                     {"sec_pages", "'16'"}, {"custom_sec", "'' disabled"}}},
        {clear("sec_pages"),
         saddle("3.00") + Snapshot{{"hor(0)", "off"}, {"hor(1)", "on"}, {"last_rotate", "off"}}},
        {hor(0), saddle("3.00")},
        {hor(1), saddle("3.00") + Snapshot{{"hor(0)", "off"}, {"hor(1)", "on"},
                                           {"last_rotate", "on"}}},
        {keys("custom_sec", "8x16"),
         sections("3") + Snapshot{{"hor(0)", "off"}, {"hor(1)", "on"}, {"last_rotate", "off"},
                                  {"custom_sec", "'8x16'"}}},
        {hor(0), sections("3") + Snapshot{{"custom_sec", "'8x16'"}}}}},
      {"Ver with pages per section 16 leaves Rotate Last Page unticked; with 1 ticked",
       "mm",
       {{keys("sec_pages", "16"), sections("3.00") + Snapshot{{"sec_pages", "'16'"},
                                                              {"custom_sec", "'' disabled"}}},
        {hor(1), sections("3.00") + Snapshot{{"sec_pages", "'16'"}, {"custom_sec", "'' disabled"},
                                             {"hor(0)", "off"}, {"hor(1)", "on"},
                                             {"last_rotate", "off"}}},
        {paste("sec_pages", "1"), sections("3.00") + Snapshot{{"sec_pages", "'1'"},
                                                              {"custom_sec", "'' disabled"},
                                                              {"hor(0)", "off"}, {"hor(1)", "on"},
                                                              {"last_rotate", "off"}}},
        {hor(0), sections("3.00") + Snapshot{{"sec_pages", "'1'"}, {"custom_sec", "'' disabled"}}},
        {hor(1), sections("3.00") + Snapshot{{"sec_pages", "'1'"}, {"custom_sec", "'' disabled"},
                                             {"hor(0)", "off"}, {"hor(1)", "on"},
                                             {"last_rotate", "on"}}}}},
      {"showing or hiding the marker resets its colour and tick",
       "mm",
       {{keys("sec_pages", "16"), sections("3.00") + Snapshot{{"sec_pages", "'16'"},
                                                              {"custom_sec", "'' disabled"}}},
        {pick("scut_color_picker", "Red"),
         sections("3.00") + Snapshot{{"sec_pages", "'16'"}, {"custom_sec", "'' disabled"},
                                     {"scut_color_picker", "Red"}, {"scut_color", "'0 1 1 0' hidden"}}},
        {Click("sec_mark"),
         sections("3.00") + Snapshot{{"sec_pages", "'16'"}, {"custom_sec", "'' disabled"},
                                     {"scut_color_picker", "Red"}, {"scut_color", "'0 1 1 0' hidden"},
                                     {"sec_mark", "off"}}},
        {clear("sec_pages"), saddle("3.00")},
        {keys("sec_pages", "16"), sections("3.00") + Snapshot{{"sec_pages", "'16'"},
                                                              {"custom_sec", "'' disabled"}}}}},
      {"the cut and external colour popups fill their own fields",
       "mm",
       {{pick("cut_color_picker", "Cyan"),
         {{"cut_color_picker", "Cyan"}, {"cut_color", "'1 0 0 0' hidden"}}},
        {pick("ecut_color_picker", "None"),
         {{"cut_color_picker", "Cyan"}, {"cut_color", "'1 0 0 0' hidden"},
          {"ecut_color_picker", "None"}, {"ecut_color", "'None' hidden"}}}}},
  };
  // clang-format on

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set before open(), because units are taken when the window opens.
    Module1::pref_unit = c.unit;
    centre_pin* w = open();
    // The expected state is taken from the window itself, so each checkpoint lists only its
    // differences.
    const Snapshot opened = snapshot(w);
    for (size_t i = 0; i < c.steps.size(); ++i) {
      SCOPED_TRACE("after step " + std::to_string(i + 1));
      // Steps run in order on the same window, so each state builds on the ones before.
      c.steps[i].step(w);
      EXPECT_EQ(snapshot(w), with(opened, c.steps[i].changes));
    }
    // Closing and the deferred deletion let the next case open a new window in its own unit.
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

// Focus that comes by Tab selects the description's whole text.
TEST_F(BookletOptionsTest, DescriptionSelectsItsTextWhenItGetsTheFocus) {
  centre_pin* w = open();
  w->show();
  w->activateWindow();
  auto* desc = control<QLineEdit>(w, "desc");
  desc->setText("Job [date]");
  control<QLineEdit>(w, "sec_pages")->setFocus();
  // The focus-in event goes straight to the field with the Tab reason, without moving the real
  // keyboard focus.
  QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
  QApplication::sendEvent(desc, &in);
  EXPECT_EQ(desc->selectedText(), "Job [date]");
}

// By Tab as by a click, "Description" selects its whole text when it gets
// the focus, so that typing replaces it; a click in the field once it has
// the focus places the cursor as usual.
TEST_F(BookletOptionsTest, DescriptionSelectsItsTextOnFocusByTabAndByClick) {
  centre_pin* w = open();
  w->show();
  w->activateWindow();
  // Focus changes and key presses reach the field only once the window is active.
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  auto* desc = control<QLineEdit>(w, "desc");
  auto* other = control<QLineEdit>(w, "sec_pages");
  const QPoint right_end(desc->width() - 4, desc->height() / 2);

  desc->setText("Job [date]");
  desc->setFocus();
  // Back-tab moves the focus off the field, and the Tab below brings it back by a real focus
  // change.
  QTest::keyClick(desc, Qt::Key_Backtab);
  ASSERT_NE(QApplication::focusWidget(), desc);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), desc);
  EXPECT_EQ(desc->selectedText(), "Job [date]");

  other->setFocus();
  // The click lands near the right end, where a plain click would put the cursor, so the selection
  // shows that gaining the focus selected the whole text.
  QTest::mouseClick(desc, Qt::LeftButton, Qt::NoModifier, right_end);
  // Lets events queued by the focus change run before the selection is checked.
  QCoreApplication::processEvents();
  ASSERT_EQ(QApplication::focusWidget(), desc);
  EXPECT_EQ(desc->selectedText(), "Job [date]");
  // Typing replaces the whole selected text.
  QTest::keyClicks(desc, "Book");
  EXPECT_EQ(desc->text(), "Book");

  // A second click on the field that already has the focus only places the cursor at the end, so "
  // 2" is appended.
  QTest::mouseClick(desc, Qt::LeftButton, Qt::NoModifier, right_end);
  QCoreApplication::processEvents();
  EXPECT_EQ(desc->selectedText(), "");
  QTest::keyClicks(desc, " 2");
  EXPECT_EQ(desc->text(), "Book 2");
}

}  // namespace
