#include "shell/launcher/main_menu.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>

#include "booklet/centre_pin.h"
#include "common/module1.h"
#include "common/text_functions.h"
#include "defaults/defaults.h"
#include "multiple_up/ups.h"
#include "pdf_info/pdf_info.h"
#include "platform/ui/dialogs.h"
#include "shell/launcher/app.h"
#include "shell/launcher/preferences.h"
#include "shell/launcher/startup.h"
#include "shell/menu_bar.h"
#include "single_copy/single_copy.h"
#include "window_kit/logo.h"

namespace {

// The module windows the launcher opens, with their buttons.
struct Module {
  int index;
  const char* name;  // the window's name in Module1::openwindows
  ModuleWindow* (*get)();
  ModuleWindow* (*existing)();
};

template <class W>
ModuleWindow* getWindow() {
  return W::get();
}

// The window of that kind that is open and not yet closed, or nullptr.
template <class W>
ModuleWindow* openWindow() {
  ModuleWindow* w = W::existing();
  return w && !w->isClosed() ? w : nullptr;
}

const Module kModules[] = {
    {1, "ups", getWindow<ups>, openWindow<ups>},
    {3, "single_copy", getWindow<single_copy>, openWindow<single_copy>},
    {2, "centre_pin", getWindow<centre_pin>, openWindow<centre_pin>},
    {101, "defaults", getWindow<defaults>, openWindow<defaults>},
    {100, "pdf_info", getWindow<pdf_info>, openWindow<pdf_info>},
};

const Module* moduleByIndex(int index) {
  for (const Module& m : kModules)
    if (m.index == index) return &m;
  return nullptr;
}

const Module* moduleByName(const QString& name) {
  for (const Module& m : kModules)
    if (same_text(name, m.name)) return &m;
  return nullptr;
}

const QStringList kUnits = {"mm", "in", "cm", "pt"};

// The row of the unit in the unit list (letter case ignored), or -1.
int unitRow(const QString& unit) {
  for (int i = 0; i < kUnits.size(); ++i)
    if (same_text(kUnits[i], unit)) return i;
  return -1;
}

}  // namespace

main_menu::main_menu(QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint) {
  // Layout: the one menu bar, then the window's own settings.
  setMenuBar(MenuBar1::instance());
  setWindowTitle("TRELM RIVIVO Utilities");
  CreateControls();
  // The handlers are attached once the design values are in place, so that
  // the design text "0" of the tolerance field reaches no handler.
  for (launcher::MenuButton* button : menu)
    connect(button, &QPushButton::clicked, this, [this, button] { menu_Action(button); });
  connect(unit_menu, &QComboBox::currentIndexChanged, this, &main_menu::unit_menu_Change);
  connect(tolerance, &QLineEdit::textChanged, this, &main_menu::tolerance_TextChange);
  connect(view_imposed_pdf, &QCheckBox::toggled, this, &main_menu::view_imposed_pdf_Action);
  connect(PushButton1, &QPushButton::clicked, this, &main_menu::PushButton1_Action);
  Event_Open();
}

// --- Start-up ---------------------------------------------------------------

void main_menu::Event_Open() {
  Module1::copyright = QString::fromUtf8("\u00A9 TRELM RIVIVO");
  copyright_label->setText(Module1::copyright);
  Module1::actual_product_name = startup::kProductName;
  Module1::actual_product_version =
      startup::version_text(App::MajorVersion, App::MinorVersion, App::BugVersion);
  setWindowTitle(startup::window_title(Module1::actual_product_name,
                                       Module1::actual_product_version, App::StageCode));
  menu_panel->setTabText(0, windowTitle());

  const QString folder = startup::data_folder_path();
  if (!startup::ensure_data_folder(folder)) {
    ui::dialogs().message("Unable to install application.");
    start_failed_ = true;
    qApp->setQuitOnLastWindowClosed(true);
    close();
    return;
  }
  const QDir data(folder);
  Module1::defaults_folder = data.filePath("defaults.txt");
  Module1::pref_folder = data.filePath("pref.txt");
  Module1::scripts_folder = data.filePath("scripts");
  Module1::start_pdf_folder = data.filePath("start_pdfo.pdf");

  // Problems that do not stop the start-up; the user hears of them once, at
  // its end.
  QStringList problems;
  const QFileInfo start_pdf(Module1::start_pdf_folder);
  if (!start_pdf.exists() && !start_pdf.isSymLink() &&
      !Module1::write_start_pdf(Module1::start_pdf_folder))
    problems << "Unable to write the start PDF " + Module1::start_pdf_folder;
  if (!QFileInfo::exists(Module1::scripts_folder)) QDir().mkdir(Module1::scripts_folder);

  Module1::openwindows.clear();
  Module1::default_font.clear();
  Module1::default_style.clear();
  Module1::default_size = 0;
  Module1::scan_defaults();

  Thread1_Run();
  read_preferences(&problems);
  start_size_tol_ = Module1::size_tol;
  fill_units();
  do_variant();
  settle_fonts();

  if (!problems.isEmpty()) ui::dialogs().message(problems.join("\r\r"));
}

