#include "window_kit/sheet_sizes.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

#include "common/defaults_file.h"
#include "common/module1.h"
#include "platform/ui/drop_button.h"

namespace window_kit {

void fill_sheet_sizes(QComboBox* set_names) {
  {
    const QSignalBlocker quiet(set_names);
    set_names->clear();
    set_names->addItem("Custom");
    set_names->addItems(Module1::default_group_name);
    set_names->setCurrentIndex(-1);
  }
  // The selection loads the set: its handler runs once, for this row.
  set_names->setCurrentIndex(set_names->count() > 1 ? 1 : 0);
}

QString preset_record(const QStringList& names, const QStringList& records, const QString& name) {
  return records.value(defaults_file::find_name(names, name));
}

QList<PresetValue> preset_values(const QString& record, const QString& set_name) {
  QList<PresetValue> values;
  QString record_unit;
  for (const defaults_file::PresetLine& line : defaults_file::lines_of(record, set_name)) {
    const QString key = line.key.toLower();
    if (key == "pref_unit") {
      record_unit = line.value;
      continue;
    }
    values.append({key, line.value, Module1::convert_units(line.value + record_unit)});
  }
  return values;
}

void switch_sizes(QLineEdit* sh_wd, QLineEdit* sh_ht, QLineEdit* prt_wd, QLineEdit* prt_ht) {
  const QString sheet_width = sh_wd->text();
  sh_wd->setText(sh_ht->text());
  sh_ht->setText(sheet_width);
  const QString print_width = prt_wd->text();
  prt_wd->setText(prt_ht->text());
  prt_ht->setText(print_width);
  sh_wd->setFocus();
  sh_wd->selectAll();
}

void set_up_action_button(ui::DropButton* button, const QRect& bar) {
  button->setFocusPolicy(Qt::NoFocus);
  button->setAutoDefault(false);
  button->setProgressRange(100);
  button->setProgressValue(0);
  button->setProgressGeometry(bar);
}

}  // namespace window_kit
