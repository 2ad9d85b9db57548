// The five help windows of the module windows: "help_ups", "help_single",
// "help_centre_pin", "help_pdf_info" and "help_defaults". Each exists at most
// once: built when first shown, gone once closed.
#pragma once

#include <QString>

class QDialog;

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

}  // namespace help
