// Storing presets from the editor, the standard sizes, clearing the defaults
// and the defaults exchange file.
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <algorithm>

#include "common/defaults_file.h"
#include "common/measure.h"
#include "common/module1.h"
#include "common/text_functions.h"
#include "defaults/defaults.h"
#include "dialogs/color_picker.h"
#include "platform/ui/dialogs.h"
#include "window_kit/file_types.h"

namespace {

struct StandardSize {
  const char* name;
  const char* lengths[7];  // sh_wd, sh_ht, prt_wd, prt_ht, bleed, bleed_length, bleed_offset
};

// The rows of "Add Standard Sizes" after its caption row. A trailing "mm" is
// converted by the length fields into the window's unit; the offset "1.00"
// of 19x26 is one unit of the window's unit.
const StandardSize kStandardSizes[] = {
    {"A5", {"148.50mm", "210.00mm", "148.50mm", "210.00mm", "0.00", "1.00mm", "1.00mm"}},
    {"A4", {"210.00mm", "297.00mm", "210.00mm", "297.00mm", "0.00", "1.00mm", "1.00mm"}},
    {"A3", {"297.00mm", "420.00mm", "297.00mm", "420.00mm", "0.00", "1.00mm", "1.00mm"}},
    {"19x26", {"660.00mm", "480.00mm", "635.00mm", "455.00mm", "0.00", "1.00mm", "1.00"}},
};

// The first line of a refusal to store the preset `name`: added when no
// preset of its kind has that name yet (found is -1), else updated.
QString refusal(const QString& name, qsizetype found) {
  return "Unable to " + QString(found < 0 ? "add " : "update ") + name + "\r";
}

}  // namespace

// --- Add/Update Setting ---

bool defaults::preset_texts_fit() {
  const QString name = set_name->text();
  if (name.isEmpty()) {
    ui::dialogs().message("Please enter a name for the setting.");
    return false;
  }
  const bool fits = defaults_file::fits_record(name) &&
                    std::ranges::all_of(record_fields_, [](const QLineEdit* field) {
                      return defaults_file::fits_record(field->text());
                    });
  if (!fits) {
    // The defaults file divides its lines at ":" and line ends.
    ui::dialogs().message("Names and sizes may not contain \":\" or line breaks.");
    return false;
  }
  return true;
}

bool defaults::record_fits(const QString& name, const QString& record, bool plate,
                           qsizetype found) {
  const QString failure = refusal(name, found);
  // The record on its own (the font is the save's to judge): what it holds
  // must come back as it is.
  defaults_file::Presets alone;
  (plate ? alone.plate_names : alone.sheet_names) = {name};
  (plate ? alone.plate_records : alone.sheet_records) = {record};
  defaults_file::Fault fault =
      defaults_file::read_back_fault(defaults_file::compose({}, alone), {}, alone);
  if (!fault) {
    // The file with it must not grow past what the program reads.
    const defaults_file::Font font = defaults_file::module_font();
    defaults_file::Presets after = defaults_file::module_presets();
    QStringList& records = plate ? after.plate_records : after.sheet_records;
    if (found < 0)
      records.append(record);
    else
      records[found] = record;
    fault.size = defaults_file::compose(font, after).size();
    if (fault.size > kLargestDataFile) fault.kind = defaults_file::Fault::Kind::too_large;
  }
  if (!fault) return true;
  ui::dialogs().message(failure +
                        fault_text(fault, "With it the defaults file",
                                   "Delete presets you no longer need, then " +
                                       QString(found < 0 ? "add" : "update") + " it again."));
  return false;
}

void defaults::add_button_Action() {
  if (!preset_texts_fit()) return;
  const defaults_file::RecordValues values = read_record();
  const bool plate = values.plate;
  const QString name = set_name->text();
  const QStringList& names = plate ? Module1::default_plate_name : Module1::default_group_name;
  const qsizetype found = defaults_file::find_name(names, name);
  // Refused before the question: no answer would change it.
  if (!plate && same_text(trim_blanks(name), "Custom")) {
    // The imposition windows offer their built-in sheet size as "Custom"
    // above the presets: a preset of that name would look the same there.
    ui::dialogs().message(refusal(name, found) +
                          "\"Custom\", in any letter case, names the sheet size the imposition "
                          "windows offer first. Choose another name.");
    return;
  }
  if (!record_fits(name, defaults_file::make_record(name, values), plate, found)) return;
  if (found >= 0 && !Module1::confirm("Replace existing " + name + " ?")) {
    QTreeWidget* list = plate ? plate_names : paper_names;
    select_row(list, selected_row(list));
    return;
  }
  add_setting();
  save_button->setEnabled(true);
  UpDownArrows1->setEnabled(false);
}

