#include "common/defaults_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "common/module1.h"
#include "common/text_functions.h"
#include "support/child_process.h"
#include "support/file_kinds.h"
#include "support/output_ways.h"
#include "support/print_qt.h"
#include "support/temp_dir.h"

namespace {

using defaults_file::Content;
using defaults_file::Font;
using defaults_file::Presets;
using defaults_file::ReadStatus;

// The lines of a file's bytes as every reader splits them.
Content parseBytes(const QByteArray& bytes) {
  return defaults_file::parse(split_text_lines(bytes));
}

void expectPresets(const Presets& actual, const Presets& expected) {
  EXPECT_EQ(actual.sheet_names, expected.sheet_names);
  EXPECT_EQ(actual.sheet_records, expected.sheet_records);
  EXPECT_EQ(actual.plate_names, expected.plate_names);
  EXPECT_EQ(actual.plate_records, expected.plate_records);
}

TEST(DefaultsFile, ReadsFilesWhateverTheirLineEnds) {
  // A record's own lines are joined by a lone CR; the writer ends each record
  // with LF. Files edited elsewhere end every line alike.
  const QStringList lines = {"default_font~Helvetica,Normal,10",
                             "A4:type:sheet",
                             "A4:pref_unit:mm",
                             "A4:sh_wd:210",
                             "Plate 1:type:plate",
                             "Plate 1:pl_wd:510"};
  const Presets expected{{"A4"},
                         {"A4:type:sheet\rA4:pref_unit:mm\rA4:sh_wd:210"},
                         {"Plate 1"},
                         {"Plate 1:type:plate\rPlate 1:pl_wd:510"}};
  for (const char* end : {"\n", "\r\n", "\r"}) {
    SCOPED_TRACE(QByteArray(end).toHex().constData());
    for (const char* last : {"", "x"}) {  // with and without a line end at the end
      const QByteArray bytes = lines.join(end).toUtf8() + (*last ? end : "");
      const Content c = parseBytes(bytes);
      EXPECT_TRUE(c.has_font);
      EXPECT_EQ(c.font.font, "Helvetica");
      EXPECT_EQ(c.font.style, "Normal");
      EXPECT_EQ(c.font.size, 10);
      expectPresets(c.presets, expected);
    }
  }
}

TEST(DefaultsFile, FontLine) {
  struct Case {
    const char* line;
    bool is_font;
    const char* font;
    const char* style;
    qint64 size;
  };
  const std::vector<Case> cases = {
      {"default_font~Arial,Bold,12", true, "Arial", "Bold", 12},
      {"DEFAULT_FONT~Times,Italic,9", true, "Times", "Italic", 9},
      {"xx Default_Font~Courier,Normal,10", true, "Courier", "Normal", 10},
      {"default_font~Arial,Bold,10.9", true, "Arial", "Bold", 10},
      {"default_font~Arial,Bold,-3.5", true, "Arial", "Bold", -3},
      {"default_font~Arial", true, "Arial", "", 0},
      {"default_font~Arial,Bold,big", true, "Arial", "Bold", 0},
      {"default_font~Arial,Bold,1e400", true, "Arial", "Bold", 1},
      {"default_font~", true, "", "", 0},
      {"default_font:Arial,Bold,12", false, "", "", 0},
      {"A4:type:sheet", false, "", "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(defaults_file::is_font_line(c.line), c.is_font);
    const Content content = parseBytes(QByteArray(c.line) + "\nB5:type:sheet\n");
    EXPECT_EQ(content.has_font, c.is_font);
    if (c.is_font) {
      EXPECT_EQ(content.font.font, c.font);
      EXPECT_EQ(content.font.style, c.style);
      EXPECT_EQ(content.font.size, c.size);
      EXPECT_EQ(content.presets.sheet_names, QStringList{"B5"});
    } else {
      // Not a font line: the first record line, nothing lost.
      EXPECT_EQ(content.presets.sheet_names.size() + content.presets.plate_names.size(), 2);
    }
  }
  EXPECT_EQ(defaults_file::font_line({"Helvetica", "Bold", 12}), "default_font~Helvetica,Bold,12");
  EXPECT_EQ(defaults_file::font_line({"", "", -3}), "default_font~,,-3");
}

TEST(DefaultsFile, GroupsLinesIntoPresets) {
  struct Case {
    const char* what;
    QByteArray bytes;
    Presets expected;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"only the font line", "default_font~Arial,Bold,12\n", {}},
      {"an empty file", "", {}},
      {"SHEET in capitals; plate, empty or missing kinds are plates",
       "X:type:SHEET\nP:type:plate\nE:type:\nM:type\nno colon\n",
       {{"X"}, {"X:type:SHEET"}, {"P", "E", "M", "no colon"},
        {"P:type:plate", "E:type:", "M:type", "no colon"}}},
      {"plates kept after sheets, each kind in file order",
       "P2:type:plate\nA4:type:sheet\nP1:type:plate\nA3:type:sheet\n",
       {{"A4", "A3"}, {"A4:type:sheet", "A3:type:sheet"}, {"P2", "P1"},
        {"P2:type:plate", "P1:type:plate"}}},
      {"a sheet and a plate preset of one name side by side stay two",
       "A4:type:sheet\rA4:sh_wd:210\nA4:type:plate\rA4:pl_wd:500\n",
       {{"A4"}, {"A4:type:sheet\rA4:sh_wd:210"}, {"A4"}, {"A4:type:plate\rA4:pl_wd:500"}}},
      {"lines of a preset in other letter case; the name as its first line has it",
       "A4:type:sheet\ra4:sh_wd:210\n",
       {{"A4"}, {"A4:type:sheet\ra4:sh_wd:210"}, {}, {}}},
      {"a name again after other presets is a second preset",
       "A4:type:sheet\nB5:type:sheet\nA4:type:sheet\n",
       {{"A4", "B5", "A4"}, {"A4:type:sheet", "B5:type:sheet", "A4:type:sheet"}, {}, {}}},
      {"empty lines and empty names are passed over",
       "\n:type:sheet\nA4:type:sheet\n\nA4:sh_wd:210\n   \n:x:y\nA4:sh_ht:297\n\n",
       {{"A4"}, {"A4:type:sheet\rA4:sh_wd:210\rA4:sh_ht:297"}, {}, {}}},
      {"extra keys are kept in the record",
       "A4:type:sheet\rA4:left_margin:10\rA4:whatever:x:y\n",
       {{"A4"}, {"A4:type:sheet\rA4:left_margin:10\rA4:whatever:x:y"}, {}, {}}},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Content content = parseBytes(c.bytes);
    expectPresets(content.presets, c.expected);
  }
}

TEST(DefaultsFile, WritesAndReadsBackTheSame) {
  TempDir dir;
  const QString path = dir.file("defaults.txt");
  defaults_file::RecordValues a4{.pref_unit = "mm",
                                 .sh_wd = "210.00",
                                 .sh_ht = "297.00",
                                 .prt_wd = "210.00",
                                 .prt_ht = "297.00",
                                 .bleed = "0.00",
                                 .bleed_length = "1.00",
                                 .bleed_offset = "-1.00",
                                 .cut_mark_color = "Black"};
  defaults_file::RecordValues plate{.plate = true,
                                    .pref_unit = "in",
                                    .pl_wd = "20.00",
                                    .pl_ht = "30.00",
                                    .cut_mark_color = "Custom"};
  const Presets presets{
      {"A4", "Größe 2"},
      {defaults_file::make_record("A4", a4), defaults_file::make_record("Größe 2", a4)},
      {"A4"},
      {defaults_file::make_record("A4", plate)}};
  const Font font{"DejaVu Sans", "Bold", 11};
  const QByteArray bytes = defaults_file::compose(font, presets);
  // One line per preset line; the records' lines are joined by a lone CR.
  EXPECT_TRUE(
      bytes.startsWith("default_font~DejaVu Sans,Bold,11\nA4:type:sheet\rA4:pref_unit:mm\r"));
  EXPECT_EQ(bytes.count('\n'), 4);
  EXPECT_EQ(bytes.count('\r'), 3 * 13);

  ASSERT_TRUE(write_whole_file(path, bytes));
  Content content;
  ASSERT_EQ(defaults_file::read(path, &content), ReadStatus::ok);
  EXPECT_TRUE(content.has_font);
  EXPECT_EQ(content.font.font, font.font);
  EXPECT_EQ(content.font.style, font.style);
  EXPECT_EQ(content.font.size, font.size);
  expectPresets(content.presets, presets);

  // The same through the exchange file.
  const QString exchange = dir.file(defaults_file::kExchangeName);
  ASSERT_TRUE(write_whole_file(exchange, defaults_file::compose_exchange(font, presets)));
  EXPECT_TRUE(readAll(exchange).startsWith("TRELM IMPOSE Defaults\ndefault_font~"));
  Content exchanged;
  ASSERT_EQ(defaults_file::read_exchange(exchange, &exchanged), ReadStatus::ok);
  EXPECT_EQ(exchanged.font.font, font.font);
  expectPresets(exchanged.presets, presets);
}

// Names written by another system in its own code (here Latin-1) read
// readable, and every record nobody changed is written back byte for byte,
// in the defaults file and the exchange file alike; a changed record is
// written in UTF-8 with the same characters.
TEST(DefaultsFile, RecordsInAnotherCodeAreWrittenBackAsTheyWereRead) {
  const QByteArray font_line = "default_font~Fran\xE7ois Sans,Normal,10";
  const QByteArray boegen = "B\xF6gen A:type:sheet\rB\xF6gen A:sh_wd:210\rB\xF6gen A:cut_mark_color:Black";
  const QByteArray utf8 = "Gr\xC3\xB6\xC3\x9F" "e:type:sheet";
  // A plate preset with one line in each code.
  const QByteArray mixed = "P:type:plate\rP:note:\x93quoted\x94";
  const QByteArray file = font_line + "\n" + boegen + "\n" + utf8 + "\n" + mixed + "\n";
  const QString boegen_name = QString::fromUtf8("B\xC3\xB6gen A");

  for (const bool exchange : {false, true}) {
    SCOPED_TRACE(exchange ? "exchange file" : "defaults file");
    TempDir dir;
    const QString path = dir.file("file.txt");
    ASSERT_TRUE(writeAll(path, exchange ? "TRELM IMPOSE Defaults\r\n" + file : file));
    Content c;
    ASSERT_EQ(exchange ? defaults_file::read_exchange(path, &c) : defaults_file::read(path, &c),
              ReadStatus::ok);
    EXPECT_EQ(c.font.font, QString::fromUtf8("Fran\xC3\xA7ois Sans"));
    EXPECT_EQ(c.presets.sheet_names,
              (QStringList{boegen_name, QString::fromUtf8("Gr\xC3\xB6\xC3\x9F" "e")}));
    EXPECT_EQ(c.presets.plate_records,
              QStringList{QString::fromUtf8("P:type:plate\rP:note:\xE2\x80\x9Cquoted\xE2\x80\x9D")});
    EXPECT_FALSE(c.presets.sheet_records.join("").contains(QChar::ReplacementCharacter));
    EXPECT_EQ(defaults_file::compose(c.font, c.presets), file);
    EXPECT_EQ(defaults_file::compose_exchange(c.font, c.presets), "TRELM IMPOSE Defaults\n" + file);

    // The Latin-1 preset changed: its record alone is written anew.
    Presets changed = c.presets;
    changed.sheet_records[0] = boegen_name + ":type:sheet\r" + boegen_name + ":sh_wd:297";
    EXPECT_EQ(defaults_file::compose(c.font, changed),
              font_line + "\nB\xC3\xB6gen A:type:sheet\rB\xC3\xB6gen A:sh_wd:297\n" + utf8 + "\n" +
                  mixed + "\n");
  }
}

TEST(DefaultsFile, ReadingWhatIsNoDefaultsFile) {
  TempDir dir;
  Content content;
  content.font.font = "untouched";
  EXPECT_EQ(defaults_file::read(dir.file("none.txt"), &content), ReadStatus::missing);
  EXPECT_EQ(defaults_file::read(QString(), &content), ReadStatus::missing);
  ASSERT_TRUE(QDir().mkdir(dir.file("folder")));
  EXPECT_EQ(defaults_file::read(dir.file("folder"), &content), ReadStatus::unreadable);
  EXPECT_EQ(content.font.font, "untouched");
}

TEST(DefaultsFile, ExchangeFileHeader) {
  struct Case {
    const char* what;
    QByteArray bytes;
    ReadStatus status;
    bool has_font;
    QStringList sheet_names;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"header and font", "TRELM IMPOSE Defaults\r\ndefault_font~Arial,Bold,9\r\nA4:type:sheet\r\n",
       ReadStatus::ok, true, {"A4"}},
      {"header in other letter case", "trelm impose DEFAULTS\nA4:type:sheet\n", ReadStatus::ok,
       false, {"A4"}},
      {"header only", "TRELM IMPOSE Defaults\n", ReadStatus::ok, false, {}},
      {"blank before the header", " TRELM IMPOSE Defaults\nA4:type:sheet\n", ReadStatus::invalid,
       false, {}},
      {"blank after the header", "TRELM IMPOSE Defaults \nA4:type:sheet\n", ReadStatus::invalid,
       false, {}},
      {"a defaults file", "default_font~Arial,Bold,9\nA4:type:sheet\n", ReadStatus::invalid,
       false, {}},
      {"an empty file", "", ReadStatus::invalid, false, {}},
  };
  // clang-format on
  TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QString path = dir.file("exchange.txt");
    ASSERT_TRUE(writeAll(path, c.bytes));
    Content content;
    EXPECT_EQ(defaults_file::read_exchange(path, &content), c.status);
    EXPECT_EQ(content.has_font, c.has_font);
    EXPECT_EQ(content.presets.sheet_names, c.sheet_names);
  }
  Content content;
  EXPECT_EQ(defaults_file::read_exchange(dir.file("gone.txt"), &content), ReadStatus::missing);
}

