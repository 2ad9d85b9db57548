// The defaults window's opening and closing, its unit switch and the
// handlers of the font controls and the two list boxes.
#include "defaults/defaults.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "common/defaults_file.h"
#include "common/measure.h"
#include "common/module1.h"
#include "common/text_functions.h"
#include "dialogs/color_picker.h"
#include "platform/pdf/font.h"
#include "platform/ui/dialogs.h"
#include "window_kit/logo.h"

namespace {

const QStringList kUnits = {"mm", "in", "cm", "pt"};

// The position of the first row whose text equals text, letter case
// ignored; -1 when none does.
int row_of(const QComboBox* popup, const QString& text) {
  for (int i = 0; i < popup->count(); ++i)
    if (same_text(popup->itemText(i), text)) return i;
  return -1;
}

// The position of the last entry equal to text, letter case ignored; -1
// when none is.
int last_row(const QStringList& rows, const QString& text) {
  for (qsizetype i = rows.size() - 1; i >= 0; --i)
    if (same_text(rows.at(i), text)) return static_cast<int>(i);
  return -1;
}

// The same, but 0 when none is.
int last_or_first(const QStringList& rows, const QString& text) {
  return std::max(last_row(rows, text), 0);
}

// The default font's row: the last row of its name, letter case ignored,
// else the row of the family fontconfig prints the name in (a stored
// "Helvetica" prints in "Nimbus Sans"), else -1: the font is not installed.
int font_row(const QStringList& rows, const QString& font) {
  const int row = last_row(rows, font);
  if (row >= 0 || font.isEmpty()) return row;
  const QString twin = QString::fromStdString(pdf::EmbeddedFont::FoundAs(font.toStdString()));
  return twin.isEmpty() ? -1 : last_row(rows, twin);
}

}  // namespace

defaults::defaults(QWidget* parent)
    : ModuleWindow("defaults", "help_defaults", "DEFAULTS", parent) {
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
  setFixedSize(900, 600);
  CreateControls();
  wire_handlers();
  set_focus_order();
  // The colour popup's own opening: its first row, through the handler.
  cut_color_picker->Event_Open();
  Canvas1->showLogo();
  Event_Open();
}

defaults::~defaults() {
  // A window destroyed without closing still gives the launcher its unit back.
  if (!isClosed()) Module1::pref_unit = start_unit_;
}

// --- Opening and closing ---

void defaults::Event_Open() {
  start_unit_ = Module1::pref_unit;
  // The window starts in the unit its captions show, so that the values a
  // new preset gets ("1mm") are converted once, into that unit; the unit the
  // window works in is selected at the end.
  fill_popup(unit, Module1::unit_array.isEmpty() ? kUnits : Module1::unit_array, -1);
  {
    const QSignalBlocker quiet(unit);
    unit->setCurrentIndex(row_of(unit, unit_label[0]->text()));
  }
  const int start_row = unit->currentIndex();
  Module1::pref_unit = unit->currentText();

  read_defaults();
  if (paper_names->topLevelItemCount() > 0) {
    select_row(paper_names, 0);
  } else {
    set_name->setText(QString());
    load_defaults(QString());
    if (plate_names->topLevelItemCount() > 0) select_row(plate_names, 0);
  }

  show_default_font();
  fill_popup(style_menu, Module1::font_types,
             last_or_first(Module1::font_types, Module1::default_style));
  if (Module1::default_size == 0) Module1::default_size = 10;
  font_size->setText(QString::number(Module1::default_size));

  // A preset stored in the unit the window started in leaves the launcher's
  // unit in force; one stored in another unit keeps its own.
  if (unit->currentIndex() == start_row) {
    const int row = row_of(unit, start_unit_);
    if (row >= 0) unit->setCurrentIndex(row);
  }
  save_button->setEnabled(false);
}

// Fills the popup without a change report, then selects row with one.
void defaults::fill_popup(QComboBox* popup, const QStringList& rows, int row) {
  {
    const QSignalBlocker quiet(popup);
    popup->clear();
    popup->addItems(rows);
    popup->setCurrentIndex(-1);
  }
  if (row >= 0 && row < popup->count()) popup->setCurrentIndex(row);
}