void defaults::add_setting() {
  const QString name = set_name->text();
  const defaults_file::RecordValues v = read_record();
  const QString record = defaults_file::make_record(name, v);

  QStringList& names = v.plate ? Module1::default_plate_name : Module1::default_group_name;
  QStringList& records = v.plate ? Module1::default_plate_val : Module1::default_group_val;
  QTreeWidget* list = v.plate ? plate_names : paper_names;
  const qsizetype found = defaults_file::find_name(names, name);
  if (found >= 0) {
    records[found] = record;
    return;
  }
  names.append(name);
  records.append(record);
  const QSignalBlocker quiet(list);
  list->addTopLevelItem(new QTreeWidgetItem({name}));
}

// --- Add Standard Sizes ---

void defaults::standard_sizes_Change() {
  const int row = standard_sizes->currentIndex();
  if (row <= 0 || row > static_cast<int>(std::size(kStandardSizes))) return;
  const StandardSize& size = kStandardSizes[row - 1];
  if (!Module1::confirm(
          "Are you sure you want to add standard size : " + standard_sizes->currentText() + " ?"))
    return;
  // The name first: a stored preset of that name brings its own unit.
  set_name->setText(size.name);
  const int unit_row = unit->findText(Module1::pref_unit, Qt::MatchFixedString);
  if (unit_row >= 0) unit->setCurrentIndex(unit_row);
  const auto fields = length_fields();
  for (size_t i = 0; i < fields.size(); ++i) fields[i]->setText(size.lengths[i]);
  cut_color_picker->setCurrentIndex(0);
  add_button->click();
  standard_sizes->setCurrentIndex(0);
  select_row(paper_names, paper_names->topLevelItemCount() - 1);
}

// --- Clear Defaults ---

void defaults::clear_button_Action() {
  if (!Module1::confirm("Clear all Defaults sizes ?")) return;
  // The question names the sizes: the default font stays in the file.
  if (!write_defaults_file({}, "clear")) return;
  defaults_file::set_module_presets({});
  fill_list(paper_names, {});
  fill_list(plate_names, {});
  clear_fields();
  set_name->setFocus();
}

// --- The defaults exchange file ---

void defaults::export_button_Action() {
  const QString path =
      ui::dialogs().saveFile(FileTypes1::Text().nameFilter(), defaults_file::kExchangeName);
  if (path.isEmpty()) return;
  const QString file_name = QFileInfo(path).fileName();
  const defaults_file::Font font = defaults_file::module_font();
  const defaults_file::Presets presets = defaults_file::module_presets();
  const QByteArray bytes = defaults_file::compose_exchange(font, presets);
  // An exchange file the program would not read back is not written.
  if (const defaults_file::Fault fault =
          defaults_file::read_back_fault(bytes, font, presets, true)) {
    ui::dialogs().message(
        "Unable to save " + file_name + "\r" +
        fault_text(fault, "It", "Delete presets you no longer need, then export again."));
    return;
  }
  QString error;
  if (write_whole_file(path, bytes, &error))
    ui::dialogs().message("Defaults saved as " + file_name);
  else
    ui::dialogs().message("Unable to save " + file_name + "\r" + error);
}

void defaults::import_button_Action() {
  const QString path = ui::dialogs().openFile(FileTypes1::Text().nameFilter());
  if (path.isEmpty()) return;
  if (save_button->isEnabled() &&
      !Module1::confirm("Replace the unsaved changes with the imported defaults ?"))
    return;
  const QString file_name = QFileInfo(path).fileName();
  // The file is read whole first: the presets are replaced only by a valid one.
  defaults_file::Content content;
  switch (defaults_file::read_exchange(path, &content)) {
    case defaults_file::ReadStatus::ok: break;
    case defaults_file::ReadStatus::invalid: ui::dialogs().message("Invalid Default File"); return;
    case defaults_file::ReadStatus::missing:
      ui::dialogs().message("Unable to find " + file_name);
      return;
    case defaults_file::ReadStatus::unreadable:
      ui::dialogs().message("Unable to read " + file_name + "\r" +
                            defaults_file::unreadable_reason(path));
      return;
  }
  // A right header over anything else brings nothing to replace them with.
  if (!defaults_file::holds_presets(content.presets)) {
    ui::dialogs().message("No presets found in " + file_name);
    return;
  }
  // Presets the defaults file could not hold, or would give back otherwise,
  // are not taken in: the next save would have to refuse them.
  const defaults_file::Font font = content.has_font ? content.font : defaults_file::module_font();
  if (const defaults_file::Fault fault = defaults_file::read_back_fault(
          defaults_file::compose(font, content.presets), font, content.presets)) {
    ui::dialogs().message("Unable to import " + file_name + "\r" +
                          fault_text(fault, "With its presets the defaults file", {}));
    return;
  }
  defaults_file::set_module_font(font);
  defaults_file::set_module_presets(content.presets);
  fill_list(paper_names, Module1::default_group_name);
  fill_list(plate_names, Module1::default_plate_name);
  save_button->setEnabled(true);
  ui::dialogs().message("Defaults imported.\rClick the Save Defaults Button to confirm.");
}
