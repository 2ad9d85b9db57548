// From PDFs the tests make, through the booklet window and its engines on
// the real document object, to imposed PDFs parsed with qpdf and rendered
// with pdftoppm. The fixture pages carry their number ("P<n>"), a red square
// at their lower-left corner and a blue one at their upper-right corner.
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <sys/stat.h>
#include <vector>

#include "booklet/centre_pin.h"
#include "common/module1.h"
#include "dialogs/color_picker.h"
#include "platform/pdf/document.h"
#include "platform/ui/drop_button.h"
#include "platform/ui/scripted_dialogs.h"
#include "support/controls.h"
#include "support/fixtures.h"
#include "support/imposed_pdf.h"
#include "support/shared_state.h"
#include "support/temp_dir.h"

namespace {

using imposed_pdf::Colour;
using imposed_pdf::colour_name;
using imposed_pdf::expect_page;
using imposed_pdf::read_sheets;
using imposed_pdf::Rendering;
using imposed_pdf::Sheet;

constexpr int kDpi = 36;

// The fixture page in each slot of a sheet side: first (left, or lower) and
// second (right, or upper); 0 for an empty slot.
struct SidePages {
  int first = 0, second = 0;
};

std::vector<SidePages> side_pages(const std::vector<Sheet>& sheets, bool hor) {
  std::vector<SidePages> sides;
  for (const Sheet& s : sheets) {
    SidePages side;
    for (const imposed_pdf::PlacedForm& f : s.forms) {
      const double centre =
          hor ? (f.bounds.Left + f.bounds.Right) / 2 : (f.bounds.Bottom + f.bounds.Top) / 2;
      const bool second = centre > (hor ? s.width : s.height) / 2;
      (second ? side.second : side.first) = f.page;
    }
    sides.push_back(side);
  }
  return sides;
}

// The pages in the order a reader meets them once each section's printed
// sheets (sides 2i and 2i + 1 are the front and back of sheet i, sheet 0
// outermost) are stacked and folded at the spine. The back is printed turned
// over the spine, so what lies right of the spine on the front (above it,
// Ver) lies left of it (below it) on the back.
std::vector<int> folded(const std::vector<SidePages>& sides, const std::vector<int>& sheets,
                        bool hor) {
  std::vector<int> order;
  std::size_t at = 0;
  for (const int n : sheets) {
    auto front = [&](int i) { return sides.at(at + 2 * i); };
    auto back = [&](int i) { return sides.at(at + 2 * i + 1); };
    // The first half: the inner face of each leaf of the outer halves.
    for (int i = 0; i < n; ++i) {
      order.push_back(hor ? front(i).second : front(i).first);
      order.push_back(hor ? back(i).first : back(i).second);
    }
    for (int i = n - 1; i >= 0; --i) {
      order.push_back(hor ? back(i).second : back(i).first);
      order.push_back(hor ? front(i).first : front(i).second);
    }
    at += 2 * n;
  }
  return order;
}

std::vector<int> one_to(int n) {
  std::vector<int> pages;
  for (int i = 1; i <= n; ++i) pages.push_back(i);
  return pages;
}

class BookletEndToEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    set_shared_state("pt", 1.0);
    Module1::pdfo = pdf::MakeDocument();
    QDir().mkpath(folder);
    Module1::openwindows.append("centre_pin");
    window = centre_pin::get();
    control<QLineEdit>(window, "bleed")->setText("0");
    control<QLineEdit>(window, "thick")->setText("");
  }

  void TearDown() override {
    if (window) window->close();
    window = nullptr;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Module1::pdfo.reset();
  }

  QString in(const QString& name = "in.pdf") const { return folder + "/" + name; }
  QString out() const { return folder + "/in_imposed.pdf"; }
  void impose(const QString& path) {
    emit control<ui::DropButton>(window, "action_button")->filesDropped({path});
  }
  void ver() { member<QRadioButton>(window, "hor", 1)->setChecked(true); }
  void set_text(const char* name, const QString& text) {
    control<QLineEdit>(window, name)->setText(text);
  }
  void tick(const char* name, bool ticked) {
    control<QAbstractButton>(window, name)->setChecked(ticked);
  }

  void expect_button_at_rest() {
    EXPECT_EQ(control<ui::DropButton>(window, "action_button")->text(), "Impose Pages");
  }

  TempDir dir;
  QString folder = dir.file("jobs");
  ui::ScriptedDialogs dialogs;
  centre_pin* window = nullptr;
};