void defaults::show_default_font() {
  // The row is selected without the popup's handler: opening the window
  // changes no setting. A font that is not installed keeps its name, so
  // that every job goes on saying which font stands in for it, until the
  // user picks one.
  const int row = font_row(Module1::fonts, Module1::default_font);
  const QSignalBlocker quiet(font_menu);
  font_menu->clear();
  font_menu->addItems(Module1::fonts);
  font_menu->setCurrentIndex(row);
  // "Not found" first: a long name is cut at the popup's right edge.
  font_menu->setPlaceholderText(row < 0 && !Module1::default_font.isEmpty()
                                    ? "Not found: " + Module1::default_font
                                    : QString());
}

bool defaults::Event_CancelClose() {
  if (ModuleWindow::Event_CancelClose()) return true;
  if (!save_button->isEnabled()) return false;
  return !Module1::confirm("Quit without saving changes ?");
}

void defaults::Event_Close() {
  Module1::pref_unit = start_unit_;
  ModuleWindow::Event_Close();
}

// --- The defaults file ---

void defaults::read_defaults() {
  defaults_file::Content content;
  const defaults_file::ReadStatus status = defaults_file::read(Module1::defaults_folder, &content);
  file_unread_ = status == defaults_file::ReadStatus::unreadable;
  switch (status) {
    case defaults_file::ReadStatus::ok:
      if (content.has_font) defaults_file::set_module_font(content.font);
      break;
    case defaults_file::ReadStatus::unreadable:
      ui::dialogs().message("Unable to open defaults folder\r" +
                            defaults_file::unreadable_reason(Module1::defaults_folder));
      break;
    default: break;
  }
  defaults_file::set_module_presets(content.presets);
  fill_list(paper_names, Module1::default_group_name);
  fill_list(plate_names, Module1::default_plate_name);
}

namespace {

// Moves the file at path to the first free name beside it ("defaults
// (unread).txt", then "defaults (unread 2).txt" and on), never over another
// file. The new path, or empty with the reason in *error. The names are
// taken relative to the folder, held open: the new name is longer, and a
// file whose path is as long as a path may be is kept aside all the same.
QString move_aside(const QString& path, QString* error) {
  const QFileInfo info(path);
  const QString suffix = info.suffix().isEmpty() ? QString() : "." + info.suffix();
  const int folder =
      ::open(QFile::encodeName(info.absolutePath()).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) {
    *error = QString::fromLocal8Bit(std::strerror(errno));
    return {};
  }
  const QByteArray from = QFile::encodeName(info.fileName());
  QString moved_to;
  QString why = "There is no free name beside it.";
  for (int n = 1; n <= 1000; ++n) {
    const QString to = info.completeBaseName() +
                       (n == 1 ? QString(" (unread)") : QString(" (unread %1)").arg(n)) + suffix;
    const QByteArray to_name = QFile::encodeName(to);
    int moved =
        ::renameat2(folder, from.constData(), folder, to_name.constData(), RENAME_NOREPLACE);
    if (moved != 0 && errno == EINVAL) {
      // A file system that cannot rename without replacing: a second name,
      // which is never made over another file, then the first name goes.
      moved = ::linkat(folder, from.constData(), folder, to_name.constData(), 0);
      if (moved == 0) ::unlinkat(folder, from.constData(), 0);
    }
    if (moved == 0) {
      moved_to = info.dir().filePath(to);
      break;
    }
    if (errno != EEXIST) {
      why = QString::fromLocal8Bit(std::strerror(errno));
      break;
    }
  }
  ::close(folder);
  if (moved_to.isEmpty()) *error = why;
  return moved_to;
}

}  // namespace

