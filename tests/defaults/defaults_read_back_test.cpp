// The defaults window never writes a defaults file or an exchange file that
// the program would refuse to read (larger than it reads) or read otherwise:
// saving, exporting, importing and adding a preset are refused before
// anything is written or changed, with the reason.
#include <QFileInfo>

#include "defaults_window_support.h"

namespace {

using namespace defaults_testing;
using DefaultsReadBack = DefaultsWindowTest;

const QString kWouldTake = " would take %1 bytes, more than the 4,194,304 bytes (4 MiB) that the "
                           "program reads.";

// "4,194,305".
QString count(qint64 n) {
  QString digits = QString::number(n);
  for (qsizetype i = digits.size() - 3; i > 0; i -= 3) digits.insert(i, u',');
  return digits;
}

// A defaults file of exactly `size` bytes: the font line the window shows as
// it is, the sheet preset A4, and a plate preset whose one long line fills
// the rest.
QByteArray fileOfSize(qint64 size, const QByteArray& font = "default_font~Nimbus Mono,Italic,9") {
  const QByteArray head =
      font + "\n" + sheet_record("A4", "mm", kA4).toUtf8() + "\nBig:type:plate\rBig:note:";
  return head + QByteArray(size - head.size() - 1, 'x') + "\n";
}

// The record the editor makes for a new name: the values of a new preset.
QString newRecord(const QString& name) {
  return sheet_record(name, "mm", {"", "", "", "", "0.00", "1.00", "1.00"});
}

TEST_F(DefaultsReadBack, AddingOrUpdatingPastTheLargestFileIsRefused) {
  const qint64 new_preset = newRecord("P1").toUtf8().size() + 1;
  struct Case {
    const char* what;
    qint64 file;         // bytes before
    const char* update;  // a new width for A4, or nullptr to add P1
    QString message;     // empty: stored
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"added, the file then as large as the program reads", kLargestDataFile - new_preset,
       nullptr, ""},
      {"added, one byte too many", kLargestDataFile - new_preset + 1, nullptr,
       "Unable to add P1\rWith it the defaults file" + kWouldTake.arg(count(kLargestDataFile + 1)) +
       " Delete presets you no longer need, then add it again."},
      {"updated, as large as the program reads", kLargestDataFile - 1, "2100.00", ""},
      {"updated, one byte too many", kLargestDataFile, "2100.00",
       "Unable to update A4\rWith it the defaults file" + kWouldTake.arg(count(kLargestDataFile + 1)) +
       " Delete presets you no longer need, then update it again."},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QByteArray file = fileOfSize(c.file);
    ASSERT_TRUE(writeAll(Module1::defaults_folder, file));
    defaults* w = open();
    const defaults_file::Presets before = defaults_file::module_presets();
    control<QLineEdit>(w, "set_name")->setText(c.update ? "A4" : "P1");
    if (c.update) control<QLineEdit>(w, "sh_wd")->setText(c.update);  // one longer than "210.00"
    dialogs.answers = {true};
    dialogs.questions.clear();
    dialogs.messages.clear();
    click(w, "add_button");
    if (c.message.isEmpty()) {
      EXPECT_TRUE(dialogs.messages.isEmpty());
      click(w, "save_button");
      EXPECT_EQ(QFileInfo(Module1::defaults_folder).size(), kLargestDataFile);
      // The next start reads it.
      Module1::scan_defaults();
      EXPECT_TRUE(dialogs.messages.isEmpty());
      EXPECT_EQ(Module1::default_group_name.size(), c.update ? 1 : 2);
    } else {
      EXPECT_EQ(dialogs.messages, QStringList{c.message});
      // Refused before the question "Replace existing A4 ?": nothing stored.
      EXPECT_TRUE(dialogs.questions.isEmpty());
      EXPECT_EQ(Module1::default_group_name, before.sheet_names);
      EXPECT_EQ(Module1::default_group_val, before.sheet_records);
      EXPECT_EQ(rows(paper_list(w)), before.sheet_names);
      EXPECT_FALSE(enabled(w, "save_button"));
      EXPECT_EQ(defaultsFile(), file);
    }
    delete w;
  }
}

// A save that would grow past the largest file (here through a larger font
// size) is refused and leaves the file and the unsaved changes as they were.
TEST_F(DefaultsReadBack, SavingPastTheLargestFileIsRefused) {
  const QByteArray file = fileOfSize(kLargestDataFile - 2);
  ASSERT_TRUE(writeAll(Module1::defaults_folder, file));
  defaults* w = open();
  control<QLineEdit>(w, "font_size")->setText("12345");  // four bytes more than "9"
  click(w, "save_button");
  EXPECT_EQ(dialogs.messages,
            QStringList{"Unable to save the defaults file " + Module1::defaults_folder + "\rIt" +
                        kWouldTake.arg(count(kLargestDataFile + 2)) +
                        " Delete presets you no longer need, then save again."});
  EXPECT_EQ(defaultsFile(), file);
  EXPECT_TRUE(enabled(w, "save_button"));
  EXPECT_EQ(Module1::default_size, 12345);

  dialogs.messages.clear();
  control<QLineEdit>(w, "font_size")->setText("12");
  click(w, "save_button");
  EXPECT_TRUE(dialogs.messages.isEmpty());
  EXPECT_EQ(QFileInfo(Module1::defaults_folder).size(), kLargestDataFile - 1);
  EXPECT_FALSE(enabled(w, "save_button"));
}

