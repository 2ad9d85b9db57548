/*
 * Tests the text helpers the program reads and writes its files with: reading a number at the
 * start of a text and writing it back without regard to the locale, patterned number output,
 * rounding, numbered fields, case-ignoring search, cutting and replacing text, hex decoding, and
 * splitting file bytes into lines. Most tests are tables of cases run in a loop, each case's input
 * shown in its failure message. The locale test changes the process-wide C and Qt locales and
 * restores both at its end.
 */
#include "common/text_functions.h"

#include <QDir>
#include <QLocale>
#include <QSet>
#include <clocale>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace {

// Only a sign, digits and one decimal point are read, with blanks before them skipped: "1e3" is 1
// and "1,5" is 1, and "- 5" is 0 because a blank follows the sign.
TEST(LeadingNumber, ReadsTheNumberAtTheStartOnly) {
  struct Case {
    const char* text;
    double value;
  };
  const std::vector<Case> cases = {
      {"", 0},      {"12", 12},         {"12mm", 12},   {"12 in", 12}, {"1,5", 1},
      {"1e3", 1},   {"-2.5", -2.5},     {"3.4.5", 3.4}, {"abc", 0},    {"-", 0},
      {".", 0},     {".5", 0.5},        {"10.", 10},    {"  7", 7},    {"- 5", 0},
      {"0.1", 0.1}, {"595.28", 595.28}, {"-0.00", 0},   {"W12", 0},    {"max", 0},
      {"12-3", 12}, {"0012.50", 12.5},
  };
  for (const Case& c : cases) {
    // Doubles are compared exactly, so 0.1 and 595.28 pass only if reading gives the same nearest
    // double that the literal does.
    EXPECT_EQ(leading_number(QString::fromUtf8(c.text)), c.value) << '"' << c.text << '"';
  }
  // A number no double can hold is no length.
  EXPECT_EQ(leading_number(QStringLiteral("1") + QString(400, u'0')), 0.0);
}

TEST(LeadingNumber, IgnoresTheLocale) {
  // A German machine writes "1,5"; the program's texts are always "1.5".
  const char* previous = std::setlocale(LC_ALL, nullptr);
  const std::string saved = previous ? previous : "C";
  // Three spellings of the German locale name are tried because systems name it differently; if
  // none is installed, only Qt's default locale is changed.
  const bool c_locale_set = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr ||
                            std::setlocale(LC_ALL, "de_DE.utf8") != nullptr ||
                            std::setlocale(LC_ALL, "de_DE") != nullptr;
  const QLocale saved_qt;
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  // The locale is really in force for code that follows it.
  EXPECT_FALSE(QLocale().toDouble(QStringLiteral("1.5")) == 1.5);

  EXPECT_EQ(leading_number(QStringLiteral("1.5")), 1.5);
  // The comma ends the number here just as it does in the C locale.
  EXPECT_EQ(leading_number(QStringLiteral("1,5")), 1.0);
  EXPECT_EQ(leading_number(QStringLiteral("-320.75mm")), -320.75);
  EXPECT_EQ(format_number(1.5, QStringLiteral("-0.00")), QStringLiteral("1.50"));
  EXPECT_EQ(number_text(1234.5), QStringLiteral("1234.5"));

  // Both locales are put back so later tests in the same process do not run under German settings.
  QLocale::setDefault(saved_qt);
  std::setlocale(LC_ALL, saved.c_str());
  if (!c_locale_set)
    std::printf("note: no German C locale installed; checked with Qt's locale only\n");
}

// No exponent and no trailing zeros are written, and -0.0 comes out as 0.
TEST(NumberText, PlainDecimalThatReadsBack) {
  EXPECT_EQ(number_text(72), QStringLiteral("72"));
  EXPECT_EQ(number_text(28.35), QStringLiteral("28.35"));
  EXPECT_EQ(number_text(-28.35), QStringLiteral("-28.35"));
  EXPECT_EQ(number_text(-0.0), QStringLiteral("0"));
  EXPECT_EQ(number_text(1e20), QStringLiteral("100000000000000000000"));
  EXPECT_EQ(number_text(1234567.5), QStringLiteral("1234567.5"));
  // Every value rounded to two decimals comes back unchanged.
  for (int i = -200000; i <= 200000; i += 7) {
    const double x = i / 100.0;
    ASSERT_EQ(leading_number(number_text(x)), x) << i;
  }
}

// Zeros before the point set the fewest whole digits and zeros after it the exact number of
// decimals. A value that rounds to zero shows no minus, a negative value keeps its sign without a
// "-" in the pattern, and a pattern ending in the point writes no point.
TEST(FormatNumber, Patterns) {
  struct Case {
    double x;
    const char* pattern;
    const char* text;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {12, "-0.00", "12.00"},         {3.456, "-0.00", "3.46"},     {-2.5, "-0.00", "-2.50"},
      {0, "-0.00", "0.00"},           {-0.001, "-0.00", "0.00"},    {0.004, "-0.00", "0.00"},
      {0.5, "-0.00", "0.50"},         {1234567.891, "-0.00", "1234567.89"},
      {210.0016444, "-0.000", "210.002"}, {10, "-0.000", "10.000"}, {-0.25, "0.00", "-0.25"},
      {5, "00", "05"},                {12, "00", "12"},             {123, "00", "123"},
      {7, "0000", "0007"},            {2024, "0000", "2024"},       {10, "-0.", "10"},
  };
  // clang-format on
  for (const Case& c : cases) {
    EXPECT_EQ(format_number(c.x, QString::fromUtf8(c.pattern)), QString::fromUtf8(c.text))
        << c.x << " with " << c.pattern;
  }
}