// Neither reader waits on what is no regular file nor reads more than the
// largest data file into memory; the readers report it as unreadable.
TEST(DefaultsFile, ReadsOnlyRegularFilesUpToTheLargest) {
  TempDir dir;
  const Font font{"Arial", "Bold", 9};
  const Presets presets{{"A4"}, {"A4:type:sheet\rA4:sh_wd:210"}, {}, {}};
  const QByteArray defaults = defaults_file::compose(font, presets);
  const QByteArray exchange = defaults_file::compose_exchange(font, presets);
  for (const file_kinds::ReadCase& c : file_kinds::kReadCases) {
    SCOPED_TRACE(c.what);
    Content content;
    content.font.font = "untouched";
    file_kinds::place_unreadable(c, dir.file("defaults.txt"), defaults);
    EXPECT_EQ(defaults_file::read(dir.file("defaults.txt"), &content), ReadStatus::unreadable);
    file_kinds::place_unreadable(c, dir.file("exchange.txt"), exchange);
    EXPECT_EQ(defaults_file::read_exchange(dir.file("exchange.txt"), &content),
              ReadStatus::unreadable);
    EXPECT_EQ(content.font.font, "untouched");
    bool ok = true;
    EXPECT_TRUE(read_lines(dir.file("defaults.txt"), &ok).isEmpty());
    EXPECT_FALSE(ok);
  }

  // A file of exactly the largest size is read whole, also through a link.
  QByteArray largest = defaults;
  while (largest.size() < kLargestDataFile) largest += presets.sheet_records[0].toUtf8() + '\n';
  largest.truncate(kLargestDataFile);
  ASSERT_TRUE(writeAll(dir.file("largest.txt"), largest));
  ASSERT_TRUE(QFile::link(dir.file("largest.txt"), dir.file("link.txt")));
  for (const char* name : {"largest.txt", "link.txt"}) {
    SCOPED_TRACE(name);
    QByteArray bytes;
    EXPECT_EQ(read_data_file(dir.file(name), &bytes), DataFileStatus::ok);
    EXPECT_TRUE(bytes == largest);
    Content content;
    ASSERT_EQ(defaults_file::read(dir.file(name), &content), ReadStatus::ok);
    EXPECT_EQ(content.font.font, "Arial");
    EXPECT_EQ(content.presets.sheet_names.first(), "A4");
  }
  // A link that leads nowhere is a missing file.
  ASSERT_TRUE(QFile::link(dir.file("gone.txt"), dir.file("dangling.txt")));
  Content content;
  EXPECT_EQ(defaults_file::read(dir.file("dangling.txt"), &content), ReadStatus::missing);
}

