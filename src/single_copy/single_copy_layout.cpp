// The fixed design of the single-copy window: every control with its caption,
// initial state, place and size (in the window's coordinates, also for the
// controls on the tab panel's page), in creation order, and the keyboard
// focus order.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "common/measure.h"
#include "dialogs/color_picker.h"
#include "platform/ui/drop_button.h"
#include "single_copy/single_copy.h"
#include "window_kit/fixed_page.h"
#include "window_kit/logo.h"
#include "window_kit/sheet_sizes.h"

namespace single {
namespace {

using ui::in;
using ui::in_set;
using ui::kCentredText;
using ui::kDisabled;
using ui::kHidden;
using ui::kLeftText;
using ui::kNoFocus;
using ui::kOverPanel;
using ui::kReadOnly;
using ui::kRightText;
using ui::kTicked;
using F = SingleForm;
constexpr int kHint = 10;  // the point size of the small hints
// Captions stand right against the field they name; the units of the sizes,
// bleed, cut marks, gutters and margins stand centred between two fields,
// those of the mark lengths follow theirs.
constexpr unsigned kCaption = kRightText;
constexpr unsigned kBetween = kCentredText;

const ui::Placed<F> kDesign[] = {
    // Frame, logo, help and copyright.
    {"help_button", in<&F::help_button>, "HELP", 785, 19, 50, 20, kOverPanel},
    {"copyright_label", in<&F::copyright_label>, "", 705, 560, 141, 20, kOverPanel | kRightText},
    {"Canvas1", in<&F::Canvas1>, "", 781, 54, 50, 50},

    // Sheet and print size.
    {"Label35", in<&F::Label35>, "Sheet Size", 55, 107, 92, 20, kCaption},
    {"set_names", in<&F::set_names>, "", 157, 106, 164, 20},
    {"Label34", in<&F::Label34>, "Sheet Size", 60, 139, 90, 20, kCaption},
    {"sh_wd", in<&F::sh_wd>, "320.00", 160, 139, 65, 22},
    {"unit_label", in_set<&F::unit_label, 0>, "mm", 227, 140, 31, 20, kBetween},
    {"sh_ht", in<&F::sh_ht>, "475.00", 261, 139, 65, 22},
    {"BevelButton1", in<&F::BevelButton1>, "Switch", 336, 139, 57, 22, kNoFocus},
    {"Label32", in<&F::Label32>, "Print Size", 60, 171, 90, 20, kCaption},
    {"prt_wd", in<&F::prt_wd>, "315.00", 160, 170, 65, 22},
    {"unit_label", in_set<&F::unit_label, 1>, "mm", 227, 171, 31, 20, kBetween},
    {"prt_ht", in<&F::prt_ht>, "450.00", 261, 170, 65, 22},

    // Bleed, folds and cut marks.
    {"Label30", in<&F::Label30>, "Bleed", 60, 203, 90, 20, kCaption},
    {"bleed", in<&F::bleed>, "0.00", 160, 202, 65, 22},
    {"unit_label", in_set<&F::unit_label, 2>, "mm", 227, 203, 31, 20, kBetween},
    {"Label37", in<&F::Label37>, "Folds H", 262, 203, 58, 20, kCaption},
    {"fold_h", in<&F::fold_h>, "0", 325, 202, 33, 22},
    {"Label38", in<&F::Label38>, "V", 362, 203, 20, 20, kCaption},
    {"fold_v", in<&F::fold_v>, "0", 388, 202, 33, 22},
    {"Label28", in<&F::Label28>, "Cut Mark", 60, 237, 90, 20, kCaption},
    {"bleed_length", in<&F::bleed_length>, "1.00", 160, 236, 65, 22},
    {"unit_label", in_set<&F::unit_label, 3>, "mm", 227, 237, 31, 20, kBetween},
    {"bleed_offset", in<&F::bleed_offset>, "1.00", 261, 236, 65, 22},
    {"Label24", in<&F::Label24>, "offset", 332, 237, 43, 20},
    {"Label23", in<&F::Label23>, "Cut Mark Color", 40, 268, 110, 20, kCaption},
    // The popup fills its twelve rows and selects "Black" as it is created.
    {"cut_color_picker", in<&F::cut_color_picker>, "", 160, 268, 97, 20},
    {"cut_mark_color", in<&F::cut_mark_color>, "0 0 0 1", 337, 300, 60, 22, kLeftText | kHidden},
    {"sheet_centre", in<&F::sheet_centre>, "Sheet Centre Mark", 264, 268, 154, 20},

    // Grid and gutters.
    {"Label20", in<&F::Label20>, "Rows", 485, 107, 72, 20, kCaption},
    {"rows", in<&F::rows>, "", 565, 106, 60, 22},
    {"Label19", in<&F::Label19>, "Cols", 629, 107, 31, 20, kCaption},
    {"columns", in<&F::columns>, "", 664, 106, 60, 22},
    {"Label21", in<&F::Label21>, "Leave blank to maximize", 565, 130, 159, 20, kCentredText, kHint},
    {"Label18", in<&F::Label18>, "Gutter X", 457, 172, 100, 20, kCaption},
    {"xg", in<&F::xg>, "0", 565, 171, 60, 22},
    {"unit_label", in_set<&F::unit_label, 4>, "mm", 629, 172, 31, 20, kBetween},
    {"yg", in<&F::yg>, "0", 664, 171, 60, 22},
    {"Label16", in<&F::Label16>, "Y", 731, 172, 31, 20},

    // Margins and centring.
    {"Label15", in<&F::Label15>, "Margin Left", 465, 203, 92, 20, kCaption},
    {"left_margin", in<&F::left_margin>, "", 565, 202, 60, 22},
    {"unit_label", in_set<&F::unit_label, 5>, "mm", 629, 203, 31, 20, kBetween},
    {"bottom_margin", in<&F::bottom_margin>, "", 664, 202, 60, 22},
    {"Label13", in<&F::Label13>, "Bottom", 731, 203, 52, 20},
    {"Label12", in<&F::Label12>, "Leave blank to centre", 565, 226, 159, 20, kCentredText, kHint},
    {"centre_page", in<&F::centre_page>, "Center Individual page", 481, 250, 180, 20},
    {"equal_margins", in<&F::equal_margins>, "Equal Margins", 690, 250, 120, 20},

    // Job description.
    {"Label40", in<&F::Label40>, "Job", 439, 282, 40, 20, kCaption},
    {"job_desc", in<&F::job_desc>, "", 485, 281, 312, 22, kLeftText},
    {"job_desc_size", in<&F::job_desc_size>, "10", 801, 281, 40, 22},
    {"Label42", in<&F::Label42>, "[filename], [page], [pageof], [date] for substitution", 485, 304,
     242, 20, kCentredText, kHint},
    {"job_location", in<&F::job_location>, "Right Bottom\nBottom Right", 733, 306, 108, 20},

    // Sheet sides, page order, rotation and cut marks.
    {"duplex", in<&F::duplex>, "Duplex", 331, 353, 80, 20, kTicked},
    {"cut_stack", in<&F::cut_stack>, "Cut && Stack", 425, 353, 110, 20, kTicked},
    {"flip_back", in<&F::flip_back>, "Flip Back", 331, 377, 90, 20},
    {"auto_rotate", in<&F::auto_rotate>, "Auto Rotate", 425, 377, 105, 20, kTicked},
    {"cut_marks", in<&F::cut_marks>, "Cut Marks", 535, 377, 95, 20, kTicked},
    {"inner", in<&F::inner>, "Inner", 635, 377, 64, 20},

    // OPA and L marks.
    {"opa", in<&F::opa>, "OPA", 61, 385, 60, 20},
    {"lmark", in<&F::lmark>, "L Marks", 129, 385, 80, 20},
    {"opalabel4", in<&F::opalabel4>, "OPA Dia", 52, 409, 88, 20, kCaption},
    {"opa_dia", in<&F::opa_dia>, "4", 145, 408, 40, 22},
    {"unit_label", in_set<&F::unit_label, 9>, "mm", 190, 409, 31, 20},
    {"opalabel1", in<&F::opalabel1>, "Side Margin", 52, 434, 88, 20, kCaption},
    {"s_margin", in<&F::s_margin>, "3", 145, 433, 40, 22},
    {"unit_label", in_set<&F::unit_label, 6>, "mm", 190, 434, 31, 20},
    {"opalabel2", in<&F::opalabel2>, "Top Margin", 52, 459, 88, 20, kCaption},
    {"t_margin", in<&F::t_margin>, "13.5", 145, 458, 40, 22},
    {"unit_label", in_set<&F::unit_label, 7>, "mm", 190, 459, 31, 20},
    {"opalabel3", in<&F::opalabel3>, "White Margin", 52, 484, 88, 20, kCaption},
    {"w_margin", in<&F::w_margin>, "2", 145, 483, 40, 22},
    {"unit_label", in_set<&F::unit_label, 8>, "mm", 190, 484, 31, 20},
    // Members never shown.
    {"unit_label", in_set<&F::unit_label, 10>, "mm", 190, 509, 31, 20, kHidden},
    {"unit_label", in_set<&F::unit_label, 11>, "mm", 760, 203, 31, 20, kHidden},

    // Action area.
    {"Label1", in<&F::Label1>, "PDF Filename", 233, 413, 100, 20, kCaption},
    {"pdf_file", in<&F::pdf_file>, "", 345, 412, 299, 22, kLeftText | kReadOnly | kDisabled},
    {"action_button", in<&F::action_button>, "Impose Single Copy", 248, 444, 396, 78},
    {"Label11", in<&F::Label11>,
     "Drop pdf files into the above button or Click the button to select pdf files", 248, 525, 396,
     20, kCentredText, 11},
    {"Label36", in<&F::Label36>, "Manual Layout", 690, 412, 120, 20},
    {"layout", in<&F::layout>, "", 690, 436, 120, 22, kLeftText},
};

const QColor kJobLabelGreen(0, 138, 57);

}  // namespace

const ui::Panel kSinglePanel{"TabPanel1", "IMPOSE SINGLE COPY", 46, 23, 800, 525};

std::span<const ui::Placed<SingleForm>> single_design() { return kDesign; }

}  // namespace single

