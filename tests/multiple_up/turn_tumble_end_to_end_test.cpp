// From PDFs the tests make, through the multiple-up window with "Work && Turn"
// or "Work && Tumble" ticked and the real document object, to imposed PDFs
// that are parsed with qpdf and rendered with pdftoppm. The fixture pages
// mark their lower-left corner red and their upper-right corner blue, and
// carry their number as the label "P<n>".
//
// A work-and-turn sheet is printed, turned over from left to right and
// printed again with the same plate; a work-and-tumble sheet is tumbled from
// bottom to top instead. Seen from the back, the plate then lies mirrored
// over the front: the tests follow every front page through the paper to
// the page printed behind it.
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "common/measure.h"
#include "common/module1.h"
#include "multiple_up/ups.h"
#include "platform/pdf/document.h"
#include "platform/ui/drop_button.h"
#include "platform/ui/scripted_dialogs.h"
#include "support/controls.h"
#include "support/fixtures.h"
#include "support/imposed_pdf.h"
#include "support/temp_dir.h"

namespace multiple_up {
namespace {

using namespace imposed_pdf;

enum class Mode { kTurn, kTumble };

const char* name_of(Mode m) { return m == Mode::kTurn ? "work and turn" : "work and tumble"; }

// The inverse of a matrix that turns and scales.
pdf::Matrix inverse(const pdf::Matrix& m) {
  const double det = m.a * m.d - m.b * m.c;
  const double a = m.d / det, b = -m.b / det, c = -m.c / det, d = m.a / det;
  return {a, b, c, d, -(a * m.e + c * m.f), -(b * m.e + d * m.f)};
}

bool inside(const pdf::Rect& r, const pdf::Matrix::Point& p) {
  return p.x > r.Left && p.x < r.Right && p.y > r.Bottom && p.y < r.Top;
}

class TurnTumbleEndToEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Module1::reset_state();
    Module1::pref_unit = "pt";
    Module1::size_tol = 1.0;
    Module1::default_font = "DejaVu Sans";
    Module1::pdfo = pdf::MakeDocument();
    QDir().mkpath(folder);
    window = ups::get();
    control<QCheckBox>(window, "cut_marks")->setChecked(false);
    control<QCheckBox>(window, "opa")->setChecked(false);
    control<QCheckBox>(window, "lmark")->setChecked(false);
  }

  void TearDown() override {
    if (window) window->close();
    window = nullptr;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Module1::pdfo.reset();
  }

  // Ticks the mode (which sets its own options), then the sheet in points.
  void choose(Mode m, double sheet_w, double sheet_h) {
    (m == Mode::kTurn ? control<QCheckBox>(window, "turn") : control<QCheckBox>(window, "tumble"))
        ->setChecked(true);
    for (QLineEdit* f : {control<measure>(window, "sh_wd"), control<measure>(window, "prt_wd")})
      f->setText(QString::number(sheet_w));
    for (QLineEdit* f : {control<measure>(window, "sh_ht"), control<measure>(window, "prt_ht")})
      f->setText(QString::number(sheet_h));
  }

  QString in() const { return folder + "/in.pdf"; }
  QString out() const { return folder + "/in_ups.pdf"; }
  void impose() { emit control<ui::DropButton>(window, "action_button")->filesDropped({in()}); }

  void expect_button_at_rest() {
    EXPECT_EQ(control<ui::DropButton>(window, "action_button")->text(), "Impose Pages");
    EXPECT_FALSE(control<ui::DropButton>(window, "action_button")->isProgressVisible());
  }

  TempDir dir;
  QString folder = dir.file("jobs");
  ui::ScriptedDialogs dialogs;
  ups* window = nullptr;
};

