#include "window_kit/sheet_sizes.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

#include "common/module1.h"
#include "common/text_functions.h"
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
  qsizetype index = 0;
  while (index < names.size() && !same_text(names.at(index), name)) ++index;
  return index < records.size() ? records.at(index) : QString();
}

QList<PresetValue> preset_values(const QString& record, const QString& set_name) {
  QList<PresetValue> values;
  QString record_unit;
  for (const QString& line : Module1::split_line(record)) {
    if (!same_text(field_at(line, ":", 1), set_name)) continue;
    const QString key = field_at(line, ":", 2).toLower();
    const QString value = field_at(line, ":", 3);
    if (key == "pref_unit") {
      record_unit = value;
      continue;
    }
    values.append({key, value, Module1::convert_units(value + record_unit)});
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