QString defaults::fault_text(const defaults_file::Fault& fault, const QString& subject,
                             const QString& remedy) {
  using Kind = defaults_file::Fault::Kind;
  const QString preset = "The preset \"" + fault.name + "\" ";
  switch (fault.kind) {
    case Kind::too_large:
      return subject + " would take " + defaults_file::over_largest_text(fault.size) +
             (remedy.isEmpty() ? QString() : " " + remedy);
    case Kind::font:
      return "The default font \"" + fault.name +
             "\" would not be read back as it is: a font's name and style may not contain "
             "\"~\", \",\" or line breaks.";
    case Kind::characters: return preset + "holds characters that cannot be written as text.";
    case Kind::joined: return preset + "would be read back as part of the preset before it.";
    case Kind::other: return preset + "would not be read back as it is.";
    case Kind::none: break;
  }
  return {};
}

bool defaults::write_defaults_file(const defaults_file::Presets& presets, const QString& verb) {
  const QString& path = Module1::defaults_folder;
  const QString failure = "Unable to " + verb + " the defaults file " + path + "\r";
  const defaults_file::Font font = defaults_file::module_font();
  const QByteArray bytes = defaults_file::compose(font, presets);
  if (const defaults_file::Fault fault = defaults_file::read_back_fault(bytes, font, presets)) {
    ui::dialogs().message(
        failure +
        fault_text(fault, "It", "Delete presets you no longer need, then " + verb + " again."));
    return false;
  }
  QString where = path;
  QString kept;
  // A file the window did not read when it opened, or cannot read now,
  // holds presets it never showed, which a save would lose for good: it is
  // kept under a free name beside it (a link's target beside the target,
  // which the save then writes anew). What is no regular file the save
  // refuses to replace anyway.
  QByteArray unread;
  const QString target = QFileInfo(path).canonicalFilePath();
  if ((file_unread_ || read_data_file(path, &unread) == DataFileStatus::refused) &&
      QFileInfo(target).isFile()) {
    QString error;
    kept = move_aside(target, &error);
    if (kept.isEmpty()) {
      ui::dialogs().message(failure +
                            "It could not be read, and it could not be kept under "
                            "another name: " +
                            error);
      return false;
    }
    where = target;
  }
  QString error;
  if (!write_whole_file(where, bytes, &error)) {
    ui::dialogs().message(failure + error +
                          (kept.isEmpty() ? QString()
                                          : "\rThe file that could not be read was "
                                            "kept as " +
                                                kept));
    return false;
  }
  file_unread_ = false;
  if (!kept.isEmpty())
    ui::dialogs().message("The defaults file could not be read and was kept as " + kept);
  return true;
}

bool defaults::save_defaults() {
  return write_defaults_file(defaults_file::module_presets(), "save");
}

void defaults::save_button_Action() {
  // A failed save keeps the changes marked unsaved.
  if (!save_defaults()) return;
  save_button->setEnabled(false);
  UpDownArrows1->setEnabled(true);
}

// --- The list boxes ---

int defaults::selected_row(const QTreeWidget* list) {
  const QList<QTreeWidgetItem*> items = list->selectedItems();
  return items.isEmpty() ? -1 : list->indexOfTopLevelItem(items.first());
}

void defaults::select_row(QTreeWidget* list, int row) {
  QTreeWidgetItem* item = row >= 0 ? list->topLevelItem(row) : nullptr;
  if (!item) {
    list->clearSelection();
    return;
  }
  // Selecting the row already selected changes nothing and reports nothing.
  list->setCurrentItem(item, 0, QItemSelectionModel::ClearAndSelect);
}

void defaults::fill_list(QTreeWidget* list, const QStringList& names) {
  // All rows in one insertion: the view takes in each row inserted on its
  // own, several times slower than a whole list for thousands of presets.
  QList<QTreeWidgetItem*> rows;
  rows.reserve(names.size());
  for (const QString& name : names) rows.append(new QTreeWidgetItem({name}));
  const QSignalBlocker quiet(list);
  list->clear();
  list->addTopLevelItems(rows);
}

void defaults::paper_names_Change(QTreeWidget* list) {
  const int row = selected_row(list);
  if (row < 0) return;
  set_name->setText(list->topLevelItem(row)->text(0));
}