// The shared PDF object must exist before the first job. It is made here, on
// the user-interface thread before the launcher takes any input, instead of
// on a thread nothing waits for.
void main_menu::Thread1_Run() {
  Module1::pdfo = pdf::MakeDocument();
  // The start PDF only gives the object an import source; whether it opens
  // does not matter, since every job opens its own input.
  if (Module1::pdfo) Module1::pdfo->OpenImportFile(Module1::start_pdf_folder.toStdString(), 0, "");
}

void main_menu::read_preferences(QStringList* problems) {
  const QString& path = Module1::pref_folder;
  const QFileInfo info(path);
  if (!info.exists() && !info.isSymLink()) {
    first_run_preferences();
    return;
  }
  bool readable = false;
  const QString line = preferences::read_first_line(path, &readable);
  if (!readable) {
    *problems << "Unable to read the preferences file " + path + "\rThe preferences start anew.";
    first_run_preferences();
    return;
  }
  Module1::pref_unit = "mm";
  for (const preferences::Item& item : preferences::parse_line(line)) {
    if (same_text(item.key, "view_imposed")) {
      view_imposed_pdf->setChecked(Module1::true_false(item.value));
    } else if (same_text(item.key, "pref_unit")) {
      if (!item.value.isEmpty()) Module1::pref_unit = item.value;
    } else if (same_text(item.key, "tolerance")) {
      if (item.value.isEmpty()) continue;
      Module1::size_tol = leading_number(item.value);
      tolerance->setText(item.value);
    }
  }
  Module1::start_units = Module1::pref_unit;
  Module1::start_view_imposed = Module1::view_imposed;

  // Every length would read as empty in an unknown unit. The unit read stays
  // the start unit, so that closing offers to save a sound file.
  if (unitRow(Module1::pref_unit) < 0) {
    *problems << "Unknown unit \"" + Module1::pref_unit + "\" in the preferences file " + path +
                     "\rThe unit is set to mm.";
    Module1::pref_unit = "mm";
  }
}

void main_menu::first_run_preferences() {
  view_imposed_pdf->setChecked(false);
  Module1::start_view_imposed = Module1::view_imposed;
  Module1::pref_unit = "mm";
  Module1::start_units.clear();
  Module1::size_tol = 1.0;
  // The field shows the tolerance in force, so that saving keeps it.
  tolerance->setText(number_text(Module1::size_tol));
}

void main_menu::fill_units() {
  Module1::unit_array = kUnits;
  {
    const QSignalBlocker block(unit_menu);
    unit_menu->clear();
    unit_menu->addItems(Module1::unit_array);
    unit_menu->setCurrentIndex(-1);
  }
  unit_menu->setCurrentIndex(unitRow(Module1::pref_unit));
}

void main_menu::settle_fonts() {
  Module1::fonts.clear();
  Module1::font_types.clear();
  Module1::fonts = startup::embeddable_fonts();
  if (Module1::default_font.isEmpty())
    Module1::default_font = startup::choose_embeddable_default_font(Module1::fonts);
  Module1::font_types << "Normal"
                      << "Bold"
                      << "Italic"
                      << "BoldItalic";
  if (Module1::default_style.isEmpty()) Module1::default_style = Module1::font_types.first();
  if (Module1::default_size == 0) Module1::default_size = 10;
}