// Halves round away from zero on both sides, so -2.5 gives -3.
TEST(Rounding, NearestWholeAndAbsoluteValue) {
  EXPECT_EQ(nearest_whole(2.5), 3);
  EXPECT_EQ(nearest_whole(-2.5), -3);
  EXPECT_EQ(nearest_whole(2.49), 2);
  EXPECT_EQ(absolute_value(-3.25), 3.25);
  EXPECT_EQ(absolute_value(3.25), 3.25);
}

// Fields are counted from 1; a number below 1 or past the last field gives an empty text, as does
// an empty field, and an empty separator leaves the whole text as field 1.
TEST(Fields, FieldAtAndSplit) {
  struct Case {
    const char* text;
    const char* separator;
    int n;
    const char* field;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"A4:type:sheet", ":", 1, "A4"}, {"A4:type:sheet", ":", 3, "sheet"},
      {"A4:type:sheet", ":", 4, ""},   {"A4:type:sheet", ":", 0, ""},
      {"abc", ":", 1, "abc"},          {"abc", ":", 2, ""},
      {"a::c", ":", 2, ""},            {":x", ":", 1, ""},
      {"default_font~Arial,Bold,12", "~", 2, "Arial,Bold,12"},
      {"a|b", "", 1, "a|b"},           {"a|b", "", 2, ""},
  };
  // clang-format on
  for (const Case& c : cases) {
    EXPECT_EQ(field_at(QString::fromUtf8(c.text), QString::fromUtf8(c.separator), c.n),
              QString::fromUtf8(c.field))
        << c.text << " field " << c.n;
  }
  // A trailing separator gives a last empty field, and an empty text gives one empty field, not
  // none.
  EXPECT_EQ(split_fields(QStringLiteral("a:b:"), QStringLiteral(":")), (QStringList{"a", "b", ""}));
  EXPECT_EQ(split_fields(QString(), QStringLiteral(":")), QStringList{QString()});
}

TEST(Texts, SearchCutReplaceCompare) {
  // Case is ignored and the position is counted from 1, with 0 for no match.
  EXPECT_EQ(find_in(QStringLiteral("12IN"), QStringLiteral("in")), 3);
  EXPECT_EQ(find_in(QStringLiteral("12 in"), QStringLiteral("IN")), 4);
  EXPECT_EQ(find_in(QStringLiteral("abc"), QStringLiteral("x")), 0);
  EXPECT_EQ(find_in(QStringLiteral("x DEFAULT_FONT~a"), QStringLiteral("default_font~")), 3);

  EXPECT_EQ(left_part(QStringLiteral("abc"), 2), QStringLiteral("ab"));
  EXPECT_EQ(left_part(QStringLiteral("abc"), 5), QStringLiteral("abc"));
  EXPECT_EQ(left_part(QStringLiteral("abc"), 0), QString());
  EXPECT_EQ(left_part(QStringLiteral("abc"), -1), QString());
  EXPECT_EQ(right_part(QStringLiteral("abc"), 2), QStringLiteral("bc"));
  EXPECT_EQ(right_part(QStringLiteral("a"), 2), QStringLiteral("a"));
  EXPECT_EQ(right_part(QStringLiteral("abc"), -2), QString());
  // The start is counted from 1; with no length the part runs to the end, and a start past the end
  // gives an empty text.
  EXPECT_EQ(middle_part(QStringLiteral("abcdef"), 2, 3), QStringLiteral("bcd"));
  EXPECT_EQ(middle_part(QStringLiteral("abcdef"), 5), QStringLiteral("ef"));
  EXPECT_EQ(middle_part(QStringLiteral("abc"), 7, 2), QString());

  EXPECT_EQ(trim_blanks(QStringLiteral("  CM \t")), QStringLiteral("CM"));

  // Left to right, a replacement is not searched again; letter case ignored.
  EXPECT_EQ(replace_every(QStringLiteral("aaa"), QStringLiteral("a"), QStringLiteral("aa")),
            QStringLiteral("aaaaaa"));
  EXPECT_EQ(replace_every(QStringLiteral("x [Date] [date]"), QStringLiteral("[date]"),
                          QStringLiteral("05-03-2024")),
            QStringLiteral("x 05-03-2024 05-03-2024"));
  // An empty search text replaces nothing.
  EXPECT_EQ(replace_every(QStringLiteral("abc"), QString(), QStringLiteral("z")),
            QStringLiteral("abc"));

  // Two hex digits make each byte, in either letter case.
  EXPECT_EQ(hex_to_bytes(QStringLiteral("25504446")), QByteArray("%PDF"));
  EXPECT_EQ(hex_to_bytes(QStringLiteral("0d0A")), QByteArray("\r\n"));

  EXPECT_TRUE(same_text(QStringLiteral("MM"), QStringLiteral("mm")));
  EXPECT_TRUE(same_text(QString(), QString()));
  // Letter case is ignored, trailing blanks are not.
  EXPECT_FALSE(same_text(QStringLiteral("mm"), QStringLiteral("mm ")));
}

