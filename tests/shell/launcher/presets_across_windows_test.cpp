// A sheet preset made in the defaults window reaches the multiple-up and the
// single-copy window: at once through the shared lists, and after the next
// start through the defaults file.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "common/measure.h"
#include "defaults/defaults.h"
#include "dialogs/color_picker.h"
#include "launcher_fixture.h"
#include "multiple_up/ups.h"
#include "single_copy/single_copy.h"
#include "support/controls.h"
#include "support/modal.h"

namespace {

using PresetsAcrossWindows = LauncherTest;

struct UpsSheet {
  QString set, sh_wd, sh_ht, prt_wd, prt_ht, bleed, bleed_length, bleed_offset, colour;
  bool operator==(const UpsSheet&) const = default;
};

void PrintTo(const UpsSheet& s, std::ostream* os) {
  *os << QStringList{s.set,   s.sh_wd,        s.sh_ht,        s.prt_wd, s.prt_ht,
                     s.bleed, s.bleed_length, s.bleed_offset, s.colour}
             .join(" | ")
             .toStdString();
}

// The sheet fields of a window of the given kind as it opens.
template <class Window>
UpsSheet sheetOf() {
  Window* u = Window::get();
  auto text = [u](const char* name) { return control<QLineEdit>(u, name)->text(); };
  UpsSheet s{control<QComboBox>(u, "set_names")->currentText(),
             text("sh_wd"),
             text("sh_ht"),
             text("prt_wd"),
             text("prt_ht"),
             text("bleed"),
             text("bleed_length"),
             text("bleed_offset"),
             control<QComboBox>(u, "cut_color_picker")->currentText()};
  delete u;
  return s;
}

UpsSheet upsSheet() { return sheetOf<ups>(); }

TEST_F(PresetsAcrossWindows,
       PresetSavedInTheDefaultsWindowLoadsInTheMultipleUpAndSingleCopyWindows) {
  main_menu& w = start();
  Module1::pref_unit = "mm";
  testing_modal::whenModal([](QWidget* modal) {
    auto* d = qobject_cast<defaults*>(modal);
    ASSERT_NE(d, nullptr);
    // A poster preset typed in inches, then A4 from the standard sizes.
    control<QComboBox>(d, "unit")->setCurrentIndex(1);
    control<QLineEdit>(d, "set_name")->setText("Poster");
    control<QLineEdit>(d, "sh_wd")->setText("20");
    control<QLineEdit>(d, "sh_ht")->setText("30");
    control<QLineEdit>(d, "prt_wd")->setText("19.5");
    control<QLineEdit>(d, "prt_ht")->setText("29.5");
    control<QLineEdit>(d, "bleed")->setText("0.5");
    control<color_picker>(d, "cut_color_picker")->set_color("Red");
    control<QPushButton>(d, "add_button")->click();
    control<QComboBox>(d, "unit")->setCurrentIndex(0);
    control<QComboBox>(d, "standard_sizes")->setCurrentIndex(2);  // "A4", asked and answered
    control<QPushButton>(d, "save_button")->click();
    d->close();
  });
  dialogs.answers = {true};
  member<QPushButton>(&w, "menu", 101)->click();
  ASSERT_EQ(Module1::default_group_name, (QStringList{"Poster", "A4"}));
  EXPECT_EQ(Module1::pref_unit, "mm");

  const UpsSheet poster{"Poster", "508.00", "762.00", "495.30", "749.30",
                        "12.70",  "1.02",   "1.02",   "Red"};
  EXPECT_EQ(upsSheet(), poster);
  EXPECT_EQ(sheetOf<single_copy>(), poster);

  // The next start reads the file: the same presets, in the same order.
  Module1::default_group_name.clear();
  Module1::default_group_val.clear();
  Module1::scan_defaults();
  EXPECT_EQ(Module1::default_group_name, (QStringList{"Poster", "A4"}));
  EXPECT_EQ(upsSheet(), poster);
  EXPECT_EQ(sheetOf<single_copy>(), poster);
  ups* u = ups::get();
  control<QComboBox>(u, "set_names")->setCurrentIndex(2);
  EXPECT_EQ(control<QLineEdit>(u, "sh_wd")->text(), "210.00");
  EXPECT_EQ(control<QLineEdit>(u, "sh_ht")->text(), "297.00");
  EXPECT_EQ(control<QLineEdit>(u, "bleed_offset")->text(), "1.00");
  delete u;
  EXPECT_TRUE(dialogs.messages.isEmpty());
}

// A preset named in another code (Latin-1, from another system's defaults
// file) shows readable in the imposition windows' sheet-size popups and
// loads there; the start-up says nothing of it and changes no byte.
TEST_F(PresetsAcrossWindows, APresetNamedInAnotherCodeShowsReadableAndLoads) {
  const QString name = QString::fromUtf8("B\xC3\xB6gen A");
  QByteArray record;
  for (const char* line : {"type:sheet", "pref_unit:mm", "sh_wd:500", "sh_ht:700", "prt_wd:480",
                           "prt_ht:680", "bleed:3", "bleed_length:5", "bleed_offset:2",
                           "cut_mark_color:Red"})
    record += QByteArray(record.isEmpty() ? "" : "\r") + "B\xF6gen A:" + line;
  const QByteArray file = "default_font~DejaVu Sans,Normal,10\n" + record + "\n";
  ASSERT_TRUE(QDir().mkpath(dir.dataFolder()));
  ASSERT_TRUE(writeAll(data("defaults.txt"), file));
  start();
  EXPECT_EQ(Module1::default_group_name, QStringList{name});
  const UpsSheet sheet{name, "500.00", "700.00", "480.00", "680.00", "3.00", "5.00", "2.00", "Red"};
  EXPECT_EQ(upsSheet(), sheet);
  EXPECT_EQ(sheetOf<single_copy>(), sheet);
  EXPECT_TRUE(dialogs.messages.isEmpty());
  EXPECT_EQ(readAll(data("defaults.txt")), file);
}

}  // namespace

namespace {

// The launcher's shutdown closes the defaults window through its question:
// "No" keeps the window and the launcher open with the edits in place.
TEST_F(PresetsAcrossWindows, ShutdownAsksBeforeUnsavedDefaultsAreLeft) {
  main_menu& w = start();
  defaults* d = defaults::get();
  Module1::openwindows.append("defaults");
  d->show();
  control<QLineEdit>(d, "set_name")->setText("Unsaved");
  control<QPushButton>(d, "add_button")->click();
  const QString logout = "There are Open Windows. Do you wish to close them and logout?";
  const QString quit = "Quit without saving changes ?";

  dialogs.answers = {true, false};
  EXPECT_FALSE(w.close());
  EXPECT_TRUE(d->isVisible());
  EXPECT_EQ(Module1::openwindows, QStringList{"defaults"});
  EXPECT_EQ(dialogs.questions, (QStringList{logout, quit}));

  dialogs.answers = {true, true};
  dialogs.questions.clear();
  w.close_app();
  EXPECT_EQ(dialogs.questions, (QStringList{logout, quit}));
  EXPECT_TRUE(Module1::openwindows.isEmpty());
  EXPECT_EQ(Module1::default_group_name, QStringList{"Unsaved"});
}

}  // namespace