// Every front page (odd number) of every sheet, followed through the paper:
// the form that covers the same spot of the turned or tumbled sheet shows the
// next page, with its own point mirrored as a leaf's back is (left to right;
// with "Flip Back Side" top to bottom). The same is seen in the rendering:
// behind the front's lower-right corner (upper-left when flipped) the back's
// red square, behind its upper-left (lower-right) the back's blue one.
void expect_fronts_meet_their_backs(const QString& pdf, Mode m, bool flip, double w, double h) {
  const std::vector<Sheet> sheets = read_sheets(pdf);
  ASSERT_FALSE(sheets.empty());
  const double square = std::min(w, h) / 5;
  for (std::size_t s = 0; s < sheets.size(); ++s) {
    SCOPED_TRACE(::testing::Message() << "sheet " << s + 1);
    const Sheet& sheet = sheets[s];
    const Rendering rendered(pdf, static_cast<int>(s + 1), 36);
    ASSERT_TRUE(rendered.ok());
    const auto through = [&](const pdf::Matrix::Point& p) {
      return m == Mode::kTurn ? pdf::Matrix::Point{sheet.width - p.x, p.y}
                              : pdf::Matrix::Point{p.x, sheet.height - p.y};
    };
    int fronts = 0;
    for (const PlacedForm& front : sheet.forms) {
      if (front.page % 2 == 0) continue;
      ++fronts;
      SCOPED_TRACE(::testing::Message() << "front P" << front.page);
      const std::pair<double, double> own[] = {{0.2 * w, 0.3 * h}, {0.9 * w, 0.6 * h}};
      for (const auto& [x, y] : own) {
        const pdf::Matrix::Point behind = through(front.to_sheet.Apply(x, y));
        const PlacedForm* back = nullptr;
        for (const PlacedForm& f : sheet.forms)
          if (inside(f.bounds, behind)) back = &f;
        ASSERT_NE(back, nullptr) << "nothing behind " << behind.x << ", " << behind.y;
        EXPECT_EQ(back->page, front.page + 1);
        const pdf::Matrix::Point back_own = inverse(back->to_sheet).Apply(behind.x, behind.y);
        EXPECT_NEAR(back_own.x, flip ? x : w - x, 1e-6);
        EXPECT_NEAR(back_own.y, flip ? h - y : y, 1e-6);
      }
      const double near = square / 2;
      const auto colour_behind = [&](double x, double y) {
        const pdf::Matrix::Point p = through(front.to_sheet.Apply(x, y));
        return colour_name(rendered.at(p.x, p.y));
      };
      EXPECT_STREQ(colour_name(rendered.at(front.to_sheet.Apply(near, near).x,
                                           front.to_sheet.Apply(near, near).y)),
                   "red");
      EXPECT_STREQ(colour_behind(flip ? near : w - near, flip ? h - near : near), "red");
      EXPECT_STREQ(colour_behind(flip ? w - near : near, flip ? near : h - near), "blue");
    }
    EXPECT_EQ(2 * fronts, static_cast<int>(sheet.forms.size()));
  }
}

TEST_F(TurnTumbleEndToEndTest, EveryFrontMeetsItsOwnBackOnThePrintedSheet) {
  struct Case {
    Mode mode;
    bool turned, head, flip;
  };
  std::vector<Case> cases;
  for (bool turned : {false, true})
    for (bool flip : {false, true}) {
      for (bool head : {false, true}) cases.push_back({Mode::kTurn, turned, head, flip});
      cases.push_back({Mode::kTumble, turned, false, flip});
    }
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << name_of(c.mode) << (c.turned ? ", turned" : ", upright")
                 << (c.head ? ", Head-Head" : "") << (c.flip ? ", Flip Back Side" : ""));
    TearDown();
    SetUp();
    // Work and turn: 4 x 2 cells on 800 x 600; work and tumble: 2 x 4 on
    // 600 x 800. The page's shape decides whether the cells turn.
    const bool tall = (c.mode == Mode::kTurn) != c.turned;
    const double w = tall ? 200 : 300, h = tall ? 300 : 200;
    ASSERT_TRUE(fixtures::writeUniform(in().toStdString(), 16, w, h));
    if (c.mode == Mode::kTurn)
      choose(c.mode, 800, 600);
    else
      choose(c.mode, 600, 800);
    control<QCheckBox>(window, "head")->setChecked(c.head);
    control<QCheckBox>(window, "flip_back")->setChecked(c.flip);
    ui::ScriptedDialogs shown;
    impose();
    // The cells fill the sheet: the centre line the window ticks for work
    // and turn or tumble lies along their butted edges and is told.
    EXPECT_EQ(
        shown.messages,
        (QStringList{"Sheet centre lines would print on the pages and were not printed.",
                     c.mode == Mode::kTurn ? "in_ups.pdf file created with 4 columns and 2 rows."
                                           : "in_ups.pdf file created with 2 columns and 4 rows."}));
    const std::vector<Sheet> sheets = read_sheets(out());
    ASSERT_EQ(sheets.size(), 2u);
    ASSERT_EQ(sheets[1].forms.size(), 8u);
    expect_fronts_meet_their_backs(out(), c.mode, c.flip, w, h);
  }
}

