#include "window_kit/help_windows.h"

#include <QHash>
#include <QLabel>
#include <QPointer>
#include <QTextEdit>

#include "common/module1.h"

namespace {

struct HelpInfo {
  const char* name;
  const char* title;
  int text_top;  // top of the text area
};

const HelpInfo kHelp[] = {
    {"help_ups", "MULTIPLE COPIES - Help", 20},
    {"help_single", "SINGLE COPY - Help", 14},
    {"help_centre_pin", "CENTRE PIN & SECTIONS- Help", 14},
    {"help_pdf_info", "HELP PDF INFO - Help", 14},
    {"help_defaults", "DEFAULTS - Help", 14},
};

const HelpInfo* helpInfo(const QString& name) {
  for (const HelpInfo& h : kHelp)
    if (name == h.name) return &h;
  return nullptr;
}

QHash<QString, QPointer<HelpWindow>>& openHelp() {
  static QHash<QString, QPointer<HelpWindow>> windows;
  return windows;
}

}  // namespace

HelpWindow::HelpWindow(const QString& name, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      name_(name) {
  const HelpInfo* info = helpInfo(name);
  setAttribute(Qt::WA_DeleteOnClose);
  setModal(true);
  setFixedSize(600, 400);
  setWindowTitle(info ? info->title : "");

  text_area_ = new QTextEdit(this);
  text_area_->setObjectName("TextArea1");
  text_area_->setGeometry(20, info ? info->text_top : 14, 560, 366);
  text_area_->setReadOnly(true);
  text_area_->setTabChangesFocus(true);
  text_area_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  text_area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  text_area_->setLineWrapMode(QTextEdit::WidgetWidth);
  text_area_->setPlainText(help::text(name));

  copyright_label_ = new QLabel(this);
  copyright_label_->setObjectName("copyright_label");
  copyright_label_->setGeometry(439, 380, 141, 20);
  copyright_label_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  copyright_label_->setTextFormat(Qt::PlainText);

  Event_Open();
}

void HelpWindow::Event_Open() { copyright_label_->setText(Module1::copyright); }

namespace help {

QStringList names() {
  QStringList n;
  for (const HelpInfo& h : kHelp) n << h.name;
  return n;
}

QString title(const QString& name) {
  const HelpInfo* info = helpInfo(name);
  return info ? QString(info->title) : QString();
}

QDialog* window(const QString& name) {
  if (!helpInfo(name)) return nullptr;
  QPointer<HelpWindow>& w = openHelp()[name];
  if (!w) w = new HelpWindow(name);
  return w;
}

void show(const QString& name) {
  QDialog* w = window(name);
  if (!w) return;
  w->exec();
  // Closed is gone: the next show builds the window anew.
  close(name);
}

void close(const QString& name) {
  auto it = openHelp().find(name);
  if (it == openHelp().end() || !*it) return;
  HelpWindow* w = *it;
  openHelp().erase(it);
  // Gone at once, not at the next turn of the event loop, so that no closed
  // help window can be shown again; a modal run of it ends here too.
  delete w;
}

bool exists(const QString& name) {
  auto it = openHelp().constFind(name);
  return it != openHelp().constEnd() && *it;
}

}  // namespace help
