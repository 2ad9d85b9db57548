// The fixed design of the single-copy window as the user sees it once it has
// opened (preferred unit mm, no sheet presets, so "Custom" is loaded).
#include <QKeyEvent>
#include <QTabWidget>

#include "support/modal_script.h"
#include "single_copy/single_window_support.h"

namespace {

using namespace single_testing;

struct Placed {
  const char* name;
  const char* kind;     // the control's class
  const char* caption;  // caption or text once open
  int left, top, width, height;
  const char* state;  // "ticked", "disabled", "hidden" as they apply
};

const Placed kControls[] = {
    // Frame, logo, help and copyright.
    {"help_button", "QPushButton", "HELP", 785, 19, 50, 20, ""},
    {"TabPanel1", "QTabWidget", "", 46, 23, 800, 525, ""},
    {"Canvas1", "LogoCanvas", "", 781, 54, 50, 50, ""},
    {"copyright_label", "QLabel", "(c) TRELM", 705, 560, 141, 20, ""},
    // Sheet and print size.
    {"Label35", "QLabel", "Sheet Size", 55, 107, 92, 20, ""},
    {"set_names", "QComboBox", "Custom", 157, 106, 164, 20, ""},
    {"Label34", "QLabel", "Sheet Size", 60, 139, 90, 20, ""},
    {"sh_wd", "measure", "320.00", 160, 139, 65, 22, ""},
    {"sh_ht", "measure", "475.00", 261, 139, 65, 22, ""},
    {"BevelButton1", "QPushButton", "Switch", 336, 139, 57, 22, ""},
    {"Label32", "QLabel", "Print Size", 60, 171, 90, 20, ""},
    {"prt_wd", "measure", "315.00", 160, 170, 65, 22, ""},
    {"prt_ht", "measure", "450.00", 261, 170, 65, 22, ""},
    // Bleed, folds and cut marks.
    {"Label30", "QLabel", "Bleed", 60, 203, 90, 20, ""},
    {"bleed", "measure", "0.00", 160, 202, 65, 22, ""},
    {"Label37", "QLabel", "Folds H", 262, 203, 58, 20, ""},
    {"fold_h", "QLineEdit", "0", 325, 202, 33, 22, ""},
    {"Label38", "QLabel", "V", 362, 203, 20, 20, ""},
    {"fold_v", "QLineEdit", "0", 388, 202, 33, 22, ""},
    {"Label28", "QLabel", "Cut Mark", 60, 237, 90, 20, ""},
    {"bleed_length", "measure", "1.00", 160, 236, 65, 22, ""},
    {"bleed_offset", "measure_n", "1.00", 261, 236, 65, 22, ""},
    {"Label24", "QLabel", "offset", 332, 237, 43, 20, ""},
    {"Label23", "QLabel", "Cut Mark Color", 40, 268, 110, 20, ""},
    {"cut_color_picker", "color_picker", "Black", 160, 268, 97, 20, ""},
    {"cut_mark_color", "QLineEdit", "0 0 0 1", 337, 300, 60, 22, "hidden"},
    {"sheet_centre", "QCheckBox", "Sheet Centre Mark", 264, 268, 154, 20, ""},
    // Grid and gutters.
    {"Label20", "QLabel", "Rows", 485, 107, 72, 20, ""},
    {"rows", "QLineEdit", "", 565, 106, 60, 22, ""},
    {"Label19", "QLabel", "Cols", 629, 107, 31, 20, ""},
    {"columns", "QLineEdit", "", 664, 106, 60, 22, ""},
    {"Label21", "QLabel", "Leave blank to maximize", 565, 130, 159, 20, ""},
    {"Label18", "QLabel", "Gutter X", 457, 172, 100, 20, ""},
    {"xg", "QLineEdit", "", 565, 171, 60, 22, ""},
    {"yg", "QLineEdit", "", 664, 171, 60, 22, ""},
    {"Label16", "QLabel", "Y", 731, 172, 31, 20, ""},
    // Margins and centring.
    {"Label15", "QLabel", "Margin Left", 465, 203, 92, 20, ""},
    {"left_margin", "measure", "", 565, 202, 60, 22, ""},
    {"bottom_margin", "measure", "", 664, 202, 60, 22, ""},
    {"Label13", "QLabel", "Bottom", 731, 203, 52, 20, ""},
    {"Label12", "QLabel", "Leave blank to centre", 565, 226, 159, 20, ""},
    {"centre_page", "QCheckBox", "Center Individual page", 481, 250, 180, 20, ""},
    {"equal_margins", "QCheckBox", "Equal Margins", 690, 250, 120, 20, ""},
    // Job description.
    {"Label40", "QLabel", "Job", 439, 282, 40, 20, ""},
    {"job_desc", "QLineEdit", "", 485, 281, 312, 22, ""},
    {"job_desc_size", "QLineEdit", "10", 801, 281, 40, 22, ""},
    {"Label42", "QLabel", "[filename], [page], [pageof], [date] for substitution", 485, 304,
     242, 20, ""},
    {"job_location", "QComboBox", "Right Bottom", 733, 306, 108, 20, ""},
    // Sheet sides, page order, rotation and cut marks.
    {"duplex", "QCheckBox", "Duplex", 331, 353, 80, 20, "ticked"},
    {"cut_stack", "QCheckBox", "Cut && Stack", 425, 353, 110, 20, "ticked"},
    {"flip_back", "QCheckBox", "Flip Back", 331, 377, 90, 20, ""},
    {"auto_rotate", "QCheckBox", "Auto Rotate", 425, 377, 105, 20, "ticked"},
    {"cut_marks", "QCheckBox", "Cut Marks", 535, 377, 95, 20, "ticked"},
    {"inner", "QCheckBox", "Inner", 635, 377, 64, 20, ""},
    // OPA and L marks.
    {"opa", "QCheckBox", "OPA", 61, 385, 60, 20, ""},
    {"lmark", "QCheckBox", "L Marks", 129, 385, 80, 20, ""},
    {"opalabel4", "QLabel", "OPA Dia", 52, 409, 88, 20, ""},
    {"opa_dia", "measure", "4.00", 145, 408, 40, 22, ""},
    {"opalabel1", "QLabel", "Side Margin", 52, 434, 88, 20, ""},
    {"s_margin", "measure", "3.00", 145, 433, 40, 22, ""},
    {"opalabel2", "QLabel", "Top Margin", 52, 459, 88, 20, ""},
    {"t_margin", "measure", "12.50", 145, 458, 40, 22, ""},
    {"opalabel3", "QLabel", "White Margin", 52, 484, 88, 20, ""},
    {"w_margin", "measure", "2.00", 145, 483, 40, 22, ""},
    // Action area.
    {"Label1", "QLabel", "PDF Filename", 233, 413, 100, 20, ""},
    {"pdf_file", "QLineEdit", "", 345, 412, 299, 22, "disabled"},
    {"action_button", "ui::DropButton", "Impose Single Copy", 248, 444, 396, 78, ""},
    {"Label11", "QLabel",
     "Drop pdf files into the above button or Click the button to select pdf files", 248, 525,
     396, 20, ""},
    {"Label36", "QLabel", "Manual Layout", 690, 412, 120, 20, ""},
    {"layout", "QLineEdit", "", 690, 436, 120, 22, ""},
};

QString caption_of(QWidget* c) {
  if (auto* b = qobject_cast<QAbstractButton*>(c)) return b->text();
  if (auto* l = qobject_cast<QLabel*>(c)) return l->text();
  if (auto* f = qobject_cast<QLineEdit*>(c)) return f->text();
  if (auto* p = qobject_cast<QComboBox*>(c)) return p->currentText();
  return QString();
}

std::string state_of(QWidget* c) {
  QStringList flags;
  if (auto* box = qobject_cast<QCheckBox*>(c); box && box->isChecked()) flags << "ticked";
  if (!c->isEnabled()) flags << "disabled";
  if (c->isHidden()) flags << "hidden";
  return flags.join(' ').toStdString();
}

QRect in_window(single_copy* w, QWidget* c) {
  return QRect(c->mapTo(w, QPoint(0, 0)), c->size());
}

class SingleLayoutTest : public SingleWindowTest {};

TEST_F(SingleLayoutTest, EveryControlHasItsKindCaptionPlaceAndState) {
  Module1::copyright = "(c) TRELM";
  single_copy* w = open();
  EXPECT_EQ(w->windowTitle(), "Impose Single Copy");
  EXPECT_EQ(w->minimumSize(), QSize(900, 600));
  EXPECT_EQ(w->maximumSize(), QSize(900, 600));
  EXPECT_FALSE(w->windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(w->windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_TRUE(w->windowFlags() & Qt::WindowCloseButtonHint);

  QWidget* page = w->TabPanel1->widget(0);
  ASSERT_EQ(w->TabPanel1->count(), 1);
  EXPECT_EQ(w->TabPanel1->tabText(0), "IMPOSE SINGLE COPY");

  // Places as they are on screen: the panel lays its page out when shown.
  w->show();
  for (const Placed& p : kControls) {
    SCOPED_TRACE(p.name);
    QWidget* c = control(w, p.name);
    ASSERT_NE(c, nullptr);
    EXPECT_STREQ(c->metaObject()->className(), p.kind);
    EXPECT_EQ(caption_of(c), QString(p.caption));
    EXPECT_EQ(in_window(w, c), QRect(p.left, p.top, p.width, p.height));
    EXPECT_EQ(state_of(c), p.state);
    const bool on_window =
        c == w->help_button || c == w->TabPanel1 || c == w->copyright_label;
    EXPECT_EQ(c->parentWidget(), on_window ? static_cast<QWidget*>(w) : page);
  }

  // The progress bar inside the action button is hidden at 0.
  EXPECT_FALSE(w->action_button->isProgressVisible());
  EXPECT_EQ(w->action_button->progressValue(), 0);
  EXPECT_EQ(w->action_button->progressMaximum(), 100);
  EXPECT_EQ(w->action_button->progressGeometry().translated(
                in_window(w, w->action_button).topLeft()),
            QRect(259, 497, 374, 20));
  EXPECT_EQ(w->action_button->captionColor(), QColor(Qt::black));
  EXPECT_TRUE(w->action_button->acceptDrops());
  // Only the twelve colour rows; the description's two places.
  EXPECT_EQ(w->cut_color_picker->count(), 12);
  ASSERT_EQ(w->job_location->count(), 2);
  EXPECT_EQ(w->job_location->itemText(1), "Bottom Right");
}

TEST_F(SingleLayoutTest, TextSizesColoursAndAlignment) {
  single_copy* w = open();
  for (auto [label, size] : {std::pair{w->Label11, 11}, {w->Label12, 10}, {w->Label21, 10},
                             {w->Label42, 10}}) {
    EXPECT_EQ(label->font().pixelSize(), size) << label->objectName().toStdString();
    EXPECT_TRUE(label->alignment() & Qt::AlignHCenter) << label->objectName().toStdString();
  }
  EXPECT_EQ(w->Label40->palette().color(QPalette::WindowText), QColor(0, 138, 57));

  // Captions stand right against their fields; numbers to the right in them.
  for (QLabel* caption : {w->Label35, w->Label34, w->Label32, w->Label30, w->Label28,
                          w->Label23, w->Label20, w->Label18, w->Label15, w->Label40,
                          w->opalabel1, w->opalabel4, w->copyright_label})
    EXPECT_TRUE(caption->alignment() & Qt::AlignRight) << caption->objectName().toStdString();
  for (QLineEdit* left : {w->pdf_file, w->job_desc, w->cut_mark_color, w->layout})
    EXPECT_TRUE(left->alignment() & Qt::AlignLeft) << left->objectName().toStdString();
  for (QLineEdit* right : std::initializer_list<QLineEdit*>{
           w->sh_wd, w->bleed_offset, w->rows, w->columns, w->xg, w->yg, w->fold_h,
           w->job_desc_size, w->opa_dia})
    EXPECT_TRUE(right->alignment() & Qt::AlignRight) << right->objectName().toStdString();

  // "&&" shows one ampersand: the check box's mnemonic escape.
  EXPECT_EQ(w->cut_stack->text(), "Cut && Stack");
  EXPECT_TRUE(w->pdf_file->isReadOnly());
  for (QWidget* no_focus : std::initializer_list<QWidget*>{w->action_button, w->BevelButton1,
                                                           w->Canvas1})
    EXPECT_EQ(no_focus->focusPolicy(), Qt::NoFocus) << no_focus->objectName().toStdString();
}

TEST_F(SingleLayoutTest, UnitLabelsFormOneSetOfTwelveInThePreferredUnit) {
  Module1::pref_unit = "pt";
  single_copy* w = open();
  w->show();
  struct Member {
    int index, left, top;
    bool shown, centred;
  };
  const Member members[] = {
      {0, 227, 140, true, true},   {1, 227, 171, true, true},   {2, 227, 203, true, true},
      {3, 227, 237, true, true},   {4, 629, 172, true, true},   {5, 629, 203, true, true},
      {6, 190, 434, true, false},  {7, 190, 459, true, false},  {8, 190, 484, true, false},
      {9, 190, 409, true, false},  {10, 190, 509, false, false}, {11, 760, 203, false, false}};
  for (const Member& m : members) {
    SCOPED_TRACE(m.index);
    QLabel* label = w->unit_label(m.index);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->objectName(), "unit_label");
    EXPECT_EQ(label->text(), "pt");
    EXPECT_EQ(in_window(w, label), QRect(m.left, m.top, 31, 20));
    EXPECT_EQ(!label->isHidden(), m.shown);
    EXPECT_EQ(bool(label->alignment() & Qt::AlignHCenter), m.centred);
  }
  EXPECT_EQ(w->unit_label(12), nullptr);
  EXPECT_EQ(w->unit_label(-1), nullptr);
  EXPECT_EQ(w->findChildren<QLabel*>("unit_label").size(), 12);
}

TEST_F(SingleLayoutTest, TheTabKeyFollowsTheDesignOrder) {
  single_copy* w = open();
  const QStringList expected = {
      "sh_wd",        "sh_ht",         "prt_wd",       "prt_ht",       "bleed",
      "fold_h",       "fold_v",        "bleed_length", "bleed_offset", "rows",
      "columns",      "xg",            "yg",           "left_margin",  "bottom_margin"};
  // The fields in the chain, in its order (labels and the rest between them
  // take no focus).
  QStringList seen;
  QWidget* at = w->sh_wd;
  do {
    if (expected.contains(at->objectName()) && !seen.contains(at->objectName()))
      seen << at->objectName();
    at = at->nextInFocusChain();
  } while (at != w->sh_wd);
  EXPECT_EQ(seen.join(' ').toStdString(), expected.join(' ').toStdString());
}

TEST_F(SingleLayoutTest, ReturnInAFieldPressesNoButton) {
  single_copy* w = open();
  w->show();
  ModalScript<QDialog> help_or_other;  // closes any window that would appear
  int clicks = 0;
  for (QPushButton* b : w->findChildren<QPushButton*>()) {
    EXPECT_FALSE(b->isDefault() || b->autoDefault()) << b->objectName().toStdString();
    QObject::connect(b, &QPushButton::clicked, [&clicks] { ++clicks; });
  }
  for (QLineEdit* field : std::initializer_list<QLineEdit*>{w->sh_wd, w->rows, w->layout}) {
    field->setFocus();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(field, &enter);
  }
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(help_or_other.shown, 0);
  EXPECT_TRUE(dialogs.open_files_calls.empty());
}

}  // namespace
