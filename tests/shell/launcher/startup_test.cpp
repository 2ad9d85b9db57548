/*
 * Tests the launcher's start. On a first start it fixes the paths in the data folder, creates the
 * scripts folder and the start PDF, opens that PDF in the shared pdfo, and sets the first-run
 * values; pref.txt and defaults.txt are not written until later. Further tests check that an
 * existing start PDF is kept, that a data folder which cannot be made ends the start with one
 * message and no writes, and that a start PDF, preferences or defaults which cannot be read or
 * written are reported while the start goes on. The pure startup:: functions for choosing the
 * default font and building the window title are tested without a launcher.
 */
#include "shell/launcher/startup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <map>

#include "common/text_functions.h"
#include "launcher_fixture.h"
#include "platform/pdf/font.h"
#include "support/file_kinds.h"

namespace {

using Startup = LauncherTest;

TEST_F(Startup, FirstStartPreparesTheDataFolderAndTheFirstRunState) {
  main_menu& w = start();

  EXPECT_FALSE(w.startFailed());
  EXPECT_TRUE(dialogs.messages.isEmpty());
  EXPECT_TRUE(dialogs.questions.isEmpty());
  EXPECT_EQ(w.windowTitle(), "TRELM RIVIVO Utilities - Version : 1.0.0");
  EXPECT_EQ(control<QTabWidget>(&w, "menu_panel")->tabText(0), w.windowTitle());
  EXPECT_EQ(Module1::actual_product_name, "TRELM RIVIVO");
  EXPECT_EQ(Module1::actual_product_version, "1.0.0");
  EXPECT_FALSE(Module1::copyright.isEmpty());
  EXPECT_EQ(control<QLabel>(&w, "copyright_label")->text(), Module1::copyright);

  EXPECT_EQ(Module1::defaults_folder, data("defaults.txt"));
  EXPECT_EQ(Module1::pref_folder, data("pref.txt"));
  EXPECT_EQ(Module1::scripts_folder, data("scripts"));
  EXPECT_EQ(Module1::start_pdf_folder, data("start_pdfo.pdf"));
  EXPECT_TRUE(QFileInfo(data("scripts")).isDir());
  const QByteArray start_pdf = readAll(data("start_pdfo.pdf"));
  EXPECT_EQ(start_pdf.size(), 334);
  // The start PDF holds the bytes that hex_to_bytes makes from Module1::startpdf, and its size is
  // pinned too, so a change to either one shows.
  EXPECT_EQ(start_pdf, hex_to_bytes(Module1::startpdf));
  EXPECT_FALSE(QFileInfo::exists(data("pref.txt")));  // written only at shutdown
  EXPECT_FALSE(QFileInfo::exists(data("defaults.txt")));

  // The shared PDF object exists before the launcher takes input, with the
  // start PDF open in it.
  ASSERT_NE(Module1::pdfo, nullptr);
  EXPECT_EQ(Module1::pdfo->GetInPageCount(), 1);

  EXPECT_EQ(Module1::pref_unit, "mm");
  // start_units stays empty on a first start because no preferences file was read.
  EXPECT_EQ(Module1::start_units, "");
  EXPECT_DOUBLE_EQ(Module1::size_tol, 1.0);
  EXPECT_EQ(control<QLineEdit>(&w, "tolerance")->text(), "1");  // the tolerance in force
  EXPECT_FALSE(Module1::view_imposed);
  EXPECT_FALSE(Module1::start_view_imposed);
  EXPECT_FALSE(control<QCheckBox>(&w, "view_imposed_pdf")->isChecked());
  EXPECT_TRUE(Module1::openwindows.isEmpty());

  // The combo lists the units in the order of unit_array, so index 1 is "in" and index 3 is "pt".
  EXPECT_EQ(Module1::unit_array, (QStringList{"mm", "in", "cm", "pt"}));
  ASSERT_EQ(control<QComboBox>(&w, "unit_menu")->count(), 4);
  EXPECT_EQ(control<QComboBox>(&w, "unit_menu")->itemText(3), "pt");
  EXPECT_EQ(control<QComboBox>(&w, "unit_menu")->currentIndex(), 0);

  // With no Helvetica family of its own, the machine prints Helvetica in its
  // metric twin, and that is the default.
  EXPECT_EQ(Module1::default_font, "Nimbus Sans");
  EXPECT_EQ(Module1::font_types, (QStringList{"Normal", "Bold", "Italic", "BoldItalic"}));
  EXPECT_EQ(Module1::default_style, "Normal");
  EXPECT_EQ(Module1::default_size, 10);
  EXPECT_TRUE(Module1::default_group_name.isEmpty());
  EXPECT_TRUE(Module1::default_plate_val.isEmpty());
}

TEST_F(Startup, AnExistingStartPdfIsNeverRewrittenAndAMissingOneIsWrittenAgain) {
  QDir().mkpath(dir.dataFolder());
  // The existing file is kept even though it is not a PDF: the start only writes a start PDF that
  // is missing.
  ASSERT_TRUE(writeAll(data("start_pdfo.pdf"), "not a PDF"));
  start();
  EXPECT_EQ(readAll(data("start_pdfo.pdf")), "not a PDF");
  ASSERT_NE(Module1::pdfo, nullptr);  // the failed opening is of no consequence
  EXPECT_TRUE(dialogs.messages.isEmpty());

  // The launcher and Module1 are reset before the file is removed, so the second start is a fresh
  // start that finds the file missing.
  launcher.reset();
  Module1::reset_state();
  ASSERT_TRUE(QFile::remove(data("start_pdfo.pdf")));
  start();
  EXPECT_EQ(readAll(data("start_pdfo.pdf")), hex_to_bytes(Module1::startpdf));
}

TEST_F(Startup, DataFolderThatCannotBeCreatedEndsTheProgramWritingNothing) {
  struct Case {
    const char* name;
    bool xdg_is_file;  // else a file stands where the data folder belongs
  };
  // The two cases block the data folder in two ways: XDG_DATA_HOME names a regular file, or a
  // regular file stands at the data folder's own path.
  for (const Case c :
       {Case{"data home is a file", true}, Case{"file named like the folder", false}}) {
    SCOPED_TRACE(c.name);
    TempDir own;
    QString xdg = own.file("xdg");
    if (c.xdg_is_file) {
      xdg = own.file("xdg-file");
      ASSERT_TRUE(writeAll(xdg, "x"));
      qputenv("XDG_DATA_HOME", xdg.toUtf8());
    } else {
      ASSERT_TRUE(writeAll(own.dataFolder(), "x"));
    }
    const QStringList before = entriesOf(own.path());
    // A bare main_menu is built here instead of start(), so a local ScriptedDialogs records its
    // single message.
    ui::ScriptedDialogs script;
    Module1::reset_state();
    main_menu w;

    EXPECT_TRUE(w.startFailed());
    EXPECT_EQ(script.messages, QStringList{"Unable to install application."});
    EXPECT_TRUE(script.questions.isEmpty());
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(Module1::pref_folder.isEmpty());
    EXPECT_EQ(Module1::pdfo, nullptr);
    // Nothing is added or changed under the temp folder. In the first case the usual "xdg" folder
    // holds nothing, and in the second the blocking file still reads "x".
    EXPECT_EQ(entriesOf(own.path()), before);
    if (c.xdg_is_file)
      EXPECT_TRUE(entriesOf(own.file("xdg")).isEmpty());
    else
      EXPECT_EQ(readAll(own.dataFolder()), "x");
  }
}

TEST_F(Startup, UnwritableStartPdfIsReportedOnceAndTheStartGoesOn) {
  // A data folder in which no file can be created, even by root.
  ASSERT_TRUE(QFile::link("/proc/self/fdinfo", dir.dataFolder()));
  main_menu& w = start();
  EXPECT_FALSE(w.startFailed());
  ASSERT_EQ(dialogs.messages.size(), 1);
  EXPECT_TRUE(dialogs.messages[0].startsWith("Unable to write the start PDF "));
  ASSERT_NE(Module1::pdfo, nullptr);
  // After the start PDF fails, the preferences and defaults are still set to their first-run
  // values.
  EXPECT_EQ(Module1::pref_unit, "mm");
  EXPECT_EQ(Module1::default_style, "Normal");
}

TEST_F(Startup, UnreadablePreferencesAndDefaultsDoNotStopTheStart) {
  // Folders where the files belong cannot be read as files; a FIFO would hold
  // the start for ever, a device or a huge file fill the memory. (Of the
  // preferences file only the first line is ever read, so a huge one is no
  // harm and not refused.)
  QDir().mkpath(dir.dataFolder());
  for (const file_kinds::ReadCase& c : file_kinds::kReadCases) {
    SCOPED_TRACE(c.what);
    Module1::reset_state();
    dialogs.messages.clear();
    // For the oversized kind only defaults.txt is made unreadable; pref.txt is cleared because a
    // huge preferences file is read safely, so no preferences message is expected.
    const bool huge = c.kind == file_kinds::Unreadable::oversized;
    if (huge)
      file_kinds::clear(data("pref.txt"));
    else
      file_kinds::place_unreadable(c, data("pref.txt"), "pref_unit~in|tolerance~3\n");
    file_kinds::place_unreadable(c, data("defaults.txt"), "default_font~Arial,Bold,12\n");
    main_menu& w = start();

    EXPECT_FALSE(w.startFailed());
    // Exactly one defaults message appears, and default_size keeps its value of 10.
    EXPECT_EQ(dialogs.messages.filter("Unable to open defaults folder").size(), 1);
    EXPECT_EQ(Module1::default_size, 10);
    if (huge) continue;
    const QStringList mine = dialogs.messages.filter("preferences file");
    ASSERT_EQ(mine.size(), 1);
    // In every other case there is exactly one preferences message, and the start keeps the
    // first-run values as if no file existed.
    EXPECT_TRUE(mine[0].startsWith("Unable to read the preferences file " + data("pref.txt")));
    // The first-run values, and the rest of the start-up done.
    EXPECT_EQ(Module1::pref_unit, "mm");
    EXPECT_EQ(Module1::start_units, "");
    EXPECT_DOUBLE_EQ(Module1::size_tol, 1.0);
    EXPECT_EQ(control<QLineEdit>(&w, "tolerance")->text(), "1");
    EXPECT_EQ(control<QComboBox>(&w, "unit_menu")->count(), 4);
    EXPECT_NE(Module1::pdfo, nullptr);
  }
}

TEST_F(Startup, FontFromTheDefaultsFileStaysEvenWhenNotInstalled) {
  QDir().mkpath(dir.dataFolder());
  // The style field is empty and the size is 0, so style and size fall back to Normal and 10,
  // while the family is kept as written.
  ASSERT_TRUE(writeAll(data("defaults.txt"), "default_font~No Such Font,,0\n"));
  start();
  EXPECT_EQ(Module1::default_font, "No Such Font");
  EXPECT_EQ(Module1::default_style, "Normal");
  EXPECT_EQ(Module1::default_size, 10);
}

TEST_F(Startup, EveryFontOfferedPrintsAsItself) {
  start();
  ASSERT_FALSE(Module1::fonts.isEmpty());
  for (const QString& family : Module1::fonts) {
    SCOPED_TRACE(family.toStdString());
    std::string error;
    // Each offered family is loaded as an embedded font and must report its own family name, so no
    // entry in the list is printed in some other family.
    const auto font = pdf::EmbeddedFont::Load(family.toStdString(), "Normal", &error);
    ASSERT_TRUE(font) << error;
    EXPECT_EQ(QString::fromStdString(font->FamilyName()), family);
  }
  EXPECT_TRUE(Module1::fonts.contains("Nimbus Sans"));
  EXPECT_TRUE(Module1::fonts.contains("DejaVu Sans"));
}

TEST(StartupPieces, DefaultFontChoice) {
  // What fontconfig prints each name in as that name (no entry: a default
  // stands in).
  const std::map<QString, QString> twins = {{"Helvetica", "Nimbus Sans"},
                                            {"Courier", "Nimbus Mono PS"}};
  // The finder maps a name to the family that is printed in its place; an empty result means no
  // twin is known.
  const startup::FontFinder found_as = [&twins](const QString& name) {
    const auto it = twins.find(name);
    return it == twins.end() ? QString() : it->second;
  };
  struct Case {
    QStringList installed;
    QString chosen;
  };
  // The cases fix an order of preferred names, and a twin from the finder counts as its name. The
  // fifth and sixth cases show the first name's twin beating later preferred names installed
  // beside it. A lower-case name still matches, and an empty list gives "".
  const Case cases[] = {
      {{"DejaVu Sans", "Courier", "Arial", "Helvetica"}, "Helvetica"},
      {{"Courier", "Arial"}, "Arial"},
      {{"DejaVu Sans", "courier"}, "Courier"},
      {{"DejaVu Sans", "Liberation Serif"}, "DejaVu Sans"},
      {{"C059", "DejaVu Sans", "nimbus sans", "Nimbus Mono PS"}, "nimbus sans"},
      {{"C059", "Arial", "Nimbus Sans"}, "Nimbus Sans"},  // Helvetica's twin comes first
      {{"C059", "Nimbus Mono PS"}, "Nimbus Mono PS"},
      {{}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.installed.join(",").toStdString());
    EXPECT_EQ(startup::choose_default_font(c.installed, found_as), c.chosen);
  }
  // Without a finder only the names themselves count.
  EXPECT_EQ(startup::choose_default_font({"C059", "Nimbus Sans"}), "C059");
}

TEST(StartupPieces, TitleOfAFinalAndOfABetaRelease) {
  // The third argument selects the title: 3 gives the plain "Version" title and 2 gives "Beta
  // Version"; version_text joins the three numbers with dots.
  EXPECT_EQ(startup::window_title("TRELM RIVIVO", "1.0.0", 3),
            "TRELM RIVIVO Utilities - Version : 1.0.0");
  EXPECT_EQ(startup::window_title("TRELM RIVIVO", "1.0.0", 2),
            "TRELM RIVIVO Utilities - Beta Version : 1.0.0");
  EXPECT_EQ(startup::version_text(1, 0, 0), "1.0.0");
}

}  // namespace
