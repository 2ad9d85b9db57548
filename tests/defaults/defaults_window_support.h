// Shared pieces of the defaults window tests: a fixture that opens the window
// headless with scripted dialogs in a temporary folder, record builders and
// a readable picture of the preset editor.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <ostream>
#include <string>

#include "common/defaults_file.h"
#include "common/measure.h"
#include "common/module1.h"
#include "defaults/defaults.h"
#include "dialogs/color_picker.h"
#include "platform/ui/scripted_dialogs.h"
#include "window_kit/logo.h"
#include "support/print_qt.h"
#include "support/temp_dir.h"

namespace defaults_testing {

// The preset editor in words: the name, the unit, the seven lengths, the
// colour, the plate fields, and "disabled" when the sheet part is.
struct Editor {
  std::string name, unit, lengths, colour, plate;
  bool sheet_enabled = true;
  bool operator==(const Editor&) const = default;
};

inline void PrintTo(const Editor& e, std::ostream* os) {
  *os << "name '" << e.name << "' unit " << e.unit << " lengths [" << e.lengths << "] colour "
      << e.colour << " plate [" << e.plate << "]" << (e.sheet_enabled ? "" : " disabled");
}

inline std::string joined(std::initializer_list<QLineEdit*> fields) {
  QStringList texts;
  for (QLineEdit* f : fields) texts << f->text();
  return texts.join(" ").toStdString();
}

inline Editor editor(defaults* w) {
  return {w->set_name->text().toStdString(),
          w->unit->currentText().toStdString(),
          joined({w->sh_wd, w->sh_ht, w->prt_wd, w->prt_ht, w->bleed, w->bleed_length,
                  w->bleed_offset}),
          w->cut_color_picker->currentText().toStdString(),
          joined({w->pl_wd, w->pl_ht, w->pl_o, w->pl_g}),
          w->sh_wd->isEnabled() && w->cut_color_picker->isEnabled()};
}

// The texts of a list box's rows.
inline QStringList rows(QTreeWidget* list) {
  QStringList texts;
  for (int i = 0; i < list->topLevelItemCount(); ++i) texts << list->topLevelItem(i)->text(0);
  return texts;
}

// The fourteen-line record of a sheet preset as the editor stores it.
inline QString sheet_record(const QString& name, const QString& unit, const QStringList& lengths,
                            const QString& colour = "Black") {
  defaults_file::RecordValues v;
  v.pref_unit = unit;
  QString* fields[] = {&v.sh_wd, &v.sh_ht, &v.prt_wd, &v.prt_ht,
                       &v.bleed, &v.bleed_length, &v.bleed_offset};
  for (int i = 0; i < 7 && i < lengths.size(); ++i) *fields[i] = lengths[i];
  v.cut_mark_color = colour;
  return defaults_file::make_record(name, v);
}

inline QString plate_record(const QString& name, const QString& unit, const QStringList& plate) {
  defaults_file::RecordValues v;
  v.plate = true;
  v.pref_unit = unit;
  QString* fields[] = {&v.pl_wd, &v.pl_ht, &v.pl_o, &v.pl_g};
  for (int i = 0; i < 4 && i < plate.size(); ++i) *fields[i] = plate[i];
  v.cut_mark_color = "Black";
  return defaults_file::make_record(name, v);
}

inline const QStringList kA4 = {"210.00", "297.00", "210.00", "297.00", "0.00", "1.00", "1.00"};

class DefaultsWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Module1::reset_state();
    Module1::pref_unit = "mm";
    Module1::unit_array = {"mm", "in", "cm", "pt"};
    Module1::fonts = {"DejaVu Sans", "Liberation Serif", "Nimbus Mono"};
    Module1::font_types = {"Normal", "Bold", "Italic", "BoldItalic"};
    Module1::default_font = "Liberation Serif";
    Module1::default_style = "Bold";
    Module1::default_size = 12;
    Module1::defaults_folder = dir.file("defaults.txt");
    logo::setSearchFolders({dir.file("no-logo")});
  }

  void TearDown() override {
    if (defaults* w = defaults::existing()) delete w;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Module1::reset_state();
    logo::setSearchFolders({});
  }

  // Opens the window as the launcher does.
  defaults* open() {
    if (!Module1::openwindows.contains("defaults")) Module1::openwindows.append("defaults");
    return defaults::get();
  }

  // Writes the defaults file: the font line and the records.
  void writeDefaults(const QStringList& sheets, const QStringList& plates = {},
                     const defaults_file::Font& font = {"Nimbus Mono", "Italic", 9}) {
    ASSERT_TRUE(writeAll(Module1::defaults_folder,
                         defaults_file::compose(font, {{}, sheets, {}, plates})));
  }

  QByteArray defaultsFile() const { return readAll(Module1::defaults_folder); }

  TempDir dir;
  ui::ScriptedDialogs dialogs;
};

}  // namespace defaults_testing
