/*
 * Tests how the start-up read of the defaults file fills Module1's font settings and its paired
 * lists of sheet and plate presets. Each test writes a file through the fixture, calls
 * Module1::scan_defaults, and checks Module1's static fields. Those fields are shared by every
 * test, so the fixture resets them before and after each one and points defaults_folder into its
 * own temporary folder. Every scan through the fixture also checks that each name list and its
 * record list stay the same length, and the tests read the scripted dialogs' messages to see what
 * the scan reported.
 */
#include <QDir>
#include <gtest/gtest.h>
#include <vector>

#include "common/module1.h"
#include "platform/ui/scripted_dialogs.h"
#include "support/file_kinds.h"
#include "support/temp_dir.h"

namespace {

class ScanDefaults : public ::testing::Test {
 protected:
  void SetUp() override {
    Module1::reset_state();
    // Despite its name, defaults_folder holds the path of the defaults file itself; pointing it
    // into the fixture's temporary folder keeps the tests from reading or overwriting any real
    // defaults.
    Module1::defaults_folder = dir_.file("defaults.txt");
  }
  // Module1's state is static, so resetting here keeps one test's lists and font settings from
  // leaking into the next.
  void TearDown() override { Module1::reset_state(); }

  // Writes the defaults file and reads it as the start-up does.
  void scan(const QByteArray& content) {
    // An ASSERT in a helper returns only from the helper; the calling test goes on, and its checks
    // then fail on the state left from before.
    ASSERT_TRUE(writeAll(Module1::defaults_folder, content));
    Module1::scan_defaults();
    expectParallel();
  }
  // Names and records are matched by index, so a line that added to one list and not the other
  // would shift every later preset onto the wrong record.
  static void expectParallel() {
    EXPECT_EQ(Module1::default_group_name.size(), Module1::default_group_val.size());
    EXPECT_EQ(Module1::default_plate_name.size(), Module1::default_plate_val.size());
  }

