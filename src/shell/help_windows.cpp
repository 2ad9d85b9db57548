#include "shell/help_windows.h"

#include <QDialog>

// Placeholder until the help windows are built.
namespace help {
QDialog* window(const QString&) { return nullptr; }
void show(const QString&) {}
void close(const QString&) {}
bool exists(const QString&) { return false; }
}  // namespace help