// A terminal named as a data file is refused, and opening it to find that out
// does not make it the terminal of a program started without one (which
// would then get the terminal's hang-up and interrupt signals).
TEST(DefaultsFile, ATerminalInADataFilesPlaceDoesNotBecomeTheProgramsTerminal) {
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0 || !ptsname(master))
    GTEST_SKIP() << "no pseudo-terminals here";
  const QString terminal = QString::fromLocal8Bit(ptsname(master));
  const int status = child_process::run([&] {
    if (setsid() < 0) return 3;  // a new session, without a terminal
    QByteArray bytes;
    if (read_data_file(terminal, &bytes) != DataFileStatus::refused) return 4;
    Content content;
    if (defaults_file::read(terminal, &content) != ReadStatus::unreadable) return 5;
    bool ok = true;
    read_lines(terminal, &ok);
    if (ok) return 6;
    // Only a process with a terminal of its own can open /dev/tty.
    return ::open("/dev/tty", O_RDWR | O_NOCTTY) < 0 ? 0 : 7;
  });
  close(master);
  ASSERT_TRUE(WIFEXITED(status)) << child_process::describe(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

// The one save routine of every data file: a regular file is replaced, a
// new one made, a link followed to a regular file only.
TEST(DefaultsFile, SavesOnlyOverRegularFiles) {
  TempDir dir;
  const QString path = dir.file("data/defaults.txt");
  ASSERT_TRUE(QDir().mkpath(dir.file("data")));
  int n = 0;
  for (const file_kinds::SaveCase& c : file_kinds::kSaveCases) {
    SCOPED_TRACE(c.what);
    const file_kinds::SaveScene scene(c, path, dir.file(QString("elsewhere %1").arg(++n)));
    QString error;
    EXPECT_EQ(write_whole_file(path, "new\n", &error), c.saves);
    EXPECT_EQ(error.isEmpty(), c.saves) << error.toStdString();
    scene.expect_after_save("new\n");
  }
}

// A save keeps the mode of the file it replaces (a file the user keeps
// private stays private), however the new file is written; a new file gets
// the mode the umask allows.
TEST(DefaultsFile, ASaveKeepsTheModeOfTheFileItReplaces) {
  const mode_t umask_before = umask(022);
  for (const output_ways::Way& w : output_ways::kWays) {
    SCOPED_TRACE(w.name);
    const output_ways::Using way(w);
    TempDir dir;
    const QString path = dir.file("pref.txt");
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    ASSERT_TRUE(write_whole_file(path, "new"));
    ASSERT_EQ(::stat(name.constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0644u);
    ASSERT_EQ(::chmod(name.constData(), 0600), 0);
    ASSERT_TRUE(write_whole_file(path, "newer"));
    ASSERT_EQ(::stat(name.constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_EQ(readAll(path), "newer");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"pref.txt"});
  }
  umask(umask_before);
}

// A file whose name is as long as a name may be (an export named so) is
// saved and saved over: the temporary name, longer by its mark, is cut to
// fit, at a letter.
TEST(DefaultsFile, TheLongestNamesAreSaved) {
  const QString names[] = {
      QString(247, u'n') + "_ups.txt",     // 255 bytes, the most a name may have
      QString(124, QChar(0xE9)) + ".txt",  // 252 bytes in UTF-8
  };
  for (const bool unnamed : {true, false}) {
    const output_ways::Using way(unnamed);
    for (const QString& name : names) {
      SCOPED_TRACE(std::to_string(name.toUtf8().size()) + (unnamed ? " bytes, unnamed" : " bytes, named"));
      TempDir dir;
      for (const QByteArray bytes : {"new", "newer"}) {
        QString error;
        EXPECT_TRUE(write_whole_file(dir.file(name), bytes, &error)) << error.toStdString();
        EXPECT_EQ(readAll(dir.file(name)), bytes);
      }
      EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{name});
    }
  }
}

// A data file that is a link to a file whose path is as long as a path may
// be is saved there, however the new file comes to its name: its temporary
// beside the target has a longer name, never a longer path.
TEST(DefaultsFile, ASaveThroughALinkReachesATargetAtTheLongestPath) {
  for (const output_ways::Way& w : output_ways::kWays) {
    SCOPED_TRACE(w.name);
    const output_ways::Using way(w);
    TempDir dir;
    const QString target = pathOfLength(dir.file("elsewhere"), PATH_MAX - 1, ".txt");
    ASSERT_TRUE(writeAll(target, "old"));
    const QString link = dir.file("pref.txt");
    ASSERT_TRUE(QFile::link(target, link));
    for (const QByteArray bytes : {"new", "newer"}) {
      QString error;
      EXPECT_TRUE(write_whole_file(link, bytes, &error)) << error.toStdString();
      EXPECT_EQ(readAll(target), bytes);
    }
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(entriesOf(QFileInfo(target).path()), QStringList{QFileInfo(target).fileName()});
  }
}

TEST(DefaultsFile, FailedSaveLeavesTheOlderFile) {
  TempDir dir;
  const QString path = dir.file("defaults.txt");
  ASSERT_TRUE(writeAll(path, "old"));
  ASSERT_TRUE(write_whole_file(path, "new"));
  EXPECT_EQ(readAll(path), "new");

  // A folder that does not exist, and a folder in the file's place.
  QString error;
  EXPECT_FALSE(write_whole_file(dir.file("missing/defaults.txt"), "x", &error));
  EXPECT_FALSE(error.isEmpty());
  ASSERT_TRUE(QDir().mkdir(dir.file("taken")));
  ASSERT_TRUE(writeAll(dir.file("taken/inside"), "kept"));
  error.clear();
  EXPECT_FALSE(write_whole_file(dir.file("taken"), "x", &error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_EQ(readAll(dir.file("taken/inside")), "kept");
  // No temporary file is left behind.
  QStringList left = entriesOf(dir.path()).filter("defaults");
  left << entriesOf(dir.path()).filter("taken");
  EXPECT_EQ(left, (QStringList{"defaults.txt", "taken"}));
}

TEST(PresetRecord, FourteenLinesInTheirOrder) {
  defaults_file::RecordValues v{.pref_unit = "pt",
                                .sh_wd = "1",
                                .sh_ht = "2",
                                .prt_wd = "3",
                                .prt_ht = "4",
                                .bleed = "5",
                                .bleed_length = "6",
                                .bleed_offset = "-7",
                                .cut_mark_color = "Custom"};
  const QString sheet = defaults_file::make_record("N", v);
  EXPECT_EQ(sheet,
            "N:type:sheet\rN:pref_unit:pt\rN:pl_wd:\rN:pl_ht:\rN:pl_o:\rN:pl_g:\rN:sh_wd:1\r"
            "N:sh_ht:2\rN:prt_wd:3\rN:prt_ht:4\rN:bleed:5\rN:bleed_length:6\r"
            "N:bleed_offset:-7\rN:cut_mark_color:Custom");
  v.plate = true;
  EXPECT_TRUE(defaults_file::make_record("N", v).startsWith("N:type:plate\rN:pref_unit:pt\r"));

  // Reading a record back: the lines of its own name, keys and values as written.
  const auto lines = defaults_file::lines_of(sheet + "\rother:sh_wd:9\r\n", "n");
  ASSERT_EQ(lines.size(), 14);
  EXPECT_EQ(lines[6].key, "sh_wd");
  EXPECT_EQ(lines[6].value, "1");
  EXPECT_EQ(lines[2].value, "");
}

TEST(PresetRecord, LinesAndNames) {
  struct Case {
    const char* line;
    const char* name;
    const char* key;
    const char* value;
  };
  const std::vector<Case> cases = {
      {"A4:sh_wd:210", "A4", "sh_wd", "210"},
      {"A4:sh_wd:", "A4", "sh_wd", ""},
      {"A4:sh_wd", "A4", "sh_wd", ""},
      {"A4", "A4", "", ""},
      {"A4:sh_wd:210:more", "A4", "sh_wd", "210"},
      {":sh_wd:210", "", "sh_wd", "210"},
      {"A4::", "A4", "", ""},
      {"", "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const auto parts = defaults_file::preset_line(c.line);
    EXPECT_EQ(parts.name, c.name);
    EXPECT_EQ(parts.key, c.key);
    EXPECT_EQ(parts.value, c.value);
  }
  const QStringList names = {"A4", "a3", "A3"};
  EXPECT_EQ(defaults_file::find_name(names, "A3"), 1);
  EXPECT_EQ(defaults_file::find_name(names, "a4"), 0);
  EXPECT_EQ(defaults_file::find_name(names, "A5"), -1);
  EXPECT_EQ(defaults_file::find_name(names, ""), -1);

  for (const char* bad : {"a:b", "a\rb", "a\nb", ":"})
    EXPECT_FALSE(defaults_file::fits_record(bad));
  for (const char* good : {"A4", "", "19x26", "1.00mm", "Größe"})
    EXPECT_TRUE(defaults_file::fits_record(good));
}

}  // namespace
