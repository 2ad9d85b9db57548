// The five help windows of the module windows: "help_ups", "help_single",
// "help_centre_pin", "help_pdf_info" and "help_defaults". Each exists at most
// once: built when first shown, gone once closed, so it always opens in its
// first state.
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

#include "window_kit/help_window_form.h"

namespace help {

// The help window of that name, built when it does not exist yet; nullptr for
// an unknown name.
QDialog* window(const QString& name);
// Shows the help window of that name modally (returns once it is closed).
void show(const QString& name);
// Closes the help window of that name when it exists.
void close(const QString& name);
// True while the help window of that name exists.
bool exists(const QString& name);

// The five names, in the order of the launcher's buttons' modules.
QStringList names();
// The window title of that help window ("MULTIPLE COPIES - Help", ...).
QString title(const QString& name);
// The help text, lines joined by CR LF; empty for an unknown name.
QString text(const QString& name);

}  // namespace help

// One help window: a read-only text area with the help text and the notice
// label at its foot; 600 by 400, fixed. Its controls live in its private form
// (window_kit/help_window_form.h), built from the design table; outside the
// window they are reached by their names.
class HelpWindow : public QDialog, private help::HelpWindowForm {
  Q_OBJECT
 public:
  HelpWindow(const QString& name, QWidget* parent = nullptr);

  const QString& name() const { return name_; }

 private:
  // Shows the current notice text of Module1::copyright.
  void Event_Open();

  QString name_;
};