// Blank cells of the last sheet, and the strip round them where their cut
// marks would stand, print nothing; with "Fill Blanks" pages fill them.
TEST_F(TurnTumbleEndToEndTest, BlankCellsCarryNoMarks) {
  struct Case {
    Mode mode;
    double sheet_w, sheet_h, w, h;
    int pages;
    std::vector<pdf::Rect> blank;  // cells, grown by the marks' reach
  };
  const Case cases[] = {
      // 4 x 2 cells with 20 points between them, the grid at (20, 40): the
      // top row's middle cells are blank.
      {Mode::kTurn, 900, 700, 200, 300, 6, {{232, 352, 668, 668}}},
      // 2 x 4 cells, the grid at (40, 20): column 2 and the middle of
      // column 1 are blank.
      {Mode::kTumble, 700, 900, 300, 200, 2, {{352, 12, 668, 888}, {32, 232, 348, 668}}},
  };
  for (const Case& c : cases) {
    for (bool fill : {false, true}) {
      SCOPED_TRACE(::testing::Message() << name_of(c.mode) << (fill ? ", Fill Blanks" : ""));
      TearDown();
      SetUp();
      ASSERT_TRUE(fixtures::writeUniform(in().toStdString(), c.pages, c.w, c.h));
      choose(c.mode, c.sheet_w, c.sheet_h);
      control<QCheckBox>(window, "fill_blanks")->setChecked(fill);
      control<QCheckBox>(window, "sheet_centre")->setChecked(false);
      control<QCheckBox>(window, "cut_marks")->setChecked(true);
      control<QCheckBox>(window, "inner")->setChecked(true);
      control<measure>(window, "bleed")->setText("0");
      control<measure>(window, "bleed_length")->setText("5");
      control<measure_n>(window, "bleed_offset")->setText("0");
      control<measure>(window, "xg")->setText("20");
      control<measure>(window, "yg")->setText("20");
      impose();
      ASSERT_EQ(read_sheets(out()).size(), 1u);
      const Rendering r(out(), 1, 36);
      ASSERT_TRUE(r.ok());
      for (const pdf::Rect& area : c.blank) {
        int white = 0, all = 0;
        for (double x = area.Left; x <= area.Right; x += 2)
          for (double y = area.Bottom; y <= area.Top; y += 2, ++all)
            white += r.at(x, y) == Colour::kWhite;
        if (fill)
          EXPECT_LT(white, all / 2);
        else
          EXPECT_EQ(white, all);
      }
    }
  }
}

TEST_F(TurnTumbleEndToEndTest, TheDescriptionCountsSheets) {
  for (Mode m : {Mode::kTurn, Mode::kTumble}) {
    SCOPED_TRACE(name_of(m));
    TearDown();
    SetUp();
    // 4 x 2 (turn) or 2 x 4 (tumble) cells of 200 x 200, room on the right;
    // 20 pages fill 3 sheets.
    ASSERT_TRUE(fixtures::writeUniform(in().toStdString(), 20, 200, 200));
    choose(m, 1000, 800);
    control<QLineEdit>(window, "columns")->setText(m == Mode::kTurn ? "4" : "2");
    control<QLineEdit>(window, "rows")->setText(m == Mode::kTurn ? "2" : "4");
    control<QLineEdit>(window, "job_desc")->setText("[filename] [page] [pageof]");
    impose();
    ASSERT_EQ(read_sheets(out()).size(), 3u);
    for (int s = 1; s <= 3; ++s) {
      const std::string text =
          output_of("pdftotext", {"-f", QString::number(s), "-l", QString::number(s), out(), "-"});
      const std::string n = std::to_string(s);
      EXPECT_NE(text.find("in.pdf " + n + " " + n + " of 3"), std::string::npos) << text;
    }
  }
}

