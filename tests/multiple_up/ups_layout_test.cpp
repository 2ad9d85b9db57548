// The fixed design of the multiple-up window as the user sees it once it has
// opened (preferred unit mm, no sheet presets, so "Custom" is loaded).
#include <QFont>
#include <QKeyEvent>
#include <QTabWidget>

#include "multiple_up/ups_window_support.h"
#include "support/modal_script.h"
#include "platform/ui/drop_button.h"

namespace {

using namespace ups_testing;

struct Placed {
  const char* name;
  const char* kind;     // the control's class
  const char* caption;  // caption or text once open
  int left, top, width, height;
  const char* state;  // "ticked", "disabled", "hidden" as they apply
};

// Creation order of the design.
const Placed kControls[] = {
    {"help_button", "QPushButton", "HELP", 785, 19, 50, 20, ""},
    {"TabPanel1", "QTabWidget", "", 50, 29, 800, 525, ""},
    {"action_button", "ui::DropButton", "Impose Pages", 252, 452, 396, 78, ""},
    {"pdf_file", "QLineEdit", "", 349, 420, 299, 22, "disabled"},
    {"Label1", "QLabel", "PDF Filename", 237, 420, 100, 20, ""},
    {"Label11", "QLabel",
     "Drop pdf files into the above button or Click the button to select pdf files", 252, 533,
     396, 20, ""},
    {"Label12", "QLabel", "Leave blank to centre", 572, 233, 157, 20, ""},
    {"Label13", "QLabel", "Bottom", 736, 210, 52, 20, ""},
    {"bottom_margin", "measure", "", 668, 210, 60, 22, ""},
    {"left_margin", "measure", "", 569, 210, 60, 22, ""},
    {"Label15", "QLabel", "Margin Left", 478, 210, 81, 20, ""},
    {"Label16", "QLabel", "Y", 735, 179, 31, 21, ""},
    {"yg", "measure", "", 668, 179, 60, 22, ""},
    {"xg", "measure", "", 569, 179, 60, 22, ""},
    {"Label18", "QLabel", "Gutter X", 457, 179, 100, 20, ""},
    {"centre_page", "QCheckBox", "Center Individual page", 485, 256, 169, 20, ""},
    {"columns", "QLineEdit", "", 670, 114, 60, 22, ""},
    {"Label19", "QLabel", "Cols", 636, 114, 31, 20, ""},
    {"rows", "QLineEdit", "", 568, 114, 60, 22, ""},
    {"Label20", "QLabel", "Rows", 489, 114, 68, 20, ""},
    {"Label21", "QLabel", "Leave blank to maximize", 569, 94, 157, 20, ""},
    {"cut_mark_color", "QLineEdit", "0 0 0 1", 337, 307, 60, 22, "hidden"},
    {"Label23", "QLabel", "Cut Mark Color", 52, 275, 102, 20, ""},
    {"Label24", "QLabel", "offset", 340, 245, 43, 20, ""},
    {"bleed_offset", "measure_n", "1.00", 263, 244, 65, 22, ""},
    {"bleed_length", "measure", "1.00", 164, 244, 65, 22, ""},
    {"Label26", "QLabel", "Cut Mark", 73, 247, 81, 20, ""},
    {"bleed", "measure", "0.00", 164, 210, 65, 22, ""},
    {"Label28", "QLabel", "Bleed", 52, 212, 100, 20, ""},
    {"prt_ht", "measure", "450.00", 263, 178, 65, 22, ""},
    {"prt_wd", "measure", "310.00", 164, 178, 65, 22, ""},
    {"Label30", "QLabel", "Print Size", 86, 181, 68, 20, ""},
    {"sh_ht", "measure", "475.00", 265, 147, 65, 22, ""},
    {"sh_wd", "measure", "320.00", 164, 147, 65, 22, ""},
    {"Label32", "QLabel", "Sheet Size", 86, 147, 68, 20, ""},
    {"cut_marks", "QCheckBox", "Cut Marks", 520, 385, 89, 20, "ticked"},
    {"auto_rotate", "QCheckBox", "Auto Rotate", 412, 385, 100, 20, "ticked"},
    {"inner", "QCheckBox", "Inner", 616, 385, 64, 20, ""},
    {"set_names", "QComboBox", "Custom", 161, 114, 164, 20, ""},
    {"Label33", "QLabel", "Sheet Size", 63, 115, 88, 20, ""},
    {"Canvas1", "LogoCanvas", "", 785, 60, 50, 50, ""},
    {"cut_color_picker", "color_picker", "Black", 164, 275, 97, 20, ""},
    {"BevelButton1", "QPushButton", "Switch", 340, 147, 57, 22, ""},
    {"turn", "QCheckBox", "Work && Turn", 695, 385, 106, 20, ""},
    {"tumble", "QCheckBox", "Work && Tumble", 695, 410, 121, 20, ""},
    {"head", "QCheckBox", "Head-Head", 520, 361, 100, 20, ""},
    {"equal_margins", "QCheckBox", "Equal Margins", 694, 256, 114, 20, ""},
    {"fold_h", "QLineEdit", "0", 329, 210, 33, 22, ""},
    {"fold_v", "QLineEdit", "0", 392, 210, 33, 22, ""},
    {"Label34", "QLabel", "Folds H", 274, 210, 54, 20, ""},
    {"Label35", "QLabel", "V", 374, 210, 17, 20, ""},
    {"duplex", "QCheckBox", "Duplex", 335, 385, 68, 20, "ticked"},
    {"fill_blanks", "QCheckBox", "Fill Blanks", 695, 435, 100, 20, "hidden"},
    {"job_desc", "QLineEdit", "", 489, 285, 315, 22, ""},
    {"Label38", "QLabel", "Job", 443, 285, 37, 20, ""},
    {"Label39", "QLabel", "[filename], [page], [pageof], [date] for substitution", 524, 306,
     242, 20, ""},
    {"opa", "QCheckBox", "OPA", 65, 393, 56, 20, ""},
    {"s_margin", "measure", "3.00", 148, 442, 40, 22, ""},
    {"t_margin", "measure", "12.50", 149, 467, 40, 22, ""},
    {"opalabel1", "QLabel", "Side Margin", 62, 442, 78, 20, ""},
    {"opalabel2", "QLabel", "Top Margin", 62, 467, 78, 20, ""},
    {"w_margin", "measure", "2.00", 149, 492, 40, 22, ""},
    {"opalabel3", "QLabel", "White Margin", 60, 492, 80, 20, ""},
    {"job_desc_size", "QLineEdit", "10", 807, 285, 40, 22, ""},
    {"sheet_centre", "QCheckBox", "Sheet Centre Mark", 263, 277, 154, 20, "hidden"},
    {"flip_back", "QCheckBox", "Flip Back Side", 335, 361, 113, 20, ""},
    {"lmark", "QCheckBox", "L Marks", 133, 393, 76, 20, ""},
    {"opa_dia", "measure", "4.00", 149, 416, 40, 22, ""},
    {"opalabel4", "QLabel", "OPA Dia", 63, 416, 78, 20, ""},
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

QRect in_window(ups* w, QWidget* c) { return QRect(c->mapTo(w, QPoint(0, 0)), c->size()); }

class UpsLayoutTest : public UpsWindowTest {};

TEST_F(UpsLayoutTest, EveryControlHasItsKindCaptionPlaceAndState) {
  ups* w = open();
  EXPECT_EQ(w->windowTitle(), "MULTIPLE COPIES");
  EXPECT_EQ(w->minimumSize(), QSize(900, 600));
  EXPECT_EQ(w->maximumSize(), QSize(900, 600));
  EXPECT_FALSE(w->windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(w->windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_TRUE(w->windowFlags() & Qt::WindowCloseButtonHint);

  QWidget* page = w->TabPanel1->widget(0);
  ASSERT_EQ(w->TabPanel1->count(), 1);
  EXPECT_EQ(w->TabPanel1->tabText(0), "MULTIPLE COPIES");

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
    const bool on_window = c == w->help_button || c == w->TabPanel1;
    EXPECT_EQ(c->parentWidget(), on_window ? static_cast<QWidget*>(w) : page);
  }

  // The progress bar inside the action button is hidden at 0.
  EXPECT_FALSE(w->action_button->isProgressVisible());
  EXPECT_EQ(w->action_button->progressValue(), 0);
  EXPECT_EQ(w->action_button->progressMaximum(), 100);
  EXPECT_EQ(w->action_button->progressGeometry().translated(in_window(w, w->action_button).topLeft()),
            QRect(263, 504, 374, 20));
  EXPECT_EQ(w->action_button->captionColor(), QColor(Qt::black));
  // Only the twelve colour rows, whatever the design listed.
  EXPECT_EQ(w->cut_color_picker->count(), 12);
}

TEST_F(UpsLayoutTest, TextSizesColoursAndAlignment) {
  ups* w = open();
  for (auto [label, size] : {std::pair{w->Label11, 11}, {w->Label12, 10}, {w->Label21, 10},
                             {w->Label39, 10}})
    EXPECT_EQ(label->font().pixelSize(), size) << label->objectName().toStdString();
  EXPECT_EQ(w->Label38->palette().color(QPalette::WindowText), QColor(0, 138, 57));

  for (QLineEdit* left : {w->pdf_file, w->job_desc, w->cut_mark_color})
    EXPECT_TRUE(left->alignment() & Qt::AlignLeft) << left->objectName().toStdString();
  for (QLineEdit* right : std::initializer_list<QLineEdit*>{w->sh_wd, w->bleed_offset, w->rows,
                                                            w->columns, w->fold_h,
                                                            w->job_desc_size, w->opa_dia})
    EXPECT_TRUE(right->alignment() & Qt::AlignRight) << right->objectName().toStdString();

  // "&&" shows one ampersand: the check box's mnemonic escape.
  EXPECT_EQ(w->turn->text(), "Work && Turn");
  EXPECT_TRUE(w->pdf_file->isReadOnly());
  for (QWidget* no_focus : std::initializer_list<QWidget*>{w->action_button, w->BevelButton1,
                                                           w->Canvas1})
    EXPECT_EQ(no_focus->focusPolicy(), Qt::NoFocus) << no_focus->objectName().toStdString();
}

TEST_F(UpsLayoutTest, ReturnInAFieldPressesNoButton) {
  ups* w = open();
  w->show();
  ModalScript<QDialog> help_or_other;  // closes any window that would appear
  int clicks = 0;
  for (QPushButton* b : w->findChildren<QPushButton*>()) {
    EXPECT_FALSE(b->isDefault() || b->autoDefault()) << b->objectName().toStdString();
    QObject::connect(b, &QPushButton::clicked, [&clicks] { ++clicks; });
  }
  for (QLineEdit* field : std::initializer_list<QLineEdit*>{w->sh_wd, w->rows, w->job_desc}) {
    field->setFocus();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(field, &enter);
  }
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(help_or_other.shown, 0);
  EXPECT_TRUE(dialogs.open_files_calls.empty());
}

TEST_F(UpsLayoutTest, UnitLabelsFormOneSetInThePreferredUnit) {
  Module1::pref_unit = "pt";
  ups* w = open();
  w->show();
  struct Member {
    int index, left, top;
    bool shown;
  };
  const Member members[] = {{0, 231, 147, true},  {1, 231, 178, true},  {2, 230, 211, true},
                            {3, 230, 245, true},  {4, 633, 179, true},  {5, 633, 210, true},
                            {6, 633, 147, false}, {7, 194, 443, true},  {8, 194, 467, true},
                            {9, 194, 492, true},  {10, 195, 417, true}, {11, 687, 260, false}};
  for (const Member& m : members) {
    SCOPED_TRACE(m.index);
    QLabel* label = w->unit_label(m.index);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->objectName(), "unit_label");
    EXPECT_EQ(label->text(), "pt");
    EXPECT_EQ(in_window(w, label), QRect(m.left, m.top, 31, 20));
    EXPECT_EQ(!label->isHidden(), m.shown);
  }
  EXPECT_EQ(w->unit_label(12), nullptr);
  EXPECT_EQ(w->unit_label(-1), nullptr);
  EXPECT_EQ(w->findChildren<QLabel*>("unit_label").size(), 12);
}

TEST_F(UpsLayoutTest, KeyboardFocusFollowsTheDesignOrder) {
  ups* w = open();
  const QStringList expected = {
      "TabPanel1",    "sh_wd",         "sh_ht",        "prt_wd",       "prt_ht",
      "bleed",        "fold_h",        "fold_v",       "bleed_length", "bleed_offset",
      "rows",         "columns",       "xg",           "yg",           "left_margin",
      "bottom_margin", "centre_page",  "cut_marks",    "auto_rotate",  "inner",
      "set_names",    "cut_color_picker", "turn",      "tumble",       "head",
      "equal_margins", "duplex",       "fill_blanks",  "job_desc",     "opa",
      "s_margin",     "t_margin",      "w_margin",     "job_desc_size", "sheet_centre",
      "flip_back",    "lmark",         "opa_dia",      "help_button"};
  QStringList seen;
  QWidget* at = w->TabPanel1;
  do {
    if (expected.contains(at->objectName()) && !seen.contains(at->objectName()))
      seen << at->objectName();
    at = at->nextInFocusChain();
  } while (at != w->TabPanel1);
  EXPECT_EQ(seen, expected);
}

}  // namespace
