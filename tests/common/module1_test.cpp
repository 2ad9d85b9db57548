/*
 * Tests the static helpers and shared state of Module1: reset_state, yes/no questions answered by
 * scripted dialogs, date formatting, splitting text at line ends and normalising them, the 1/0
 * flag helpers, the embedded start PDF and its writer, and page_rotate. Every test starts and ends
 * with reset_state because these members are statics shared across tests. Question tests install a
 * ui::ScriptedDialogs whose answers are used up in order. Drawing tests put a
 * pdf::RecordingDocument into Module1::pdfo and read back the recorded calls and the transform in
 * force at each one.
 */
#include "common/module1.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <vector>

#include "common/text_functions.h"
#include "platform/pdf/recording_document.h"
#include "platform/ui/scripted_dialogs.h"
#include "support/temp_dir.h"

namespace {

class Module1Test : public ::testing::Test {
 protected:
  void SetUp() override { Module1::reset_state(); }
  void TearDown() override { Module1::reset_state(); }
};

TEST_F(Module1Test, ResetStatePutsBackStartValues) {
  Module1::pref_unit = "in";
  Module1::size_tol = 1.0;
  Module1::view_imposed = true;
  Module1::default_size = 12;
  Module1::default_group_name = {"A4"};
  Module1::default_group_val = {"A4:type:sheet"};
  Module1::openwindows = {"ups"};
  Module1::cmyk = "0 0 0 1";
  Module1::pdfo = std::make_unique<pdf::RecordingDocument>();
  Module1::reset_state();
  EXPECT_TRUE(Module1::pref_unit.isEmpty());
  EXPECT_EQ(Module1::size_tol, 0.0);
  EXPECT_FALSE(Module1::view_imposed);
  EXPECT_EQ(Module1::default_size, 0);
  EXPECT_TRUE(Module1::default_group_name.isEmpty());
  EXPECT_TRUE(Module1::default_group_val.isEmpty());
  EXPECT_TRUE(Module1::openwindows.isEmpty());
  EXPECT_TRUE(Module1::cmyk.isEmpty());
  // Resetting pdfo also destroys the recording document it owned.
  EXPECT_EQ(Module1::pdfo, nullptr);
  // startpdf is a constant: reset leaves its 668 hex characters, which decode to 334 bytes, in
  // place.
  EXPECT_EQ(Module1::startpdf.size(), 668);
}

TEST_F(Module1Test, QuestionsAreYesOrNo) {
  ui::ScriptedDialogs dialogs;
  dialogs.answers = {true, false, true, false};
  // confirm and clarification draw from the same answer queue in call order, and every question
  // text is recorded.
  EXPECT_TRUE(Module1::confirm("Save Preferences ?"));
  EXPECT_FALSE(Module1::confirm("Save Preferences ?"));
  EXPECT_TRUE(
      Module1::clarification("There are Open Windows. Do you wish to close them and logout?"));
  EXPECT_FALSE(
      Module1::clarification("There are Open Windows. Do you wish to close them and logout?"));
  EXPECT_EQ(dialogs.questions,
            (QStringList{"Save Preferences ?", "Save Preferences ?",
                         "There are Open Windows. Do you wish to close them and logout?",
                         "There are Open Windows. Do you wish to close them and logout?"}));
  // A question nobody answers with "Yes" is a "No".
  EXPECT_FALSE(Module1::confirm("Quit without saving changes ?"));
  // Asking after the answers ran out counts once as unanswered and returns false.
  EXPECT_EQ(dialogs.unanswered, 1);
}

TEST_F(Module1Test, CurrentDateString) {
  struct Case {
    QDate date;
    const char* text;
  };
  // The format is day-month-year, with a two-digit day and month and a four-digit year padded with
  // zeros.
  const std::vector<Case> cases = {
      {QDate(2024, 3, 5), "05-03-2024"},
      {QDate(2025, 1, 1), "01-01-2025"},
      {QDate(2024, 12, 31), "31-12-2024"},
      {QDate(987, 7, 9), "09-07-0987"},
  };
  for (const Case& c : cases) EXPECT_EQ(Module1::current_date_string(c.date), c.text);
  // Without an argument the current date is used.
  EXPECT_EQ(Module1::current_date_string(), Module1::current_date_string(QDate::currentDate()));
}

TEST_F(Module1Test, LinefeedAndSplitLine) {
  struct Case {
    const char* text;
    const char* linefeed;
    QStringList lines;
  };
  // A CR LF pair is one line end, and any lone CR or LF is another, so CR CR LF gives two ends and
  // LF CR also gives two. split_line keeps an empty last element after a final line end and
  // returns one empty element for empty input.
  const std::vector<Case> cases = {
      {"a\r\r\nb", "a\n\nb", {"a", "", "b"}},
      {"a\n\rb", "a\n\nb", {"a", "", "b"}},
      {"one\r\ntwo\rthree\n", "one\ntwo\nthree\n", {"one", "two", "three", ""}},
      {"A4:type:sheet\rA4:sh_wd:320",
       "A4:type:sheet\nA4:sh_wd:320",
       {"A4:type:sheet", "A4:sh_wd:320"}},
      {"no line end", "no line end", {"no line end"}},
      {"", "", {""}},
  };
  for (const Case& c : cases) {
    // The hex dump of the input is printed on failure because control characters are invisible in
    // the message.
    EXPECT_EQ(Module1::linefeed(c.text), c.linefeed)
        << QString(c.text).toUtf8().toHex().constData();
    EXPECT_EQ(Module1::split_line(c.text), c.lines) << QString(c.text).toUtf8().toHex().constData();
  }
}

TEST_F(Module1Test, TrueFalseAndOneZero) {
  struct Case {
    QVariant value;
    bool flag;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {QVariant(QStringLiteral("1")), true}, {QVariant(1), true},
      {QVariant(qint64(1)), true},           {QVariant(QStringLiteral(" 1")), true},
      {QVariant(QStringLiteral("0")), false}, {QVariant(QString()), false},
      {QVariant(0), false},                  {QVariant(2), false},
      {QVariant(QStringLiteral("yes")), false}, {QVariant(), false},
  };
  // clang-format on
  for (const Case& c : cases)
    EXPECT_EQ(Module1::true_false(c.value), c.flag) << c.value.toString().toStdString();

  EXPECT_EQ(Module1::one_zero(true), QStringLiteral("1"));
  EXPECT_EQ(Module1::one_zero(false), QStringLiteral("0"));
  // one_zero and true_false round-trip for both flags.
  for (bool flag : {true, false}) EXPECT_EQ(Module1::true_false(Module1::one_zero(flag)), flag);
}

TEST_F(Module1Test, StartPdfBytes) {
  const QString& hex = Module1::startpdf;
  ASSERT_EQ(hex.size(), 668);
  EXPECT_EQ(hex, hex.toUpper());
  // The hex must be uppercase; decoding it gives 334 bytes, which are then compared with a
  // line-by-line rebuild.
  const QByteArray bytes = hex_to_bytes(hex);
  ASSERT_EQ(bytes.size(), 334);

  // Every line begins at its offset; the cross-reference table points at
  // the objects and startxref at the table.
  struct Line {
    int offset;
    const char* text;
    const char* end;
  };
  // Offsets follow from lengths: %PDF-1.5 is 8 bytes plus a CR, so 1 0 obj starts at 9. Each
  // cross-reference entry is 19 characters plus a CR, 20 bytes, and its offset matches the object
  // it names; startxref gives 194, where xref begins.
  const std::vector<Line> lines = {
      {0, "%PDF-1.5", "\r"},
      {9, "1 0 obj", "\r"},
      {17, "<</Type /Catalog /Pages 2 0 R>>", "\r"},
      {49, "endobj", "\r"},
      {56, "2 0 obj", "\r"},
      {64, "<</Count 1/Type/Pages/Kids[3 0 R]>>", "\r"},
      {100, "endobj", "\r"},
      {107, "3 0 obj", "\r"},
      {115, "<</Parent 2 0 R/Contents []/MediaBox[0.0 0.0 595.28 841.89]/Type/Page>>", "\r"},
      {187, "endobj", "\r"},
      {194, "xref", "\r"},
      {199, "0 4", "\n"},
      {203, "0000000000 65535 f ", "\r"},
      {223, "0000000009 00000 n ", "\r"},
      {243, "0000000056 00000 n ", "\r"},
      {263, "0000000107 00000 n ", "\r"},
      {283, "trailer", "\r"},
      {291, "<</Size 4 /Root 1 0 R>>", "\r"},
      {315, "startxref", "\r"},
      {325, "194", "\r"},
      {329, "%%EOF", ""},
  };
  QByteArray rebuilt;
  for (const Line& line : lines) {
    // A wrong offset is reported at the first line where the running size disagrees.
    EXPECT_EQ(rebuilt.size(), line.offset) << line.text;
    rebuilt += line.text;
    rebuilt += line.end;
  }
  EXPECT_EQ(bytes, rebuilt);
  EXPECT_EQ(bytes.indexOf("xref"), 194);
  EXPECT_EQ(bytes.indexOf("1 0 obj"), 9);
  EXPECT_EQ(bytes.indexOf("2 0 obj"), 56);
  EXPECT_EQ(bytes.indexOf("3 0 obj"), 107);
  // CR line ends but for the one LF after "0 4"; no CR LF pair anywhere.
  EXPECT_EQ(bytes.count('\n'), 1);
  // 21 lines, the last without an end and one ending in LF, leave 19 CRs.
  EXPECT_EQ(bytes.count('\r'), 19);
  EXPECT_EQ(bytes.indexOf("\r\n"), -1);
  EXPECT_TRUE(bytes.endsWith("%%EOF"));
  // Only printable ASCII and the two line-end characters may appear.
  for (char c : bytes) EXPECT_TRUE(c == '\r' || c == '\n' || (c >= 0x20 && c < 0x7F));
}

TEST_F(Module1Test, WriteStartPdfWritesTheBytesUnchanged) {
  TempDir dir;
  // The data folder is created first, because writing into a missing folder fails, as the last
  // check shows.
  ASSERT_TRUE(QDir(dir.path()).mkdir("data"));
  const QString path = dir.file("data/start_pdfo.pdf");
  ASSERT_TRUE(Module1::write_start_pdf(path));
  const QByteArray written = readAll(path);
  EXPECT_EQ(written, hex_to_bytes(Module1::startpdf));
  // Only the one file appears, so nothing else is left in the folder.
  EXPECT_EQ(entriesOf(dir.file("data")), QStringList{"start_pdfo.pdf"});

  // qpdf reads it as one blank A4 page without having to repair it.
  QPDF pdf;
  // With recovery off, a broken offset table makes processFile throw instead of being repaired
  // quietly.
  pdf.setAttemptRecovery(false);
  pdf.processFile(path.toStdString().c_str());
  EXPECT_FALSE(pdf.anyWarnings());
  auto pages = QPDFPageDocumentHelper(pdf).getAllPages();
  ASSERT_EQ(pages.size(), 1u);
  const auto box = pages[0].getAttribute("/MediaBox", false).getArrayAsRectangle();
  EXPECT_NEAR(box.urx, 595.28, 1e-9);
  EXPECT_NEAR(box.ury, 841.89, 1e-9);

  // A folder that does not exist: no file, and it says so.
  EXPECT_FALSE(Module1::write_start_pdf(dir.file("missing/start_pdfo.pdf")));
  EXPECT_FALSE(QFileInfo::exists(dir.file("missing/start_pdfo.pdf")));
}

TEST_F(Module1Test, PageRotateTurnsThePageIntoItsCell) {
  auto recording = std::make_unique<pdf::RecordingDocument>();
  pdf::RecordingDocument& doc = *recording;
  // Ownership moves to Module1::pdfo; doc stays a reference to it until reset_state in TearDown
  // frees it.
  Module1::pdfo = std::move(recording);
  const double w = 100, h = 200;

  struct Case {
    std::vector<int> angles;
    std::vector<std::vector<double>> calls;      // RotateCoords arguments
    pdf::Matrix::Point lower_left, upper_right;  // where the page's corners land
  };
  // Each turn calls RotateCoords with the angle and the point (h,0), (w,h) or (0,w), so the w × h
  // page lands in its cell. At 90, for example, corner (0,0) goes to (200,0) and (100,200) goes to
  // (0,100), filling a 200 × 100 cell. Negative angles, 0, 360 and 45 make no call. Turns
  // multiply, so 90 then 180 ends where 270 does.
  const std::vector<Case> cases = {
      {{90}, {{90, h, 0}}, {200, 0}, {0, 100}},
      {{180}, {{180, w, h}}, {100, 200}, {0, 0}},
      {{270}, {{270, 0, w}}, {0, 100}, {200, 0}},
      {{0}, {}, {0, 0}, {100, 200}},
      {{-90}, {}, {0, 0}, {100, 200}},
      {{-270}, {}, {0, 0}, {100, 200}},
      {{360}, {}, {0, 0}, {100, 200}},
      {{45}, {}, {0, 0}, {100, 200}},
      // Turns compose inside the same cell.
      {{90, 180}, {{90, h, 0}, {180, w, h}}, {0, 100}, {200, 0}},
      {{270, 180}, {{270, 0, w}, {180, w, h}}, {200, 0}, {0, 100}},
      {{180, 180}, {{180, w, h}, {180, w, h}}, {0, 0}, {100, 200}},
  };
  for (const Case& c : cases) {
    doc.ClearRecord();
    // The save and restore belong to the test; the MoveTo in between records the transform in
    // force after the turns.
    doc.SaveGraphicState();
    for (int angle : c.angles) Module1::page_rotate(angle, w, h);
    doc.MoveTo(0, 0);
    doc.RestoreGraphicState();

    const std::vector<pdf::Call> rotations = doc.CallsNamed("RotateCoords");
    std::vector<std::vector<double>> args;
    for (const pdf::Call& call : rotations) args.push_back(call.args);
    EXPECT_EQ(args, c.calls) << "first angle " << c.angles[0];
    EXPECT_EQ(doc.CountOf("SaveGraphicState"), 1) << "page_rotate saves no state of its own";

    const pdf::Matrix ctm = doc.CallsNamed("MoveTo").back().ctm;
    // Mapping the page's two corners through that transform shows where the page lands.
    const pdf::Matrix::Point ll = ctm.Apply(0, 0), ur = ctm.Apply(w, h);
    EXPECT_NEAR(ll.x, c.lower_left.x, 1e-9) << c.angles[0];
    EXPECT_NEAR(ll.y, c.lower_left.y, 1e-9) << c.angles[0];
    EXPECT_NEAR(ur.x, c.upper_right.x, 1e-9) << c.angles[0];
    EXPECT_NEAR(ur.y, c.upper_right.y, 1e-9) << c.angles[0];
  }
}

TEST_F(Module1Test, PageRotateWithoutPdfObjectDoesNothing) {
  ASSERT_EQ(Module1::pdfo, nullptr);
  // reset_state leaves pdfo null, and page_rotate must return without drawing.
  Module1::page_rotate(90, 100, 200);  // must not crash
}

}  // namespace