TEST_F(BookletEndToEndTest, SaddleStitchedFoldsIntoPageOrder) {
  struct Case {
    const char* name;
    bool hor;
    int pages;
    bool before_last;
    std::vector<int> reading;
  };
  std::vector<int> blanks_before_last = one_to(12);
  blanks_before_last.insert(blanks_before_last.end(), {0, 0, 0, 13});
  std::vector<int> blanks_at_end = one_to(13);
  blanks_at_end.insert(blanks_at_end.end(), {0, 0, 0});
  const Case cases[] = {
      {"Hor, 16 pages", true, 16, false, one_to(16)},
      {"Ver, 16 pages", false, 16, false, one_to(16)},
      {"Hor, 13 pages, blanks before the last page", true, 13, true, blanks_before_last},
      {"Ver, 13 pages, blanks at the end", false, 13, false, blanks_at_end},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dialogs.messages.clear();
    dialogs.answers = {true};
    member<QRadioButton>(window, "hor", c.hor ? 0 : 1)->setChecked(true);
    tick("before_last", c.before_last);
    tick("cut_marks", true);
    ASSERT_TRUE(fixtures::writeUniform(in().toStdString(), c.pages, 300, 400));
    impose(in());
    EXPECT_EQ(dialogs.messages, QStringList{"Imposed file in_imposed.pdf created."});
    expect_button_at_rest();

    const std::vector<Sheet> sheets = read_sheets(out());
    ASSERT_EQ(sheets.size(), 8u);
    std::set<std::string> forms;
    for (const Sheet& s : sheets) {
      EXPECT_NEAR(s.width, c.hor ? 622 : 322, 0.01);
      EXPECT_NEAR(s.height, c.hor ? 422 : 822, 0.01);
      for (const auto& f : s.forms) forms.insert(f.object);
    }
    EXPECT_EQ(forms.size(), static_cast<std::size_t>(c.pages));  // each page imported once
    EXPECT_EQ(folded(side_pages(sheets, c.hor), {4}, c.hor), c.reading);

    // Every page right way up: red at its lower left, blue at its upper right.
    const Rendering r(out(), 5, kDpi);
    ASSERT_TRUE(r.ok());
    for (const auto& f : sheets[4].forms) expect_page(r, f.bounds, imposed_pdf::kLowerLeft, 40);
  }
}