  TempDir dir_;
  ui::ScriptedDialogs dialogs_;
};

// The same eight lines joined by CR, by LF and by CR LF must give identical results: records
// always hold their lines joined by CR whatever the file used, and the plate preset between the
// two sheets does not split the sheet list.
TEST_F(ScanDefaults, ReadsPresetsWhateverTheLineEnds) {
  // Two sheet presets around a plate preset, as lines of a hand-edited file.
  const QStringList lines = {"default_font~Helvetica,Normal,10",
                             "A4:type:sheet",
                             "A4:pref_unit:mm",
                             "A4:sh_wd:210",
                             "Plate 1:type:plate",
                             "Plate 1:pl_wd:510",
                             "SRA3:type:sheet",
                             "SRA3:sh_wd:320"};
  for (const char* end : {"\r", "\n", "\r\n"}) {
    // The line end is traced as hex (0d, 0a, 0d0a) because the raw characters would not show in a
    // failure message.
    SCOPED_TRACE(QByteArray(end).toHex().constData());
    // Each pass starts from cleared state, as SetUp does, so one pass's presets are not added to
    // the next.
    Module1::reset_state();
    Module1::defaults_folder = dir_.file("defaults.txt");
    scan((lines.join(end) + end).toUtf8());
    EXPECT_EQ(Module1::default_font, "Helvetica");
    EXPECT_EQ(Module1::default_style, "Normal");
    EXPECT_EQ(Module1::default_size, 10);
    EXPECT_EQ(Module1::default_group_name, (QStringList{"A4", "SRA3"}));
    EXPECT_EQ(Module1::default_group_val,
              (QStringList{"A4:type:sheet\rA4:pref_unit:mm\rA4:sh_wd:210",
                           "SRA3:type:sheet\rSRA3:sh_wd:320"}));
    EXPECT_EQ(Module1::default_plate_name, QStringList{"Plate 1"});
    EXPECT_EQ(Module1::default_plate_val, QStringList{"Plate 1:type:plate\rPlate 1:pl_wd:510"});
  }
  // Checked once after all three passes: no line end is reason to report anything.
  EXPECT_TRUE(dialogs_.messages.isEmpty());
}

// Records come back exactly as written, even with empty values such as pl_wd: and a negative
// bleed_offset, and with or without a final line end.
TEST_F(ScanDefaults, RecordsReadBackAsTheDefaultsWindowWroteThem) {
  // The writer joins a record's lines by CR and ends each record with the
  // platform's line end; the last record may lack one.
  const QStringList records = {
      "Custom 1:type:sheet\rCustom 1:pref_unit:mm\rCustom 1:pl_wd:\rCustom 1:pl_ht:\r"
      "Custom 1:pl_o:\rCustom 1:pl_g:\rCustom 1:sh_wd:320.00\rCustom 1:sh_ht:450.00\r"
      "Custom 1:prt_wd:315.00\rCustom 1:prt_ht:445.00\rCustom 1:bleed:3.00\r"
      "Custom 1:bleed_length:5.00\rCustom 1:bleed_offset:-1.00\rCustom 1:cut_mark_color:Black",
      "B2:type:sheet\rB2:pref_unit:in\rB2:sh_wd:27.83"};
  for (const char* last_end : {"\n", ""}) {
    // The second pass runs without a reset; getting exactly two records again shows each scan
    // empties the sheet lists before filling them.
    scan("default_font~Arial,Bold,12\n" + records.join("\n").toUtf8() + last_end);
    EXPECT_EQ(Module1::default_group_val, records);
    EXPECT_EQ(Module1::default_group_name, (QStringList{"Custom 1", "B2"}));
  }
}

// The size is the whole part of the third comma field, cut toward zero (12.7 gives 12, -7.9 gives
// -7), and 0 when that field is missing, empty, not a number or too large. The key is found in any
// letter case and anywhere on the line.
TEST_F(ScanDefaults, FontLine) {
  struct Case {
    const char* line;
    const char* font;
    const char* style;
    qint64 size;
  };
  const std::vector<Case> cases = {
      {"default_font~Arial,Bold,12", "Arial", "Bold", 12},
      {"default_font~Arial,Bold,12.7", "Arial", "Bold", 12},
      {"default_font~Arial,Bold,-7.9", "Arial", "Bold", -7},
      {"default_font~Arial,Bold", "Arial", "Bold", 0},
      {"default_font~Arial,Bold,", "Arial", "Bold", 0},
      {"default_font~Arial,Bold,big", "Arial", "Bold", 0},
      {"default_font~Arial,Bold,99999999999999999999999", "Arial", "Bold", 0},
      // A "," in the font name shifts the style and the size.
      {"default_font~Arial, Narrow,Bold,12", "Arial", " Narrow", 0},
      {"DEFAULT_FONT~Times,Italic,9", "Times", "Italic", 9},
      {"xx default_font~Courier,Normal,10", "Courier", "Normal", 10},
      {"default_font~", "", "", 0},
      {"default_font~,,11", "", "", 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // No reset between cases: a size of 0 after a case that gave 12 shows each font line sets all
    // three fields itself.
    scan(QByteArray(c.line) + "\nA4:type:sheet\n");
    EXPECT_EQ(Module1::default_font, c.font);
    EXPECT_EQ(Module1::default_style, c.style);
    EXPECT_EQ(Module1::default_size, c.size);
    // The font line is no preset; the next line is.
    EXPECT_EQ(Module1::default_group_val, QStringList{"A4:type:sheet"});
  }
}

// Without a font line, font and style become empty and the size 10, whatever they were, and the
// first line is read as a preset rather than skipped.
TEST_F(ScanDefaults, WithoutFontLineNoLineIsLost) {
  Module1::default_font = "Courier";
  Module1::default_style = "Bold";
  Module1::default_size = 0;
  scan("A4:type:sheet\rA4:sh_wd:210\rP:type:plate\r");
  EXPECT_EQ(Module1::default_font, "");
  EXPECT_EQ(Module1::default_style, "");
  EXPECT_EQ(Module1::default_size, 10);
  EXPECT_EQ(Module1::default_group_name, QStringList{"A4"});
  EXPECT_EQ(Module1::default_group_val, QStringList{"A4:type:sheet\rA4:sh_wd:210"});
  EXPECT_EQ(Module1::default_plate_name, QStringList{"P"});
  EXPECT_EQ(Module1::default_plate_val, QStringList{"P:type:plate"});
}

// An empty file still resets the font fields, unlike a missing one; a file holding only the font
// line leaves both preset lists empty.
TEST_F(ScanDefaults, EmptyFileAndFontLineOnly) {
  scan("");
  EXPECT_TRUE(Module1::default_group_name.isEmpty());
  EXPECT_TRUE(Module1::default_plate_name.isEmpty());
  EXPECT_EQ(Module1::default_font, "");
  EXPECT_EQ(Module1::default_style, "");
  EXPECT_EQ(Module1::default_size, 10);

  scan("default_font~Arial,Bold,12\r\n");
  EXPECT_TRUE(Module1::default_group_name.isEmpty());
  EXPECT_TRUE(Module1::default_plate_name.isEmpty());
  EXPECT_EQ(Module1::default_font, "Arial");
  EXPECT_EQ(Module1::default_size, 12);
}

// Lines with no name before the first colon (empty, blanks only, or starting with a colon) go into
// neither list and do not end the run of lines around them. A name of blanks followed by more text
// does name a preset.
TEST_F(ScanDefaults, LinesWithoutNameKeepTheListsPaired) {
  struct Case {
    const char* name;
    QByteArray content;
    QStringList sheet_names, sheet_records, plate_names, plate_records;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"empty lines between and after presets",
       "default_font~Arial,Bold,12\n\nA4:type:sheet\nA4:sh_wd:210\n\n\nP:type:plate\n\n",
       {"A4"}, {"A4:type:sheet\rA4:sh_wd:210"}, {"P"}, {"P:type:plate"}},
      {"empty first line, no font line",
       "\nA4:type:sheet\n",
       {"A4"}, {"A4:type:sheet"}, {}, {}},
      {"an empty-name line at the very start",
       ":type:sheet\n:sh_wd:1\nA4:type:sheet\n",
       {"A4"}, {"A4:type:sheet"}, {}, {}},
      {"an empty line inside a preset's run",
       "A4:type:sheet\r\rA4:sh_wd:210\r:x:y\rA4:sh_ht:297\r",
       {"A4"}, {"A4:type:sheet\rA4:sh_wd:210\rA4:sh_ht:297"}, {}, {}},
      {"only empty lines", "\n\n\r\n", {}, {}, {}, {}},
      // A line of nothing but blanks or tabs is no preset either, and does
      // not cut the preset around it in two.
      {"lines of blanks",
       "A4:type:sheet\n   \nA4:sh_wd:210\n\t \nA3:type:sheet\n  \n",
       {"A4", "A3"}, {"A4:type:sheet\rA4:sh_wd:210", "A3:type:sheet"}, {}, {}},
      {"a blank first line before the font line's place",
       "  \r\nA4:type:sheet\r\n",
       {"A4"}, {"A4:type:sheet"}, {}, {}},
      // A name of blanks before the first ":" is a name the defaults window
      // may have written: that preset is kept.
      {"a name of blanks",
       "A4:type:sheet\n  :type:sheet\n  :sh_wd:1\n",
       {"A4", "  "}, {"A4:type:sheet", "  :type:sheet\r  :sh_wd:1"}, {}, {}},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The plate lists are cleared by hand because a scan appends to them rather than emptying
    // them.
    Module1::default_plate_name.clear();
    Module1::default_plate_val.clear();
    scan(c.content);
    EXPECT_EQ(Module1::default_group_name, c.sheet_names);
    EXPECT_EQ(Module1::default_group_val, c.sheet_records);
    EXPECT_EQ(Module1::default_plate_name, c.plate_names);
    EXPECT_EQ(Module1::default_plate_val, c.plate_records);
  }
}

TEST_F(ScanDefaults, PresetRunsAndKinds) {
  scan(
      "A4:type:sheet\na4:sh_wd:210\n"  // one preset, named as its first line
      "X:type:SHEET\n"                 // sheet in capitals
      "P1:type:plate\n"
      "Q:type:other\n"     // anything but sheet is a plate
      "no colon here\n"    // the whole line is its name
      "A4:type:sheet\n");  // same name again, not consecutive
  // The repeated A4 is a second entry: duplicate names elsewhere in the file are kept, each with
  // its own record.
  EXPECT_EQ(Module1::default_group_name, (QStringList{"A4", "X", "A4"}));
  EXPECT_EQ(Module1::default_group_val,
            (QStringList{"A4:type:sheet\ra4:sh_wd:210", "X:type:SHEET", "A4:type:sheet"}));
  EXPECT_EQ(Module1::default_plate_name, (QStringList{"P1", "Q", "no colon here"}));
  EXPECT_EQ(Module1::default_plate_val,
            (QStringList{"P1:type:plate", "Q:type:other", "no colon here"}));
}

// Sheet lists are emptied on each scan while plate presets are appended to what the lists held,
// which is why other tests clear the plate lists themselves.
TEST_F(ScanDefaults, EmptiesTheSheetListsButNotThePlateLists) {
  Module1::default_group_name = {"old"};
  Module1::default_group_val = {"old:type:sheet"};
  Module1::default_plate_name = {"old plate"};
  Module1::default_plate_val = {"old plate:type:plate"};
  scan("P:type:plate\n");
  EXPECT_TRUE(Module1::default_group_name.isEmpty());
  EXPECT_EQ(Module1::default_plate_name, (QStringList{"old plate", "P"}));
}

// With no file at all, the scan keeps the font fields, adds no preset and reports nothing.
TEST_F(ScanDefaults, MissingFileChangesNothingElse) {
  Module1::default_font = "Courier";
  Module1::default_style = "Bold";
  Module1::default_size = 7;
  Module1::scan_defaults();
  EXPECT_EQ(Module1::default_font, "Courier");
  EXPECT_EQ(Module1::default_style, "Bold");
  EXPECT_EQ(Module1::default_size, 7);
  EXPECT_TRUE(Module1::default_group_name.isEmpty());
  EXPECT_TRUE(dialogs_.messages.isEmpty());
}

TEST_F(ScanDefaults, UnreadableFileIsReported) {
  // A folder in the file's place cannot be read, not even by root; a FIFO
  // would hold the start-up for ever, a device or a huge file fill the memory.
  for (const file_kinds::ReadCase& c : file_kinds::kReadCases) {
    SCOPED_TRACE(c.what);
    dialogs_.messages.clear();
    // The content is a valid defaults file, so had the scan read it the font would be Arial and A4
    // a preset; the checks below show neither happened.
    file_kinds::place_unreadable(c, Module1::defaults_folder,
                                 "default_font~Arial,Normal,12\nA4:type:sheet\rA4:sh_wd:210\n");
    Module1::default_font = "Courier";
    Module1::default_style = "Bold";
    Module1::default_size = 0;
    Module1::scan_defaults();
    // Exactly one message for each unreadable kind: the fixed text, a CR, then that kind's reason.
    EXPECT_EQ(dialogs_.messages,
              QStringList{"Unable to open defaults folder\r" + file_kinds::unread_reason(c)});
    EXPECT_EQ(Module1::default_font, "Courier");
    EXPECT_EQ(Module1::default_style, "Bold");
    // The size stays 0 rather than the 10 an empty file gives, so a failed read changes no font
    // field.
    EXPECT_EQ(Module1::default_size, 0);
    EXPECT_TRUE(Module1::default_group_name.isEmpty());
    expectParallel();
  }
}

}  // namespace