void defaults::set_name_TextChange() {
  const QString name = set_name->text();
  if (defaults_file::find_name(Module1::default_group_name, name) >= 0 ||
      defaults_file::find_name(Module1::default_plate_name, name) >= 0)
    load_defaults(name);
  else
    load_new();
}

void defaults::move_selected(int step) {
  const int row = selected_row(paper_names);
  const int other = row + step;
  if (row < 0 || other < 0 || other >= paper_names->topLevelItemCount()) return;
  QTreeWidgetItem* a = paper_names->topLevelItem(row);
  QTreeWidgetItem* b = paper_names->topLevelItem(other);
  const QString text = a->text(0);
  a->setText(0, b->text(0));
  b->setText(0, text);
  Module1::default_group_name.swapItemsAt(row, other);
  Module1::default_group_val.swapItemsAt(row, other);
  select_row(paper_names, other);
  save_button->setEnabled(true);
}

void defaults::UpDownArrows1_Up() { move_selected(-1); }

void defaults::UpDownArrows1_Down() { move_selected(1); }

void defaults::del_paper_Action() {
  const int row = selected_row(paper_names);
  if (row < 0) return;
  if (!Module1::confirm("Delete " + paper_names->topLevelItem(row)->text(0) + " ?")) return;
  Module1::default_group_val.removeAt(row);
  Module1::default_group_name.removeAt(row);
  {
    const QSignalBlocker quiet(paper_names);
    delete paper_names->takeTopLevelItem(row);
    paper_names->clearSelection();
  }
  clear_fields();
  if (paper_names->topLevelItemCount() > 0)
    select_row(paper_names, 0);
  else
    set_name->setFocus();
}

// --- Unit, colour and plate fields ---

void defaults::load_units() {
  for (QLabel* label : unit_label) label->setText(unit->currentText());
  Module1::pref_unit = unit->currentText();
}

void defaults::unit_Change() {
  // A popup without a selected row (while its rows are replaced) names no
  // unit: the fields keep theirs.
  if (unit->currentIndex() < 0) return;
  last_units_ = unit_label[0]->text();
  load_units();
  for (QLineEdit* field : length_fields())
    field->setText(Module1::convert_units(field->text() + last_units_));
}

void defaults::cut_color_picker_Change() { cut_color_picker->store_value_in(cut_mark_color); }

void defaults::pl_wd_TextChange(QLineEdit* field) {
  const bool plate = std::ranges::any_of(
      plate_fields(), [](const QLineEdit* plate_field) { return !plate_field->text().isEmpty(); });
  if (plate) {
    disable_sheet();
    const QString suffix = right_part(field->text(), 2);
    if (same_text(suffix, "in") || same_text(suffix, "mm") || same_text(suffix, "cm"))
      field->setText(Module1::convert_units(field->text()));
  } else {
    load_new();
    enable_sheet();
  }
}

// --- Editor states ---

void defaults::load_new() {
  for (QLineEdit* field : plate_fields()) field->setText(QString());
  // The sheet and print sizes.
  for (QLineEdit* field : length_fields().first<4>()) field->setText(QString());
  bleed->setText("0.00");
  bleed_length->setText("1mm");
  bleed_offset->setText("1mm");
  cut_color_picker->set_color("Black");
}

void defaults::clear_fields() {
  set_name->setText(QString());
  for (QLineEdit* field : plate_fields()) field->setText(QString());
  for (QLineEdit* field : length_fields()) field->setText(QString());
  cut_color_picker->setCurrentIndex(0);
  save_button->setEnabled(true);
}

void defaults::disable_sheet() {
  for (QLineEdit* field : length_fields()) field->setText(QString());
  cut_color_picker->setCurrentIndex(0);
  enable_sheet_part(false);
}

void defaults::enable_sheet() {
  const char* const values[] = {"320.00", "475.00", "315.00", "450.00", "0.00", "1.00", "1.00"};
  const auto fields = length_fields();
  for (size_t i = 0; i < fields.size(); ++i) fields[i]->setText(values[i]);
  cut_color_picker->set_color("Black");
  enable_sheet_part(true);
}

void defaults::enable_sheet_part(bool enabled) {
  for (QLineEdit* field : length_fields()) field->setEnabled(enabled);
  cut_color_picker->setEnabled(enabled);
}

