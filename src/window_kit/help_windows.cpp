#include "window_kit/help_windows.h"

#include <QHash>
#include <QLabel>
#include <QPointer>
#include <QTextEdit>

#include "common/module1.h"

namespace {

using help::HelpWindowForm;
using F = HelpWindowForm;

// The text area at that top; the help text is put in when the window is built.
constexpr ui::Placed<F> text_area(int top) {
  return {"TextArea1", ui::in<&F::TextArea1>, "", 20, top, 560, 366, ui::kReadOnly};
}
// The notice text is put in when the window opens.
constexpr ui::Placed<F> kNotice{
    "copyright_label", ui::in<&F::copyright_label>, "", 439, 380, 141, 20, ui::kRightText};

const ui::Placed<F> kDesign[] = {text_area(14), kNotice};
const ui::Placed<F> kLowerTextDesign[] = {text_area(20), kNotice};

struct HelpInfo {
  const char* name;
  const char* title;
  std::span<const ui::Placed<F>> design;
};

const HelpInfo kHelp[] = {
    {"help_ups", "MULTIPLE COPIES - Help", kLowerTextDesign},
    {"help_single", "SINGLE COPY - Help", kDesign},
    {"help_centre_pin", "CENTRE PIN & SECTIONS- Help", kDesign},
    {"help_pdf_info", "HELP PDF INFO - Help", kDesign},
    {"help_defaults", "DEFAULTS - Help", kDesign},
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

  ui::build_on(this, static_cast<HelpWindowForm&>(*this), help::help_window_design(name));
  TextArea1->setTabChangesFocus(true);
  TextArea1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  TextArea1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  TextArea1->setLineWrapMode(QTextEdit::WidgetWidth);
  TextArea1->setPlainText(help::text(name));
  copyright_label->setTextFormat(Qt::PlainText);

  Event_Open();
}

void HelpWindow::Event_Open() { copyright_label->setText(Module1::copyright); }

namespace help {

std::span<const ui::Placed<HelpWindowForm>> help_window_design(const QString& name) {
  const HelpInfo* info = helpInfo(name);
  return info ? info->design : kDesign;
}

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