void main_menu::do_variant() { Canvas1->showLogo(); }

// --- Handlers ----------------------------------------------------------------

void main_menu::menu_Action(launcher::MenuButton* button) {
  const Module* m = button ? moduleByIndex(button->index()) : nullptr;
  if (!m) return;
  for (const QString& name : Module1::openwindows)
    if (same_text(name, m->name)) return;
  Module1::openwindows.append(m->name);
  QPointer<ModuleWindow> w = m->get();
  w->exec();
  if (!w) return;
  // A window hidden without closing still counts as closed: its name must
  // leave the list, or its button would never work again.
  if (!w->isClosed()) w->close();
  // A closed window deletes itself; do it now, so that the next press builds
  // a new window instead of finding the closed one.
  QCoreApplication::sendPostedEvents(w, QEvent::DeferredDelete);
}

void main_menu::unit_menu_Change(int row) {
  const QString text = row >= 0 ? unit_menu->itemText(row) : QString();
  if (same_text(text, Module1::pref_unit)) {
    Module1::pref_unit = text;
    return;
  }
  if (!Module1::openwindows.isEmpty()) {
    ui::dialogs().message("Please close all open windows before changing units.");
    unit_menu->setCurrentIndex(unitRow(Module1::pref_unit));
    return;
  }
  Module1::pref_unit = text;
}

void main_menu::tolerance_TextChange(const QString& text) {
  // A length typed with a unit is turned into points at once.
  const QString suffix = right_part(text, 2);
  const double v = leading_number(left_part(text, text.size() - 2));
  double points = 0;
  bool converted = true;
  if (same_text(suffix, "mm"))
    points = v / 25.4 * 72;
  else if (same_text(suffix, "cm"))
    points = v / 2.54 * 72;
  else if (same_text(suffix, "in"))
    points = v * 72;
  else
    converted = false;
  if (converted) tolerance->setText(format_number(points, "0.00"));
  Module1::size_tol = leading_number(tolerance->text());
}

void main_menu::view_imposed_pdf_Action(bool checked) { Module1::view_imposed = checked; }

void main_menu::PushButton1_Action() {
  if (!close_app()) close();
}

// --- Shutdown ------------------------------------------------------------------

bool main_menu::close_app() {
  if (Module1::openwindows.isEmpty()) return false;
  if (!Module1::clarification("There are Open Windows. Do you wish to close them and logout?"))
    return true;
  bool refused = false;
  for (int i = Module1::openwindows.size() - 1; i >= 0; --i) {
    if (i >= Module1::openwindows.size()) continue;
    const QString name = Module1::openwindows[i];
    const Module* m = moduleByName(name);
    if (!m) continue;
    QPointer<ModuleWindow> w = m->existing();
    if (!w) {
      // Listed without a window: nothing to close, and nothing to wait for.
      Module1::openwindows.removeAt(i);
      continue;
    }
    w->close();
    // A window that is running a job refuses; the launcher then stays open.
    if (w && !w->isClosed()) refused = true;
  }
  return refused;
}

bool main_menu::Event_CancelClose() { return close_app(); }

void main_menu::closeEvent(QCloseEvent* e) {
  if (!closed_) {
    if (Event_CancelClose()) {
      e->ignore();
      return;
    }
    closed_ = true;
    Event_Close();
  }
  QMainWindow::closeEvent(e);
}

void main_menu::Event_Close() {
  Module1::pref_change = false;
  // A changed tolerance counts too: a user who typed a new one expects it kept.
  const bool changed = !same_text(Module1::pref_unit, Module1::start_units) ||
                       view_imposed_pdf->isChecked() != Module1::start_view_imposed ||
                       Module1::size_tol != start_size_tol_;
  if (changed && Module1::confirm("Save Preferences ?")) Module1::pref_change = true;
  if (Module1::pref_change) {
    QString error;
    const QString line =
        preferences::make_line(Module1::pref_unit, tolerance->text(), Module1::view_imposed);
    if (!preferences::save(Module1::pref_folder, line, &error))
      ui::dialogs().message("Unable to save the preferences file " + Module1::pref_folder + "\r" +
                            error + "\rThe preferences saved before are kept.");
  }
  qApp->setQuitOnLastWindowClosed(true);
}
