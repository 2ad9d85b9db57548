#include "dialogs/color_picker.h"

#include <QLineEdit>
#include <QSignalBlocker>

#include "common/module1.h"
#include "dialogs/cmyk_values.h"

namespace {

struct Row {
  const char* name;
  const char* value;
};

// "Custom"'s value is never given out: the CMYK dialog supplies it.
constexpr Row kRows[] = {
    {"Black", "0 0 0 1"},  {"White", "0 0 0 0"},     {"Red", "0 1 1 0"},     {"Green", "1 0 1 0"},
    {"Blue", "1 1 0 0"},   {"Cyan", "1 0 0 0"},      {"Magenta", "0 1 0 0"}, {"Yellow", "0 0 1 0"},
    {"Custom", "0 0 0 0"}, {"Gradient", "Gradient"}, {"Random", "Random"},   {"None", "None"},
};

}  // namespace

color_picker::color_picker(QWidget* parent) : QComboBox(parent) {
  // Connected before any window's handler, so these run first.
  connect(this, &QComboBox::currentIndexChanged, this, [this] { changed_since_popup_ = true; });
  connect(this, &QComboBox::activated, this, &color_picker::row_activated);
  Event_Open();
}

void color_picker::Event_Open() {
  {
    const QSignalBlocker blocker(this);
    cname.clear();
    cvalue.clear();
    for (const Row& row : kRows) cname << QString::fromLatin1(row.name);
    for (const Row& row : kRows) cvalue << QString::fromLatin1(row.value);
    clear();
    addItems(cname);
    // Adding rows selected the first one silently; unselect it so that
    // selecting it below is reported.
    setCurrentIndex(-1);
  }
  setCurrentIndex(0);
}

QString color_picker::color_value(int index) {
  if (index < 0 || index >= cname.size()) return QString();
  if (cname[index].compare(QLatin1String("Custom"), Qt::CaseInsensitive) == 0) {
    cmyk_values::run(this);
    return Module1::cmyk;
  }
  return cvalue[index];
}

void color_picker::set_color(const QString& name) {
  for (int i = 0; i < cname.size(); ++i) {
    if (cname[i].compare(name, Qt::CaseInsensitive) == 0) {
      setCurrentIndex(i);
      return;
    }
  }
  // No row has that name: none is selected. The change report asks for the
  // value of no row, which is empty, so the window keeps its colour.
  setCurrentIndex(-1);
}

void color_picker::store_value_in(QLineEdit* field) {
  const QString value = color_value(currentIndex());
  if (!value.isEmpty()) field->setText(value);
}

void color_picker::store_values_in(QLineEdit* field) {
  connect(this, &QComboBox::currentIndexChanged, field, [this, field] { store_value_in(field); });
}

void color_picker::showPopup() {
  popup_choice_pending_ = true;
  changed_since_popup_ = false;
  QComboBox::showPopup();
}

void color_picker::row_activated(int index) {
  // The list reports a choice after it has changed the row; a choice that
  // changed nothing picked the selected row again. Only "Custom" has
  // something to do then: its dialog opens once more.
  const bool chosen_again = popup_choice_pending_ && !changed_since_popup_;
  popup_choice_pending_ = false;
  if (chosen_again && index == custom_row && index == currentIndex())
    emit currentIndexChanged(index);
}
