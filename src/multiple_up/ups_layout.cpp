// The fixed design of the multiple-up window: every control with its caption,
// initial state, place and size (in the window's coordinates, also for the
// controls on the tab panel's page), in creation order, and the keyboard
// focus order.
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "common/measure.h"
#include "dialogs/color_picker.h"
#include "multiple_up/ups.h"
#include "platform/ui/drop_button.h"
#include "window_kit/fixed_page.h"
#include "window_kit/logo.h"
#include "window_kit/sheet_sizes.h"

namespace multiple_up {
namespace {

using ui::in;
using ui::in_set;
using ui::kDisabled;
using ui::kHidden;
using ui::kLeftText;
using ui::kNoFocus;
using ui::kOverPanel;
using ui::kReadOnly;
using ui::kTicked;
using F = UpsForm;
constexpr int kHint = 10;  // the point size of the small hints
// A caption stands right against the field it names, as in every module
// window.
constexpr unsigned kCaption = ui::kRightText;

// The window's controls in creation order. Each entry names a control, binds it to its UpsForm
// member, and gives its caption or initial text, then x, y, width and height in window
// coordinates, then flags and a point size where it differs. All twelve "unit_label" entries fill
// one slot each (0 to 11) of the unit_label set.
const ui::Placed<F> kDesign[] = {
    {"help_button", in<&F::help_button>, "HELP", 785, 19, 50, 20, kOverPanel},
    {"action_button", in<&F::action_button>, "Impose Pages", 252, 452, 396, 78},
    {"pdf_file", in<&F::pdf_file>, "", 349, 420, 299, 22, kLeftText | kReadOnly | kDisabled},
    {"Label1", in<&F::Label1>, "PDF Filename", 237, 420, 100, 20, kCaption},
    {"Label11", in<&F::Label11>,
     "Drop pdf files into the above button or Click the button to select pdf files", 252, 533, 396,
     20, 0, 11},
    {"Label12", in<&F::Label12>, "Leave blank to centre", 572, 233, 157, 20, 0, kHint},
    {"Label13", in<&F::Label13>, "Bottom", 736, 210, 52, 20},
    {"bottom_margin", in<&F::bottom_margin>, "", 668, 210, 60, 22},
    {"unit_label", in_set<&F::unit_label, 5>, "mm", 633, 210, 31, 20},
    {"left_margin", in<&F::left_margin>, "", 569, 210, 60, 22},
    {"Label15", in<&F::Label15>, "Margin Left", 478, 210, 81, 20, kCaption},
    {"Label16", in<&F::Label16>, "Y", 735, 179, 31, 21},
    {"yg", in<&F::yg>, "", 668, 179, 60, 22},
    {"unit_label", in_set<&F::unit_label, 4>, "mm", 633, 179, 31, 20},
    {"xg", in<&F::xg>, "", 569, 179, 60, 22},
    {"Label18", in<&F::Label18>, "Gutter X", 457, 179, 100, 20, kCaption},
    {"centre_page", in<&F::centre_page>, "Center Individual page", 485, 256, 169, 20},
    {"columns", in<&F::columns>, "", 670, 114, 60, 22},
    {"Label19", in<&F::Label19>, "Cols", 636, 114, 31, 20, kCaption},
    {"rows", in<&F::rows>, "", 568, 114, 60, 22},
    {"Label20", in<&F::Label20>, "Rows", 489, 114, 68, 20, kCaption},
    {"Label21", in<&F::Label21>, "Leave blank to maximize", 569, 94, 157, 20, 0, kHint},
    {"cut_mark_color", in<&F::cut_mark_color>, "0 0 0 1", 337, 307, 60, 22, kLeftText | kHidden},
    {"Label23", in<&F::Label23>, "Cut Mark Color", 52, 275, 102, 20, kCaption},
    {"Label24", in<&F::Label24>, "offset", 340, 245, 43, 20},
    {"bleed_offset", in<&F::bleed_offset>, "1.00", 263, 244, 65, 22},
    {"unit_label", in_set<&F::unit_label, 3>, "mm", 230, 245, 31, 20},
    {"bleed_length", in<&F::bleed_length>, "1.00", 164, 244, 65, 22},
    {"Label26", in<&F::Label26>, "Cut Mark", 73, 247, 81, 20, kCaption},
    {"unit_label", in_set<&F::unit_label, 2>, "mm", 230, 211, 31, 20},
    {"bleed", in<&F::bleed>, "0.00", 164, 210, 65, 22},
    {"Label28", in<&F::Label28>, "Bleed", 52, 212, 100, 20, kCaption},
    {"unit_label", in_set<&F::unit_label, 1>, "mm", 231, 178, 31, 20},
    {"prt_ht", in<&F::prt_ht>, "450.00", 263, 178, 65, 22},
    {"prt_wd", in<&F::prt_wd>, "315.00", 164, 178, 65, 22},
    {"Label30", in<&F::Label30>, "Print Size", 86, 181, 68, 20, kCaption},
    {"unit_label", in_set<&F::unit_label, 0>, "mm", 231, 147, 31, 20},
    {"sh_ht", in<&F::sh_ht>, "475.00", 265, 147, 65, 22},
    {"sh_wd", in<&F::sh_wd>, "320.00", 164, 147, 65, 22},
    {"Label32", in<&F::Label32>, "Sheet Size", 86, 147, 68, 20, kCaption},
    {"cut_marks", in<&F::cut_marks>, "Cut Marks", 520, 385, 89, 20, kTicked},
    {"auto_rotate", in<&F::auto_rotate>, "Auto Rotate", 412, 385, 100, 20, kTicked},
    {"inner", in<&F::inner>, "Inner", 616, 385, 64, 20},
    {"set_names", in<&F::set_names>, "", 161, 114, 164, 20},
    {"Label33", in<&F::Label33>, "Sheet Size", 63, 115, 88, 20, kCaption},
    {"Canvas1", in<&F::Canvas1>, "", 785, 60, 50, 50},
    // The popup fills its twelve rows and selects "Black" as it is created.
    {"cut_color_picker", in<&F::cut_color_picker>, "", 164, 275, 97, 20},
    {"BevelButton1", in<&F::BevelButton1>, "Switch", 340, 147, 57, 22, kNoFocus},
    {"turn", in<&F::turn>, "Work && Turn", 695, 385, 106, 20},
    {"tumble", in<&F::tumble>, "Work && Tumble", 695, 410, 121, 20},
    {"head", in<&F::head>, "Head-Head", 520, 361, 100, 20},
    {"equal_margins", in<&F::equal_margins>, "Equal Margins", 694, 256, 114, 20},
    {"fold_h", in<&F::fold_h>, "0", 329, 210, 33, 22},
    {"fold_v", in<&F::fold_v>, "0", 392, 210, 33, 22},
    {"Label34", in<&F::Label34>, "Folds H", 274, 210, 54, 20, kCaption},
    {"Label35", in<&F::Label35>, "V", 374, 210, 17, 20, kCaption},
    {"duplex", in<&F::duplex>, "Duplex", 335, 385, 68, 20, kTicked},
    {"fill_blanks", in<&F::fill_blanks>, "Fill Blanks", 695, 435, 100, 20, kHidden},
    {"job_desc", in<&F::job_desc>, "", 489, 285, 315, 22, kLeftText},
    {"Label38", in<&F::Label38>, "Job", 443, 285, 37, 20, kCaption},
    {"Label39", in<&F::Label39>, "[filename], [page], [pageof], [date] for substitution", 524, 306,
     242, 20, 0, kHint},
    {"opa", in<&F::opa>, "OPA", 65, 393, 56, 20},
    {"s_margin", in<&F::s_margin>, "3", 148, 442, 40, 22},
    {"t_margin", in<&F::t_margin>, "13.5", 149, 467, 40, 22},
    {"opalabel1", in<&F::opalabel1>, "Side Margin", 62, 442, 78, 20, kCaption},
    {"opalabel2", in<&F::opalabel2>, "Top Margin", 62, 467, 78, 20, kCaption},
    {"unit_label", in_set<&F::unit_label, 7>, "mm", 194, 443, 31, 20},
    {"unit_label", in_set<&F::unit_label, 8>, "mm", 194, 467, 31, 20},
    {"w_margin", in<&F::w_margin>, "2", 149, 492, 40, 22},
    {"opalabel3", in<&F::opalabel3>, "White Margin", 60, 492, 80, 20, kCaption},
    {"unit_label", in_set<&F::unit_label, 9>, "mm", 194, 492, 31, 20},
    {"job_desc_size", in<&F::job_desc_size>, "10", 807, 285, 40, 22},
    {"sheet_centre", in<&F::sheet_centre>, "Sheet Centre Mark", 263, 277, 154, 20},
    {"unit_label", in_set<&F::unit_label, 6>, "mm", 633, 147, 31, 20, kHidden},
    {"flip_back", in<&F::flip_back>, "Flip Back Side", 335, 361, 113, 20},
    {"lmark", in<&F::lmark>, "L Marks", 133, 393, 76, 20},
    {"opa_dia", in<&F::opa_dia>, "4", 149, 416, 40, 22},
    {"opalabel4", in<&F::opalabel4>, "OPA Dia", 63, 416, 78, 20, kCaption},
    {"unit_label", in_set<&F::unit_label, 10>, "mm", 195, 417, 31, 20},
    {"unit_label", in_set<&F::unit_label, 11>, "mm", 687, 260, 31, 20, kHidden},
};

// The colour of the "Job" caption, the one caption that opens the description editor when clicked.
const QColor kJobLabelGreen(0, 138, 57);

}  // namespace

// The tab panel's object name, its tab title, and its place and size in the window; the controls
// of kDesign at 50 to 850 across and 29 to 554 down lie on it.
const ui::Panel kUpsPanel{"TabPanel1", "MULTIPLE COPIES", 50, 29, 800, 525};

// Hands out the static table as a span, which stays valid for the whole run.
std::span<const ui::Placed<UpsForm>> ups_design() { return kDesign; }

}  // namespace multiple_up

