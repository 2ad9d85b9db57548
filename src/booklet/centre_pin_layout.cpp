// The fixed design of the booklet window: every control with its caption,
// initial state, place and size (in the window's coordinates, also for the
// controls on the tab panel's page and in the binding-direction group), in
// creation order, and the keyboard focus order.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include "booklet/centre_pin.h"
#include "common/measure.h"
#include "dialogs/color_picker.h"
#include "platform/ui/drop_button.h"
#include "window_kit/fixed_page.h"
#include "window_kit/logo.h"

namespace booklet {
namespace {

using ui::in;
using ui::in_set;
using ui::kCentredText;
using ui::kDisabled;
using ui::kHidden;
using ui::kInGroup;
using ui::kLeftText;
using ui::kNoFocus;
using ui::kOverPanel;
using ui::kReadOnly;
using ui::kRightText;
using ui::kTicked;
using F = CentrePinForm;
constexpr int kHint = 10;  // the point size of the small hints
// Never shown: the colour value a popup keeps for the engine.
constexpr unsigned kKeptColour = kLeftText | kReadOnly | kHidden;

const ui::Placed<F> kDesign[] = {
    {"help_button", in<&F::help_button>, "HELP", 785, 19, 50, 20, kOverPanel},
    {"Canvas1", in<&F::Canvas1>, "", 786, 62, 50, 50},
    {"Label13", in<&F::Label13>, "SADDLE STITCH", 301, 68, 300, 26, kCentredText},
    // The binding direction, with the two boxes that go with it.
    {"Canvas2", in<&F::Canvas2>, "", 91, 110, 300, 96},
    {"hor", in_set<&F::hor, 0>, "Hor", 101, 116, 70, 20, kInGroup | kTicked},
    {"hor", in_set<&F::hor, 1>, "Ver", 181, 116, 70, 20, kInGroup},
    {"last_rotate", in<&F::last_rotate>, "Rotate Last Page", 101, 146, 200, 20, kInGroup},
    {"before_last", in<&F::before_last>, "Blanks before last page", 101, 174, 220, 20, kInGroup},
    // Sections.
    {"sec_pages", in<&F::sec_pages>, "", 471, 116, 50, 22},
    {"Label12", in<&F::Label12>, "Pages / section", 529, 117, 200, 20},
    {"Label25", in<&F::Label25>, "Custom Sections", 471, 149, 120, 20},
    {"custom_sec", in<&F::custom_sec>, "", 596, 148, 160, 22, kLeftText},
    {"Label27", in<&F::Label27>, "e.g. 8x16,1x8,1x16", 596, 171, 160, 16, kCentredText, kHint},
    // The odd sections.
    {"min_pages", in<&F::min_pages>, "", 471, 198, 50, 22, kDisabled},
    {"Label19", in<&F::Label19>, "Min. pages in the odd section", 529, 199, 250, 20},
    {"odd_sec_no", in<&F::odd_sec_no>, "1", 471, 228, 50, 22, kLeftText | kDisabled},
    {"Label23", in<&F::Label23>, "section before last", 529, 229, 250, 20},
    {"Label24", in<&F::Label24>, "Leave blank for middle section", 529, 250, 250, 16, 0, kHint},
    // The section marker, hidden until sections are set.
    {"sec_mark", in<&F::sec_mark>, "Section marker", 471, 280, 140, 20, kHidden},
    {"scut_color_picker", in<&F::scut_color_picker>, "", 616, 279, 97, 22, kHidden},
    {"Label17", in<&F::Label17>, "Width", 471, 309, 50, 20, kHidden},
    {"sm_width", in<&F::sm_width>, "1", 529, 308, 50, 22, kHidden},
    {"scut_color", in<&F::scut_color>, "0 0 0 1", 0, 0, 60, 22, kKeptColour},
    // Lengths.
    {"Label20", in<&F::Label20>, "Bleed", 91, 221, 100, 20},
    {"bleed", in<&F::bleed>, "0", 196, 220, 60, 22},
    {"centre_bleed", in<&F::centre_bleed>, "Centre", 301, 221, 90, 20},
    {"Label22", in<&F::Label22>, "Extra Space", 91, 251, 100, 20},
    {"extra", in<&F::extra>, "0", 196, 250, 60, 22},
    {"Label30", in<&F::Label30>, "Creep Value", 91, 281, 100, 20},
    {"thick", in<&F::thick>, "0", 196, 280, 50, 22},
    {"creep_scale", in<&F::creep_scale>, "Scale", 301, 281, 90, 20},
    // Cut marks and external cut marks with their colours.
    {"cut_marks", in<&F::cut_marks>, "Cut Marks", 91, 316, 160, 20},
    {"Label14", in<&F::Label14>, "Color", 256, 316, 40, 20},
    {"cut_color_picker", in<&F::cut_color_picker>, "", 301, 315, 97, 22},
    {"cut_color", in<&F::cut_color>, "0 0 0 1", 0, 0, 60, 22, kKeptColour},
    {"ecut_marks", in<&F::ecut_marks>, "External Cut Marks", 91, 344, 160, 20},
    {"Label15", in<&F::Label15>, "Color", 256, 344, 40, 20},
    {"ecut_color_picker", in<&F::ecut_color_picker>, "", 301, 343, 97, 22},
    {"ecut_color", in<&F::ecut_color>, "0 0 0 1", 0, 0, 60, 22, kKeptColour},
    // The slug line.
    {"Label26", in<&F::Label26>, "Description", 91, 377, 100, 20},
    {"desc", in<&F::desc>, "", 196, 376, 260, 22, kLeftText},
    {"Label28", in<&F::Label28>, "[filename] for name of file, [date] for date.", 466, 378, 330, 18,
     0, kHint},
    // The unit after each length field.
    {"unit_label", in_set<&F::unit_label, 0>, "mm", 261, 221, 31, 20},
    {"unit_label", in_set<&F::unit_label, 1>, "mm", 261, 251, 31, 20},
    {"unit_label", in_set<&F::unit_label, 2>, "mm", 251, 281, 31, 20},
    {"unit_label", in_set<&F::unit_label, 3>, "mm", 584, 309, 31, 20, kHidden},
    // The job.
    {"Label1", in<&F::Label1>, "PDF Filename", 236, 411, 100, 20},
    {"pdf_file", in<&F::pdf_file>, "", 349, 410, 298, 22, kLeftText | kReadOnly | kDisabled},
    {"action_button", in<&F::action_button>, "Impose Pages", 251, 438, 396, 78, kNoFocus},
    {"Label11", in<&F::Label11>,
     "Drop pdf files into the above button or Click the button to select pdf files", 251, 519, 396,
     18, kCentredText, 11},
    {"copyright_label", in<&F::copyright_label>, "", 450, 576, 400, 18, kOverPanel | kRightText},
};

}  // namespace

const ui::Panel kCentrePinPanel{"TabPanel1", "CENTRE PIN BOOK && SECTIONS", 50, 29, 800, 525};

std::span<const ui::Placed<CentrePinForm>> centre_pin_design() { return kDesign; }

}  // namespace booklet

void centre_pin::CreateControls() {
  page_ = new window_kit::FixedPage(this, booklet::kCentrePinPanel);
  TabPanel1 = page_->panel();
  page_->build(static_cast<booklet::CentrePinForm&>(*this), booklet::centre_pin_design());

  // No button of the window answers Return: a Return typed in a field would
  // otherwise press the first button of the dialog, "HELP".
  help_button->setAutoDefault(false);
  action_button->setAutoDefault(false);
  action_button->setProgressRange(100);
  action_button->setProgressValue(0);

  QFont mode_font = Label13->font();
  mode_font.setBold(true);
  mode_font.setPointSize(14);
  Label13->setFont(mode_font);
}

void centre_pin::set_focus_order() {
  // clang-format off
  const QList<QWidget*> order = {
      TabPanel1,     hor[0],          hor[1],   last_rotate, before_last, sec_pages,
      custom_sec,    min_pages,       odd_sec_no, sec_mark,  scut_color_picker, sm_width,
      bleed,         centre_bleed,    extra,    thick,       creep_scale, cut_marks,
      cut_color_picker, ecut_marks,   ecut_color_picker, desc, help_button};
  // clang-format on
  for (qsizetype i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}
