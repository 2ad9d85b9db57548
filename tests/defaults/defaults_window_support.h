// Shared pieces of the defaults window tests: a fixture that opens the window
// headless with scripted dialogs in a temporary folder, record builders, a
// readable picture of the preset editor and the list boxes as a user sees
// them. Controls are reached by their names.
#pragma once

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

#include "common/defaults_file.h"
#include "common/measure.h"
#include "common/module1.h"
#include "defaults/defaults.h"
#include "dialogs/color_picker.h"
#include "platform/ui/control_set.h"
#include "platform/ui/scripted_dialogs.h"
#include "support/controls.h"
#include "support/print_qt.h"
#include "support/temp_dir.h"
#include "window_kit/logo.h"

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

inline std::string joined(QWidget* w, std::initializer_list<const char*> fields) {
  QStringList texts;
  for (const char* f : fields) texts << control<QLineEdit>(w, f)->text();
  return texts.join(" ").toStdString();
}

inline Editor editor(QWidget* w) {
  auto* colours = control<color_picker>(w, "cut_color_picker");
  return {
      control<QLineEdit>(w, "set_name")->text().toStdString(),
      control<QComboBox>(w, "unit")->currentText().toStdString(),
      joined(w, {"sh_wd", "sh_ht", "prt_wd", "prt_ht", "bleed", "bleed_length", "bleed_offset"}),
      colours->currentText().toStdString(),
      joined(w, {"pl_wd", "pl_ht", "pl_o", "pl_g"}),
      control<QWidget>(w, "sh_wd")->isEnabled() && colours->isEnabled()};
}

inline bool enabled(QWidget* w, const char* name) { return control<QWidget>(w, name)->isEnabled(); }

inline QTreeWidget* paper_list(QWidget* w) { return control<QTreeWidget>(w, "paper_names"); }

// The texts of a list box's rows.
inline QStringList rows(QTreeWidget* list) {
  QStringList texts;
  for (int i = 0; i < list->topLevelItemCount(); ++i) texts << list->topLevelItem(i)->text(0);
  return texts;
}

// The selected row of a list box, -1 when none.
inline int selected_row(QTreeWidget* list) {
  const QList<QTreeWidgetItem*> items = list->selectedItems();
  return items.isEmpty() ? -1 : list->indexOfTopLevelItem(items.first());
}

// The user clicks row of a list box; -1 clears the selection.
inline void select_row(QTreeWidget* list, int row) {
  if (row < 0)
    list->clearSelection();
  else
    list->setCurrentItem(list->topLevelItem(row), 0, QItemSelectionModel::ClearAndSelect);
}

// The captions of the unit-label set "unit_label", by member index.
inline QStringList unit_captions(QWidget* w) {
  const QList<QLabel*> labels = w->findChildren<QLabel*>("unit_label");
  QStringList captions(labels.size());
  for (QLabel* label : labels) {
    auto* member = dynamic_cast<ControlSetMember<QLabel>*>(label);
    if (member && member->index() >= 0 && member->index() < captions.size())
      captions[member->index()] = label->text();
  }
  return captions;
}

// The fourteen-line record of a sheet preset as the editor stores it.
inline QString sheet_record(const QString& name, const QString& unit, const QStringList& lengths,
                            const QString& colour = "Black") {
  defaults_file::RecordValues v;
  v.pref_unit = unit;
  QString* fields[] = {&v.sh_wd, &v.sh_ht,        &v.prt_wd,      &v.prt_ht,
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
    ASSERT_TRUE(
        writeAll(Module1::defaults_folder, defaults_file::compose(font, {{}, sheets, {}, plates})));
  }

  QByteArray defaultsFile() const { return readAll(Module1::defaults_folder); }

  TempDir dir;
  ui::ScriptedDialogs dialogs;
};

}  // namespace defaults_testing