void single_copy::CreateControls() {
  layout_ = new window_kit::FixedPage(this, single::kSinglePanel);
  TabPanel1 = layout_->panel();
  layout_->build(static_cast<single::SingleForm&>(*this), single::single_design());

  // No button of the window answers Return: a Return typed in a field would
  // otherwise press the first button of the dialog, "HELP".
  help_button->setAutoDefault(false);
  BevelButton1->setAutoDefault(false);
  // The bar lies at 259, 497 in the window: 11, 53 inside the button.
  window_kit::set_up_action_button(action_button, QRect(11, 53, 374, 20));

  QPalette green = Label40->palette();
  green.setColor(QPalette::WindowText, single::kJobLabelGreen);
  Label40->setPalette(green);
  Label40->installEventFilter(this);
}

void single_copy::set_focus_order() {
  // clang-format off
  const QList<QWidget*> order = {
      sh_wd,     sh_ht,       prt_wd,        prt_ht,        bleed,         fold_h,
      fold_v,    bleed_length, bleed_offset, rows,          columns,       xg,
      yg,        left_margin, bottom_margin, set_names,     cut_color_picker, sheet_centre,
      centre_page, equal_margins, job_desc,  job_desc_size, job_location,  duplex,
      cut_stack, flip_back,   auto_rotate,   cut_marks,     inner,         opa,
      lmark,     opa_dia,     s_margin,      t_margin,      w_margin,      layout,
      help_button};
  // clang-format on
  for (qsizetype i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}
