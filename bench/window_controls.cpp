/*
 * Sets a shown window's controls from NAME=VALUE settings the way a user would. find_control
 * resolves a name, using member_index to pick NAME(INDEX) out of a control set. set_control then
 * checks that the control is visible and enabled and acts by its kind: it clicks, types or chooses
 * a row. set_controls applies the settings in order and prints the questions and messages
 * ui::ScriptedDialogs collected for each one. It stops at the first refusal.
 */
#include "window_controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <iostream>

#include "common/measure.h"
#include "dialogs/color_picker.h"
#include "platform/ui/control_set.h"
#include "platform/ui/scripted_dialogs.h"

namespace {

// The member index of a control set member, or -1 for a control of its own.
int member_index(QWidget* control) {
  // Only these six member kinds report an index; any other control gives -1 and so never matches
  // an indexed name.
  if (auto* m = dynamic_cast<ControlSetMember<QRadioButton>*>(control)) return m->index();
  if (auto* m = dynamic_cast<ControlSetMember<QCheckBox>*>(control)) return m->index();
  if (auto* m = dynamic_cast<ControlSetMember<QLineEdit>*>(control)) return m->index();
  if (auto* m = dynamic_cast<ControlSetMember<QComboBox>*>(control)) return m->index();
  if (auto* m = dynamic_cast<ControlSetMember<QPushButton>*>(control)) return m->index();
  if (auto* m = dynamic_cast<ControlSetMember<QLabel>*>(control)) return m->index();
  return -1;
}

// The control called `name` ("NAME" or "NAME(INDEX)"), or why there is none.
QWidget* find_control(QWidget* window, const QString& name, QString* why) {
  // The whole name: "$" would also match before a final line break.
  static const QRegularExpression indexed(
      QRegularExpression::anchoredPattern(QStringLiteral("(.+)\\((\\d+)\\)")));
  // For "hor(1)" the match gives base "hor" and index 1, while a plain "hor" fails to match and is
  // looked up whole.
  const QRegularExpressionMatch m = indexed.match(name);
  const QString base = m.hasMatch() ? m.captured(1) : name;
  // findChildren searches every descendant by object name; members of one set share the base name,
  // so several hits mean a set.
  const QList<QWidget*> found = window->findChildren<QWidget*>(base);
  if (found.isEmpty()) {
    *why = "the window has no control " + name;
    return nullptr;
  }
  if (m.hasMatch()) {
    const int index = m.captured(2).toInt();
    for (QWidget* c : found)
      if (member_index(c) == index) return c;
    *why = "the window has no control " + name + " (" + base + " has " +
           QString::number(found.size()) + " member" + (found.size() == 1 ? "" : "s") + ")";
    return nullptr;
  }
  // A bare name shared by several controls is refused rather than settled on one of them.
  if (found.size() > 1) {
    *why = base + " is a control set of " + QString::number(found.size()) +
           " members: name one as " + base + "(INDEX)";
    return nullptr;
  }
  return found.front();
}

// The user selects the field's whole text and types the value over it key by
// key (or deletes it), then leaves the field.
void type_over(QLineEdit* field, const QString& value) {
  field->selectAll();
  // On an empty value, del() removes the selected text. Otherwise the first inserted character
  // replaces the selection and the later ones append.
  if (value.isEmpty()) field->del();
  for (const QChar c : value) field->insert(QString(c));
  // Only a length_field::Field gets the leaving step, through its Event_LostFocus handler.
  if (auto* length = qobject_cast<length_field::Field*>(field)) length->Event_LostFocus();
}

QString refusal(const ControlSetting& s, const QString& why) {
  return "cannot set " + s.name + " to \"" + s.value + "\": " + why;
}

}  // namespace

std::optional<ControlSetting> parse_setting(const QString& text) {
  const qsizetype equals = text.indexOf(u'=');
  // Covers both a missing "=" (index -1) and an empty name ("=5" gives 0); "a=" still parses, with
  // an empty value.
  if (equals <= 0) return std::nullopt;
  return ControlSetting{text.left(equals), text.mid(equals + 1)};
}

QString set_control(QWidget* window, const ControlSetting& s) {
  QString why;
  QWidget* control = find_control(window, s.name, &why);
  if (!control) return why;
  // Hidden and disabled controls are refused before their kind is looked at.
  if (!control->isVisible()) return refusal(s, "the control is hidden");
  if (!control->isEnabled()) return refusal(s, "the control is disabled");

  if (auto* box = qobject_cast<QCheckBox*>(control)) {
    if (s.value != "1" && s.value != "0") return refusal(s, "a tick box takes 1 or 0");
    // click() toggles, so it runs only when the state differs; the handlers stay quiet for a value
    // already held.
    if (box->isChecked() != (s.value == "1")) box->click();
    return {};
  }
  if (auto* radio = qobject_cast<QRadioButton*>(control)) {
    // A click never unticks a radio button, so only 1 can be given.
    if (s.value != "1") return refusal(s, "a radio button takes 1");
    if (!radio->isChecked()) radio->click();
    return {};
  }
  if (auto* field = qobject_cast<QLineEdit*>(control)) {
    if (field->isReadOnly()) return refusal(s, "the field is read-only");
    type_over(field, s.value);
    return {};
  }
  if (auto* popup = qobject_cast<QComboBox*>(control)) {
    const int row = popup->findText(s.value, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (row < 0) {
      QStringList rows;
      for (int i = 0; i < popup->count(); ++i) rows << popup->itemText(i);
      return refusal(s, "the popup has no such row (its rows: " + rows.join(", ") + ")");
    }
    // The picker's custom row is refused because choosing it opens a dialog.
    if (qobject_cast<color_picker*>(popup) && row == color_picker::custom_row)
      return refusal(s, "the row opens the CMYK dialog, which cannot be answered headless");
    popup->setCurrentIndex(row);
    return {};
  }
  return refusal(s, QString("a ") + control->metaObject()->className() + " holds no setting");
}

bool set_controls(QWidget* window, const std::vector<ControlSetting>& settings) {
  // Showing first makes isVisible meaningful for the checks in set_control.
  window->show();
  ui::ScriptedDialogs dialogs;
  for (const ControlSetting& s : settings) {
    const QString why = set_control(window, s);
    for (const QString& q : dialogs.questions)
      std::cout << "(" << s.name.toStdString() << " asked, answered No) " << q.toStdString()
                << "\n";
    for (const QString& m : dialogs.messages)
      std::cout << "(" << s.name.toStdString() << ") " << m.toStdString() << "\n";
    // Cleared after each setting, so every printed line names the setting that raised it.
    dialogs.questions.clear();
    dialogs.messages.clear();
    // The dialogs raised by the failing setting are already printed by this point.
    if (!why.isEmpty()) {
      std::cerr << "bench/run: " << why.toStdString() << "\n";
      return false;
    }
  }
  return true;
}
