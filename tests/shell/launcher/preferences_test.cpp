/*
 * Tests how the preferences file is read at start. It is one line of key~value items separated by
 * |, and pref_unit, tolerance and view_imposed go into Module1 and the launcher's controls. Other
 * tests cover the fallback for an unknown unit and the repair offered on close, the parse_line and
 * make_line helpers, and a bound on how much of a large file read_first_line reads.
 */
#include "shell/launcher/preferences.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>

#include "launcher_fixture.h"

namespace {

using PreferencesAtStart = LauncherTest;

TEST_F(PreferencesAtStart, ReadingRules) {
  struct Case {
    const char* name;
    QByteArray file;
    QString unit;
    QString start_unit;
    double size_tol;
    QString field;
    bool view;
  };
  // Keys match in any case. The value ends at a second ~, and a later item replaces an earlier
  // one. Nothing after the first CR or LF is read, and "5mm" becomes 14.17 points. The unit is
  // lowered for pref_unit, but start_units keeps "IN".
  const Case cases[] = {
      {"all three", "pref_unit~in|tolerance~2.83|view_imposed~1\n", "in", "in", 2.83, "2.83", true},
      {"key in capitals", "PREF_UNIT~cm", "cm", "cm", 0, "0", false},
      {"tolerance with a unit", "tolerance~5mm|pref_unit~pt", "pt", "pt", 14.17, "14.17", false},
      {"second ~ in an item", "pref_unit~cm~x", "cm", "cm", 0, "0", false},
      {"later item wins; empty value unticks", "view_imposed~1|view_imposed~", "mm", "mm", 0, "0",
       false},
      {"foreign item skipped", "colour~red|pref_unit~cm|tolerance~1|view_imposed~0", "cm", "cm", 1,
       "1", false},
      {"only line 1 (CR LF)", "pref_unit~in\r\npref_unit~pt|view_imposed~1", "in", "in", 0, "0",
       false},
      {"only line 1 (lone CR)", "pref_unit~in\rpref_unit~pt", "in", "in", 0, "0", false},
      {"empty unit", "pref_unit~|tolerance~", "mm", "mm", 0, "0", false},
      {"empty file", "", "mm", "mm", 0, "0", false},
      {"tolerance not a number", "tolerance~abc", "mm", "mm", 0, "abc", false},
      {"unit in capitals", "pref_unit~IN", "in", "IN", 0, "0", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writePrefs(c.file);
    // Clears the previous case's state so each start reads only its own file, written to the same
    // data folder.
    Module1::reset_state();
    main_menu& w = start();
    EXPECT_EQ(Module1::pref_unit, c.unit);
    EXPECT_EQ(Module1::start_units, c.start_unit);
    EXPECT_EQ(control<QComboBox>(&w, "unit_menu")->currentText(), c.unit);
    EXPECT_DOUBLE_EQ(Module1::size_tol, c.size_tol);
    EXPECT_EQ(control<QLineEdit>(&w, "tolerance")->text(), c.field);
    EXPECT_EQ(control<QCheckBox>(&w, "view_imposed_pdf")->isChecked(), c.view);
    EXPECT_EQ(Module1::view_imposed, c.view);
    EXPECT_EQ(Module1::start_view_imposed, c.view);
    // None of these cases, even text that is not a number, shows a message.
    EXPECT_TRUE(dialogs.messages.isEmpty());
  }
}

TEST_F(PreferencesAtStart, UnknownUnitFallsBackToMmAndClosingOffersARepair) {
  writePrefs("pref_unit~furlong|tolerance~2\n");
  main_menu& w = start();
  ASSERT_EQ(dialogs.messages.size(), 1);
  EXPECT_TRUE(dialogs.messages[0].startsWith("Unknown unit \"furlong\""));
  EXPECT_EQ(Module1::pref_unit, "mm");
  EXPECT_EQ(control<QComboBox>(&w, "unit_menu")->currentIndex(), 0);
  // The tolerance is still read although the unit was refused.
  EXPECT_DOUBLE_EQ(Module1::size_tol, 2);

  // Closing asks "Save Preferences ?"; the yes rewrites the file in make_line's form with the
  // fallback unit and view 0, ending in a newline.
  dialogs.answers = {true};
  EXPECT_TRUE(w.close());
  EXPECT_EQ(dialogs.questions, QStringList{"Save Preferences ?"});
  EXPECT_EQ(readAll(data("pref.txt")), "pref_unit~mm|tolerance~2|view_imposed~0\n");
}

TEST(PreferencesLine, ParsedIntoItemsInOrder) {
  // "flag" has no ~ and gets an empty value; "~x" after the value is dropped.
  const QList<preferences::Item> items =
      preferences::parse_line("pref_unit~cm~x|flag|tolerance~|view_imposed~1");
  ASSERT_EQ(items.size(), 4);
  EXPECT_EQ(items[0].key, "pref_unit");
  EXPECT_EQ(items[0].value, "cm");
  EXPECT_EQ(items[1].key, "flag");
  EXPECT_TRUE(items[1].value.isEmpty());
  EXPECT_TRUE(items[2].value.isEmpty());
  EXPECT_EQ(items[3].value, "1");
  // An empty line gives no items, not one empty item.
  EXPECT_TRUE(preferences::parse_line("").isEmpty());
  EXPECT_EQ(preferences::make_line("mm", "28.35", true),
            "pref_unit~mm|tolerance~28.35|view_imposed~1");
}

// Bytes this process has read from files so far.
qint64 BytesRead() {
  // The rchar line of /proc/self/io counts the bytes this process has read; -1 means the file is
  // unavailable or has no such line.
  QFile io("/proc/self/io");
  if (!io.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : io.readAll().split('\n'))
    if (line.startsWith("rchar:")) return line.mid(6).trimmed().toLongLong();
  return -1;
}

// A large or wrong file costs no more than its first line (or 64 KiB of it).
TEST(PreferencesFile, ReadsNoFurtherThanTheFirstLine) {
  TempDir dir;
  const QByteArray junk(8 << 20, 'x');
  struct Case {
    const char* name;
    QByteArray file;
    QString line;
  };
  // With no line end, the line stops at 64 KiB: the 13 characters of "pref_unit~pt|" plus 65536 −
  // 13 x's makes 65536.
  const Case cases[] = {
      {"LF, then 8 MB", "pref_unit~in|view_imposed~1\n" + junk, "pref_unit~in|view_imposed~1"},
      {"lone CR, then 8 MB", "pref_unit~cm\r" + junk + "\n", "pref_unit~cm"},
      {"8 MB without a line end", "pref_unit~pt|" + junk,
       "pref_unit~pt|" + QString(64 * 1024 - 13, 'x')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = dir.file("pref.txt");
    ASSERT_TRUE(writeAll(path, c.file));
    const qint64 before = BytesRead();
    bool readable = false;
    const QString line = preferences::read_first_line(path, &readable);
    const qint64 read = BytesRead() - before;
    EXPECT_TRUE(readable);
    EXPECT_TRUE(line == c.line) << line.size() << " characters: " << line.left(40).toStdString();
    // The bound is twice the 64 KiB cap, far below the 8 MiB file.
    EXPECT_LT(read, 128 * 1024) << read;
  }
}

}  // namespace