// --- Loading a preset ---

void defaults::load_defaults(const QString& name) {
  if (name.isEmpty()) {
    set_name->setText(QString());
    load_new();
  } else {
    const qsizetype sheet = defaults_file::find_name(Module1::default_group_name, name);
    const qsizetype plate = defaults_file::find_name(Module1::default_plate_name, name);
    show_record(sheet >= 0   ? Module1::default_group_val.value(sheet)
                : plate >= 0 ? Module1::default_plate_val.value(plate)
                             : QString(),
                name);
  }
  sh_wd->selectAll();
  (set_name->text().isEmpty() ? static_cast<QWidget*>(set_name) : sh_wd)->setFocus();
}

// --- The preset editor and a preset record ---

namespace {

using Values = defaults_file::RecordValues;

// The lines of a preset record that the editor's text fields hold, in record
// order. A line's key is the name of the field that holds its value.
struct RecordField {
  const char* key;
  QString Values::*value;
};
constexpr std::array<RecordField, 11> kRecordFields = {{
    {"pl_wd", &Values::pl_wd},
    {"pl_ht", &Values::pl_ht},
    {"pl_o", &Values::pl_o},
    {"pl_g", &Values::pl_g},
    {"sh_wd", &Values::sh_wd},
    {"sh_ht", &Values::sh_ht},
    {"prt_wd", &Values::prt_wd},
    {"prt_ht", &Values::prt_ht},
    {"bleed", &Values::bleed},
    {"bleed_length", &Values::bleed_length},
    {"bleed_offset", &Values::bleed_offset},
}};

}  // namespace

void defaults::find_record_fields() {
  for (size_t i = 0; i < kRecordFields.size(); ++i)
    record_fields_.at(i) = TabPanel1->findChild<QLineEdit*>(kRecordFields[i].key);
}

defaults_file::RecordValues defaults::read_record() const {
  Values v;
  // An empty plate width makes the editor's values a sheet preset.
  v.plate = !pl_wd->text().isEmpty();
  v.pref_unit = Module1::pref_unit;
  for (size_t i = 0; i < record_fields_.size(); ++i)
    v.*kRecordFields[i].value = record_fields_[i]->text();
  v.cut_mark_color = cut_color_picker->currentText();
  return v;
}

void defaults::show_record(const QString& record, const QString& name) {
  // The lines in record order: a later line of a key wins, and a unit line
  // converts the lengths written before it.
  for (const defaults_file::PresetLine& line : defaults_file::lines_of(record, name)) {
    const QString key = line.key.toLower();
    const auto field = std::ranges::find_if(
        record_fields_, [&key](const QLineEdit* f) { return f->objectName() == key; });
    if (key == "pref_unit") {
      // A unit the popup does not offer leaves the window in its unit.
      const int row = row_of(unit, line.value);
      if (row >= 0) unit->setCurrentIndex(row);
    } else if (field != record_fields_.end()) {
      const QString pattern = *field == bleed_offset ? "-0.00" : "0.00";
      (*field)->setText(line.value.isEmpty() ? QString()
                                             : format_number(leading_number(line.value), pattern));
    } else if (key == "cut_mark_color") {
      cut_color_picker->set_color(line.value);
      // A colour no row has: the first row, "Black".
      if (cut_color_picker->currentIndex() < 0) cut_color_picker->setCurrentIndex(0);
    }
  }
}

// --- The default font ---

void defaults::font_menu_Change() {
  if (font_menu->currentIndex() < 0) return;
  Module1::default_font = font_menu->currentText();
  save_button->setEnabled(true);
}

void defaults::style_menu_Change() {
  if (style_menu->currentIndex() < 0) return;
  Module1::default_style = style_menu->currentText();
  save_button->setEnabled(true);
}

void defaults::font_size_TextChange() {
  const double size = std::trunc(leading_number(font_size->text()));
  Module1::default_size = std::fabs(size) < 1e9 ? static_cast<qint64>(size) : 0;
  save_button->setEnabled(true);
}