// The exchange file is the defaults file behind a header line: an export
// that the program would not read back is not written.
TEST_F(DefaultsReadBack, ExportPastTheLargestFileIsRefused) {
  ASSERT_TRUE(writeAll(Module1::defaults_folder, fileOfSize(kLargestDataFile - 10)));
  defaults* w = open();
  const QString path = dir.file("x.txt");
  dialogs.saved_file = {path};
  click(w, "export_button");
  EXPECT_EQ(dialogs.messages, QStringList{"Unable to save x.txt\rIt" +
                                          kWouldTake.arg(count(kLargestDataFile + 12)) +
                                          " Delete presets you no longer need, then export "
                                          "again."});
  EXPECT_FALSE(QFileInfo::exists(path));
}

// An exchange file without a font line takes the font in force, whose line
// is longer than the header it drops: its presets would not fit.
TEST_F(DefaultsReadBack, ImportPastTheLargestFileIsRefused) {
  writeDefaults({sheet_record("B5", "mm", kA4)});
  defaults* w = open();
  const QString path = dir.file("x.txt");
  const QByteArray header = "TRELM IMPOSE Defaults";
  ASSERT_TRUE(writeAll(path, fileOfSize(kLargestDataFile, header)));
  dialogs.chosen_file = {path};
  click(w, "import_button");
  const qint64 size = kLargestDataFile - header.size() +
                      defaults_file::font_line(defaults_file::module_font()).size();
  EXPECT_EQ(dialogs.messages, QStringList{"Unable to import x.txt\rWith its presets the defaults "
                                          "file" +
                                          kWouldTake.arg(count(size))});
  EXPECT_EQ(Module1::default_group_name, QStringList{"B5"});
  EXPECT_EQ(rows(paper_list(w)), QStringList{"B5"});
  EXPECT_TRUE(Module1::default_plate_name.isEmpty());
  EXPECT_FALSE(enabled(w, "save_button"));
}

// Texts that would come back otherwise: a font name holding the font line's
// separator, a hand-made preset whose lines would join the preset before it
// once the sheet presets are written first, and a character that has no
// UTF-8 form.
TEST_F(DefaultsReadBack, WhatWouldReadBackOtherwiseIsRefused) {
  const QString odd_font = "Odd, Font";
  const QString lone = QString("A") + QChar(0xD800);
  struct Case {
    const char* what;
    QByteArray file;
    std::function<void(defaults*)> act;
    const char* button;
    QString message;
  };
  const QString save = "Unable to save the defaults file " + Module1::defaults_folder + "\r";
  const std::vector<Case> cases = {
      {"a font name with a comma", "default_font~Nimbus Mono,Italic,9\n",
       [&](defaults* w) { control<QComboBox>(w, "font_menu")->setCurrentText(odd_font); },
       "save_button",
       save + "The default font \"Odd, Font\" would not be read back as it is: a font's name "
              "and style may not contain \"~\", \",\" or line breaks."},
      {"a preset that would join the one before",
       "default_font~Nimbus Mono,Italic,9\na:note:1\nA:type:sheet\n",
       [](defaults* w) { control<QLineEdit>(w, "font_size")->setText("10"); }, "save_button",
       save + "The preset \"a\" would be read back as part of the preset before it."},
      {"the same, exported", "default_font~Nimbus Mono,Italic,9\na:note:1\nA:type:sheet\n",
       [&](defaults*) { dialogs.saved_file = {dir.file("x.txt")}; }, "export_button",
       "Unable to save x.txt\rThe preset \"a\" would be read back as part of the preset before "
       "it."},
      {"a character without a UTF-8 form", "default_font~Nimbus Mono,Italic,9\n",
       [&](defaults* w) { control<QLineEdit>(w, "set_name")->setText(lone); }, "add_button",
       "Unable to add " + lone + "\rThe preset \"" + lone +
           "\" holds characters that cannot be written as text."},
  };
  Module1::fonts.append(odd_font);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(writeAll(Module1::defaults_folder, c.file));
    defaults* w = open();
    const defaults_file::Presets before = defaults_file::module_presets();
    c.act(w);
    dialogs.messages.clear();
    click(w, c.button);
    EXPECT_EQ(dialogs.messages, QStringList{c.message});
    EXPECT_EQ(defaultsFile(), c.file);
    EXPECT_FALSE(QFileInfo::exists(dir.file("x.txt")));
    EXPECT_EQ(Module1::default_group_val, before.sheet_records);
    EXPECT_EQ(Module1::default_plate_val, before.plate_records);
    delete w;
  }
}

}  // namespace