// A slug line that would run past the sheet's edge, losing its end with the
// section and the sheet, is not printed, and the job says so beside its
// result: four pages of 400 x 600 points, Cut Marks and a description of 38
// words, in either binding; a short description prints on every side.
TEST_F(BookletEndToEndTest, ASlugLineOffTheSheetIsNotPrinted) {
  const QString long_description =
      "Spring catalogue for the northern region, second edition, printed on coated stock with "
      "four colours throughout, approved by the customer after the third proof, to be folded, "
      "stitched and trimmed before delivery to the warehouse on Monday morning";
  ASSERT_EQ(long_description.split(' ').size(), 38);
  struct Case {
    const char* name;
    bool hor;
    QString description;
    bool printed;
  };
  const Case cases[] = {
      {"Hor, 38 words", true, long_description, false},
      {"Ver, 38 words", false, long_description, false},
      {"Hor, a short description", true, "[filename]", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dialogs.messages.clear();
    member<QRadioButton>(window, "hor", c.hor ? 0 : 1)->setChecked(true);
    tick("cut_marks", true);
    set_text("desc", c.description);
    ASSERT_TRUE(fixtures::writeUniform(in().toStdString(), 4, 400, 600));
    impose(in());
    QStringList expected{"Imposed file in_imposed.pdf created."};
    if (!c.printed)
      expected.prepend("The slug line does not fit within the sheet and was not printed.");
    EXPECT_EQ(dialogs.messages, expected);
    const std::vector<Sheet> sheets = read_sheets(out());
    ASSERT_EQ(sheets.size(), 2u);
    for (const Sheet& s : sheets) EXPECT_EQ(s.content.find(" Tj") != std::string::npos, c.printed);
  }
}

// External cut marks stand the Extra Space out from the pages: at the
// window's 0 they would print on them and are left out, and the job says so
// beside its result.
TEST_F(BookletEndToEndTest, ExternalCutMarksOnThePagesAreToldBesideTheResult) {
  struct Case {
    const char* name;
    bool hor;
    const char* extra;
    bool printed;
  };
  const Case cases[] = {
      {"Hor, no extra space", true, "0", false},
      {"Ver, no extra space", false, "0", false},
      {"Hor, extra space 20", true, "20", true},
      {"Ver, extra space 20", false, "20", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dialogs.messages.clear();
    member<QRadioButton>(window, "hor", c.hor ? 0 : 1)->setChecked(true);
    set_text("extra", c.extra);
    tick("cut_marks", true);
    tick("ecut_marks", true);
    ASSERT_TRUE(fixtures::writeUniform(in().toStdString(), 4, 400, 600));
    impose(in());
    QStringList expected{"Imposed file in_imposed.pdf created."};
    if (!c.printed)
      expected.prepend("External cut marks would print on the pages and were not printed.");
    EXPECT_EQ(dialogs.messages, expected);
    EXPECT_EQ(read_sheets(out()).size(), 2u);
  }
}

TEST_F(BookletEndToEndTest, SewnSectionsFoldSectionBySection) {
  ver();
  set_text("sec_pages", "12");
  set_text("min_pages", "4");
  set_text("odd_sec_no", "1");
  dialogs.answers = {true};
  ASSERT_TRUE(fixtures::writeUniform(in().toStdString(), 31, 300, 400));
  impose(in());
  EXPECT_EQ(dialogs.questions, QStringList{"Add a blank page at the end and proceed ?"});
  EXPECT_EQ(dialogs.messages,
            QStringList{"Imposed file in_imposed.pdf created.\rSection details : 1x12,2x4,1x12"});
  const std::vector<Sheet> sheets = read_sheets(out());
  ASSERT_EQ(sheets.size(), 16u);
  std::vector<int> reading = one_to(31);
  reading.push_back(0);
  EXPECT_EQ(folded(side_pages(sheets, false), {3, 1, 1, 3}, false), reading);
}

TEST_F(BookletEndToEndTest, CentreCutsTheBleedAtTheSpine) {
  set_text("bleed", "9");
  tick("centre_bleed", true);
  ASSERT_TRUE(fixtures::writeUniform(in().toStdString(), 4, 300, 400));
  impose(in());
  ASSERT_EQ(dialogs.messages.size(), 1);
  const std::vector<Sheet> sheets = read_sheets(out());
  ASSERT_EQ(sheets.size(), 2u);
  EXPECT_NEAR(sheets[0].width, 582, 0.01);  // two slots of 291
  const Rendering r(out(), 1, 72);
  ASSERT_TRUE(r.ok());
  // Just left of the spine: the left page (pale below, its blue corner
  // above), not the right page's bleed; just right of it the right page.
  EXPECT_STREQ(colour_name(r.at(291 - 4, 30)), "pale");
  EXPECT_STREQ(colour_name(r.at(291 - 4, 370)), "blue");
  EXPECT_STREQ(colour_name(r.at(291 + 4, 30)), "red");
  EXPECT_STREQ(colour_name(r.at(291 + 4, 370)), "pale");
}

TEST_F(BookletEndToEndTest, TurnedAndCroppedPagesStandRightWayUp) {
  // Crop boxes 300 x 400 (as shown) inside larger media boxes, with the
  // green band outside the crop box.
  const int rotations[] = {0, 90, 180, 270};
  std::vector<fixtures::PageSpec> pages;
  for (const int r : rotations) {
    fixtures::PageSpec p;
    const bool quarter = r % 180 != 0;
    p.media = quarter ? pdf::Rect{0, 0, 500, 400} : pdf::Rect{0, 0, 400, 500};
    p.crop = quarter ? pdf::Rect{50, 50, 450, 350} : pdf::Rect{50, 50, 350, 450};
    p.rotate = r;
    pages.push_back(p);
  }
  ASSERT_TRUE(fixtures::writePdf(in().toStdString(), pages));
  impose(in());
  ASSERT_EQ(dialogs.messages, QStringList{"Imposed file in_imposed.pdf created."});
  const std::vector<Sheet> sheets = read_sheets(out());
  ASSERT_EQ(sheets.size(), 2u);
  for (int side = 0; side < 2; ++side) {
    const Rendering r(out(), side + 1, kDpi);
    ASSERT_TRUE(r.ok());
    EXPECT_FALSE(r.any(Colour::kGreen));
    for (const auto& f : sheets[side].forms) {
      SCOPED_TRACE(f.page);
      EXPECT_NEAR(f.bounds.width(), 300, 0.01);
      EXPECT_NEAR(f.bounds.height(), 400, 0.01);
      // As a viewer shows the page: turned clockwise by its /Rotate, so the
      // red corner moves from the lower left round to the lower right.
      const imposed_pdf::Corner red[] = {imposed_pdf::kLowerLeft, imposed_pdf::kUpperLeft,
                                         imposed_pdf::kUpperRight, imposed_pdf::kLowerRight};
      expect_page(r, f.bounds, red[rotations[f.page - 1] / 90], 40);
    }
  }
}

// Every failure ends with at most one message, the older output untouched
// and nothing else left in the folder.
// The marks leave the placed pages as they are: a page that strokes rules
// without choosing a colour (the PDF default, black) prints them black on
// every side, with red section markers, cut marks, external cut marks and
// slug line, and wherever a page is drawn no state the sheet set is in force.
TEST_F(BookletEndToEndTest, PagesAreDrawnFromAFreshStateWhateverMarksTheSheetCarries) {
  constexpr double kW = 300, kH = 400;
  ASSERT_TRUE(fixtures::writeRuled(in().toStdString(), 16, kW, kH));
  for (const bool hor : {true, false}) {
    SCOPED_TRACE(hor ? "Hor" : "Ver");
    member<QRadioButton>(window, "hor", hor ? 0 : 1)->setChecked(true);
    set_text("sec_pages", "8");
    set_text("min_pages", "");
    for (const char* name : {"sec_mark", "cut_marks", "ecut_marks"}) tick(name, true);
    set_text("extra", "20");
    set_text("desc", "[filename]");
    for (const char* name : {"scut_color_picker", "cut_color_picker", "ecut_color_picker"})
      control<color_picker>(window, name)->set_color("Red");
    dialogs.messages.clear();
    impose(in());
    ASSERT_EQ(dialogs.messages.size(), 1);
    ASSERT_TRUE(dialogs.messages[0].startsWith("Imposed file in_imposed.pdf created."))
        << dialogs.messages[0].toStdString();
    EXPECT_TRUE(imposed_pdf::pages_drawn_from_a_fresh_state(out()));
    EXPECT_TRUE(imposed_pdf::rules_print_black(out(), kW, kH, 8));
  }
}

TEST_F(BookletEndToEndTest, FailuresKeepTheOlderOutput) {
  struct Case {
    const char* name;
    std::function<bool(const std::string&)> make;
    std::deque<bool> answers;
    QString message;  // the message shown begins with it; none when empty
  };
  // clang-format off
  const Case cases[] = {
      {"pages of different sizes",
       [](const std::string& p) {
         return fixtures::writePdf(p, {{{0, 0, 300, 400}}, {{0, 0, 300, 400}}, {{0, 0, 302, 400}}});
       },
       {},
       "Cannot impose files with different page sizes. Use Resize module to make all pages the "
       "same size."},
      {"no to the blank pages", [](const std::string& p) { return fixtures::writeUniform(p, 5); },
       {false}, ""},
      {"encrypted", [](const std::string& p) { return fixtures::writeEncrypted(p, "secret"); }, {},
       "Unable to read in.pdf\n"},
      {"a deep page tree entered below its root",
       [](const std::string& p) { return fixtures::writeTreeEnteredBelowItsRoot(p, 1100, 30000); },
       {},
       "Unable to read in.pdf\nThe file \"in.pdf\" is damaged and cannot be read (the page tree "
       "is nested more than 1000 levels deep)."},
      {"no pages", [](const std::string& p) { return fixtures::writeZeroPages(p); }, {},
       "in.pdf has no pages."},
      {"not a PDF",
       [](const std::string& p) {
         QFile f(QString::fromStdString(p));
         return f.open(QIODevice::WriteOnly) && f.write("not a PDF at all") > 0;
       },
       {}, "Unable to read in.pdf\n"},
      {"a page that cannot be imported",
       [](const std::string& p) { return fixtures::writeNestedForms(p, 2, 2000); }, {true},
       "Unable to read page 1 of in.pdf\nThe page draws on data nested more than 1000 "
       "levels deep, too deep to copy."},
      {"the only page cannot be imported",
       [](const std::string& p) { return fixtures::writeNestedForms(p, 1, 1000); }, {true},
       "Unable to read page 1 of in.pdf\nThe page draws on data nested more than 1000 "
       "levels deep, too deep to copy."},
      {"pages of no height",
       [](const std::string& p) { return fixtures::writeMediaBoxText(p, 4, "[0 0 300 0]"); }, {},
       "Page 1 of in.pdf is too small to impose: it is 300 x 0 pt, and a page must be at least "
       "1 pt each way."},
  };
  // clang-format on
  const QByteArray older = "older output";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dialogs.messages.clear();
    dialogs.answers = c.answers;
    QFile::remove(in());
    ASSERT_TRUE(c.make(in().toStdString()));
    {
      QFile f(out());
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(older);
    }
    impose(in());
    ASSERT_EQ(dialogs.messages.size(), c.message.isEmpty() ? 0 : 1);
    if (!c.message.isEmpty()) {
      EXPECT_TRUE(dialogs.messages[0].startsWith(c.message)) << dialogs.messages[0].toStdString();
    }
    expect_button_at_rest();
    QFile f(out());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), older);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), (QStringList{"in.pdf", "in_imposed.pdf"}));
  }
}

TEST_F(BookletEndToEndTest, AnOutputThatCannotBeReplacedIsKept) {
  ASSERT_TRUE(fixtures::writeUniform(in().toStdString(), 4));
  {
    QFile f(out());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("older output");
  }
  ASSERT_EQ(chmod(out().toLocal8Bit().constData(), 0444), 0);
  impose(in());
  EXPECT_EQ(dialogs.messages,
            QStringList{"Unable to delete existing in_imposed.pdf\rI/O Error Code : 13"});
  QFile f(out());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), "older output");
}

}  // namespace