TEST_F(TurnTumbleEndToEndTest, RefusalsKeepTheOlderOutputAndLeaveNoPartialFile) {
  struct Case {
    const char* name;
    std::function<bool(const std::string&)> input;
    QString turn_message, tumble_message;  // the whole text, or its start when it ends in "\n"
    std::function<void(ups*)> settings = [](ups*) {};
  };
  const auto pages = [](int n, double w, double h) {
    return [=](const std::string& p) { return fixtures::writeUniform(p, n, w, h); };
  };
  const Case cases[] = {
      {"an odd page count", pages(3, 200, 300), "Page count is not even.", ""},
      {"pages of different sizes",
       [](const std::string& p) {
         fixtures::PageSpec a, b;
         a.media = b.media = {0, 0, 200, 300};
         b.media.Right = 202;
         return fixtures::writePdf(p, {a, a, a, b});
       },
       "Pages 3 and 4 are of different sizes.", ""},
      {"an input without pages", [](const std::string& p) { return fixtures::writeZeroPages(p); },
       "in.pdf has no pages.", ""},
      {"a damaged input",
       [](const std::string& p) { return writeAll(QString::fromStdString(p), "%PDF-1.4\nx"); },
       "Unable to read in.pdf\n", ""},
      {"an encrypted input", [](const std::string& p) { return fixtures::writeEncrypted(p, "x"); },
       "Unable to read in.pdf\n", ""},
      {"a deep page tree entered below its root",
       [](const std::string& p) { return fixtures::writeTreeEnteredBelowItsRoot(p, 1100, 30000); },
       "Unable to read in.pdf\nThe file \"in.pdf\" is damaged and cannot be read (the page tree "
       "is nested more than 1000 levels deep).",
       ""},
      {"pages larger than the sheet", pages(2, 900, 900),
       "Cannot impose for Work and Turn on this sheet size.",
       "Cannot impose for Work and Tumble on this sheet size."},
      {"a page that cannot be imported",
       [](const std::string& p) { return fixtures::writeNestedForms(p, 2, 2000); },
       "Unable to read page 1 of in.pdf\nThe page draws on data nested more than 1000 "
       "levels deep, too deep to copy.", ""},
      {"a bleed of half the page where the cut marks stand", pages(2, 200, 300),
       "The Bleed is too large: 100 pt trimmed from the edges of pages of 200 x 300 pt leaves "
       "nothing of them.", "",
       [](ups* w) {
         control<QCheckBox>(w, "cut_marks")->setChecked(true);
         control<measure>(w, "bleed")->setText("100");
       }},
      {"a media box beyond 64-bit integers",
       [](const std::string& p) {
         return fixtures::writeMediaBoxText(p, 2, "[0 0 200 99999999999999999999999]");
       },
       "Page 1 of in.pdf is too large to impose: it is 200 x 99999999999999991611392 pt, and a "
       "page must be at most 14400 pt each way.", ""},
  };
  for (Mode m : {Mode::kTurn, Mode::kTumble}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << name_of(m) << ": " << c.name);
      TearDown();
      SetUp();
      ASSERT_TRUE(writeAll(out(), "older output"));
      ASSERT_TRUE(c.input(in().toStdString()));
      choose(m, 800, 800);
      c.settings(window);
      ui::ScriptedDialogs shown;
      impose();
      const QString message =
          m == Mode::kTumble && !c.tumble_message.isEmpty() ? c.tumble_message : c.turn_message;
      ASSERT_EQ(shown.messages.size(), 1);
      if (message.endsWith('\n'))
        EXPECT_TRUE(shown.messages[0].startsWith(message)) << shown.messages[0].toStdString();
      else
        EXPECT_EQ(shown.messages[0], message);
      EXPECT_EQ(readAll(out()), QByteArray("older output"));
      EXPECT_EQ(entriesOf(folder), (QStringList{"in.pdf", "in_ups.pdf"}));
      expect_button_at_rest();
    }
  }
}

}  // namespace
}  // namespace multiple_up