// Builds the window from the design table first: the lines after build use the member pointers
// that the build fills in.
void ups::CreateControls() {
  layout_ = new window_kit::FixedPage(this, multiple_up::kUpsPanel);
  TabPanel1 = layout_->panel();
  // The cast selects the UpsForm base, whose members the table's binders set, one per entry.
  layout_->build(static_cast<multiple_up::UpsForm&>(*this), multiple_up::ups_design());

  // No button of the window answers Return: a Return typed in a field would
  // otherwise press the first button of the dialog, "HELP".
  help_button->setAutoDefault(false);
  BevelButton1->setAutoDefault(false);
  // The bar lies at 263, 504 in the window: 11, 52 inside the button.
  window_kit::set_up_action_button(action_button, QRect(11, 52, 374, 20));

  // A copy of the caption's own palette with only the text colour changed, so every other role
  // stays as inherited.
  QPalette green = Label38->palette();
  green.setColor(QPalette::WindowText, multiple_up::kJobLabelGreen);
  Label38->setPalette(green);
  // Lets the window see the caption's events, through which a click on it reaches
  // Label38_MouseDown and opens the job description editor.
  Label38->installEventFilter(this);
}

// Chains the focus order from the tab panel to the help button. Each setTabOrder call puts
// order[i] right after order[i - 1], which is why the loop starts at 1. Controls left out of the
// chain, such as the action button, the "Switch" button and the file name field, are not placed in
// it by this code.
void ups::set_focus_order() {
  // clang-format off
  const QList<QWidget*> order = {
      TabPanel1,     sh_wd,       sh_ht,    prt_wd,       prt_ht,        bleed,
      fold_h,        fold_v,      bleed_length, bleed_offset, rows,       columns,
      xg,            yg,          left_margin,  bottom_margin, centre_page, cut_marks,
      auto_rotate,   inner,       set_names,    cut_color_picker, turn,     tumble,
      head,          equal_margins, duplex,     fill_blanks,  job_desc,     opa,
      s_margin,      t_margin,    w_margin,     job_desc_size, sheet_centre, flip_back,
      lmark,         opa_dia,     help_button};
  // clang-format on
  for (qsizetype i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}
