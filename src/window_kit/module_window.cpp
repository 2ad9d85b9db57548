#include "window_kit/module_window.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>

#include "common/module1.h"
#include "window_kit/help_windows.h"

ModuleWindow::ModuleWindow(const QString& name, const QString& help_name, QWidget* parent)
    : QDialog(parent), name_(name), help_name_(help_name) {
  setModal(true);
}

ModuleWindow::ModuleWindow(const QString& name, const QString& help_name, const QString& title,
                           QWidget* parent)
    : ModuleWindow(name, help_name, parent) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(title);
}

void ModuleWindow::set_module_frame() {
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  setFixedSize(900, 600);
}

ModuleWindow::~ModuleWindow() {
  // A window destroyed without being closed must still leave the list.
  if (!closed_) {
    closed_ = true;
    Module1::openwindows.removeAll(name_);
    help::close(help_name_);
  }
}

void ModuleWindow::showHelp() { help::show(help_name_); }

QPushButton* ModuleWindow::addHelpButton(int x, int y) {
  auto* button = new QPushButton("HELP", this);
  button->setObjectName("help_button");
  button->setAutoDefault(false);
  button->setGeometry(x, y, 80, 20);
  connect(button, &QPushButton::clicked, this, &ModuleWindow::showHelp);
  return button;
}

void ModuleWindow::Event_Close() {
  Module1::openwindows.removeAll(name_);
  help::close(help_name_);
}

bool ModuleWindow::Event_CancelClose() { return busy_; }

// One place for every way of closing: returns true when the window may close.
bool ModuleWindow::finishClose() {
  if (closed_) return true;
  if (Event_CancelClose()) return false;
  closed_ = true;
  Event_Close();
  return true;
}

void ModuleWindow::done(int r) {
  if (!finishClose()) return;
  QDialog::done(r);
}

void ModuleWindow::closeEvent(QCloseEvent* e) {
  if (!finishClose()) {
    e->ignore();
    return;
  }
  QDialog::closeEvent(e);
}

void ModuleWindow::keyPressEvent(QKeyEvent* e) {
  // Escape closes no module window: a user who presses it while typing in a
  // field would lose every setting of the window.
  if (e->key() == Qt::Key_Escape) {
    e->accept();
    return;
  }
  QDialog::keyPressEvent(e);
}