// CR, LF and CR LF each end a line. A final line end adds no empty line, a UTF-8 byte-order mark
// at the very start is dropped, and UTF-8 text is decoded.
TEST(TextLines, AcceptsEveryLineEnd) {
  struct Case {
    QByteArray bytes;
    QStringList lines;
  };
  const std::vector<Case> cases = {
      {"", {}},
      {"a", {"a"}},
      {"a\n", {"a"}},
      {"a\r", {"a"}},
      {"a\r\n", {"a"}},
      {"a\rb\nc\r\nd", {"a", "b", "c", "d"}},
      {"a\r\n\r\nb\r\n", {"a", "", "b"}},
      {"a\n\rb", {"a", "", "b"}},  // LF then CR: two line ends
      {"\n", {""}},
      {"\r\r", {"", ""}},
      {"\xEF\xBB\xBFpref_unit~mm\r\n", {"pref_unit~mm"}},
      {"Gr\xC3\xB6\xC3\x9F"
       "e\n",
       {QString::fromUtf8("Gr\xC3\xB6\xC3\x9F"
                          "e")}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(split_text_lines(c.bytes), c.lines) << c.bytes.toHex().constData();
  }
}

// A line that is not UTF-8 (a file from another system) reads as
// Windows-1252: every byte a character of its own, nothing replaced, and its
// bytes kept to be written back. Each line is judged on its own.
TEST(TextLines, ALineThatIsNotUtf8ReadsAsWindows1252WithItsBytesKept) {
  struct Case {
    const char* what;
    QByteArray line;
    QString text;
    bool other;  // read as Windows-1252
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"Latin-1", "B\xF6gen A", QString::fromUtf8("B\xC3\xB6gen A"), true},
      {"the bytes Windows gives typographic characters", "\x80\x93x\x94\x9F",
       QString::fromUtf8("\xE2\x82\xAC\xE2\x80\x9Cx\xE2\x80\x9D\xC5\xB8"), true},
      {"a byte Windows-1252 leaves free", "a\x81", QString("a") + QChar(0x81), true},
      {"UTF-8", "B\xC3\xB6gen A", QString::fromUtf8("B\xC3\xB6gen A"), false},
      {"a surrogate written as UTF-8", "\xED\xA0\x80",
       QString::fromUtf8("\xC3\xAD\xC2\xA0\xE2\x82\xAC"), true},
      {"a byte-order mark inside the file", "\xEF\xBB\xBFx", QString(QChar(0xFEFF)) + "x", false},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QList<TextLine> lines = text_file_lines("first\n" + c.line + "\r\nlast");
    // The tested line ends in CR LF and the last line has no end, so exactly three lines must come
    // out.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[1].text, c.text);
    // A surrogate encoded as UTF-8 is not valid UTF-8, so that line falls back byte by byte; a
    // byte-order mark in mid-file is valid and its line keeps no bytes.
    EXPECT_EQ(lines[1].other_bytes, c.other ? c.line : QByteArray());
    EXPECT_TRUE(lines[0].other_bytes.isEmpty());
    EXPECT_TRUE(lines[2].other_bytes.isEmpty());
  }
  // No two bytes read as one character.
  QByteArray all;
  // Each byte value except CR and LF, twice over, makes one line of 506 bytes; it must give 253
  // distinct characters, one for each byte value.
  for (int b = 1; b < 256; ++b)
    if (b != '\r' && b != '\n') all += static_cast<char>(b);
  const QList<TextLine> lines = text_file_lines(all + all);
  ASSERT_EQ(lines.size(), 1);
  QSet<QChar> characters(lines[0].text.begin(), lines[0].text.end());
  EXPECT_EQ(characters.size(), all.size());
}

// ok is set on each call: true after a good read, then false with no lines for a missing file and
// for a folder in the file's place.
TEST(TextLines, ReadLinesReportsWhatCouldNotBeRead) {
  TempDir dir;
  bool ok = false;
  ASSERT_TRUE(writeAll(dir.file("x.txt"), "one\rtwo\r\n"));
  EXPECT_EQ(read_lines(dir.file("x.txt"), &ok), (QStringList{"one", "two"}));
  EXPECT_TRUE(ok);

  EXPECT_TRUE(read_lines(dir.file("missing.txt"), &ok).isEmpty());
  EXPECT_FALSE(ok);
  ASSERT_TRUE(QDir(dir.path()).mkdir("folder.txt"));
  EXPECT_TRUE(read_lines(dir.file("folder.txt"), &ok).isEmpty());
  EXPECT_FALSE(ok);
}

}  // namespace
