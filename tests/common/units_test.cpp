#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

#include "common/length_text.h"
#include "common/module1.h"
#include "common/text_functions.h"

namespace {

class Units : public ::testing::Test {
 protected:
  void SetUp() override { Module1::reset_state(); }
  void TearDown() override { Module1::reset_state(); }
};

struct ConvertCase {
  const char* unit;  // preferred unit
  const char* typed;
  const char* result;
};

TEST_F(Units, ConvertUnits) {
  // clang-format off
  const std::vector<ConvertCase> cases = {
      // A text ending in a digit is already in the preferred unit.
      {"mm", "10", "10.00"}, {"mm", "10.5", "10.50"}, {"mm", "-3", "-3.00"},
      {"mm", "1,5", "1.00"}, {"mm", "-0", "0.00"}, {"in", "10", "10.00"},
      // A unit suffix, with or without a blank before it, in any letter case.
      {"mm", "10mm", "10.00"}, {"mm", "10 MM", "10.00"}, {"mm", "-3mm", "-3.00"},
      {"mm", "5in", "127.00"}, {"mm", "5 in", "127.00"}, {"mm", "2cm", "20.00"},
      {"mm", "12.5cm", "125.00"}, {"mm", "72pt", "25.40"}, {"mm", "12 cm", "120.00"},
      {"mm", "min", "0.00"}, {"mm", "abcmm", "0.00"}, {"mm", "12min", "304.80"},
      // A bare unit word.
      {"mm", "mm", ""}, {"mm", " CM ", ""}, {"pt", "in", ""},
      // Any other ending.
      {"mm", "", "0"}, {"mm", "abc", "0"}, {"mm", "max", "0"}, {"mm", "10.", "0"},
      {"mm", "10 ", "0"}, {"mm", "10mm ", "0"}, {"mm", "12 inch", "0"},
      // Other preferred units; the unit word itself in any letter case.
      {"in", "25.4mm", "1.00"}, {"in", "1cm", "0.39"}, {"in", "72pt", "1.00"},
      {"in", "320.00mm", "12.60"}, {"in", "4mm", "0.16"},
      {"pt", "10mm", "28.35"}, {"pt", "1in", "72.00"}, {"pt", "1cm", "28.35"}, {"pt", "2mm", "5.67"},
      {"cm", "10mm", "1.00"}, {"cm", "1in", "2.54"}, {"cm", "72pt", "2.54"},
      {"MM", "1in", "25.40"}, {"In", "72PT", "1.00"},
      // A preferred unit outside the four converts only what ends in a digit.
      {"", "12", "12.00"}, {"", "12mm", ""}, {"", "abc", ""}, {"", "mm", ""},
      {"furlong", "12", "12.00"}, {"furlong", "12in", ""},
  };
  // clang-format on
  for (const ConvertCase& c : cases) {
    Module1::pref_unit = QString::fromUtf8(c.unit);
    EXPECT_EQ(Module1::convert_units(QString::fromUtf8(c.typed)), QString::fromUtf8(c.result))
        << '"' << c.typed << "\" with preferred unit \"" << c.unit << '"';
  }
}

TEST_F(Units, ConvertUnitsWithDecimals) {
  const std::vector<ConvertCase> cases = {
      {"mm", "10", "10.000"}, {"mm", "5in", "127.000"}, {"mm", "0.5", "0.500"},
      {"mm", "abc", "0"},     {"mm", "mm", ""},         {"mm", "595.28pt", "210.002"},
      {"", "5in", ""},        {"", "0.5", "0.500"},
  };
  for (const ConvertCase& c : cases) {
    Module1::pref_unit = QString::fromUtf8(c.unit);
    EXPECT_EQ(Module1::convert_unitsd(QString::fromUtf8(c.typed), 3), QString::fromUtf8(c.result))
        << '"' << c.typed << "\" with preferred unit \"" << c.unit << '"';
  }
}

TEST_F(Units, ToPoints) {
  struct Case {
    const char* unit;
    double x;
    double points;   // read back from points()
    double spoints;  // read back from spoints()
  };
  const std::vector<Case> cases = {
      {"mm", 10, 28.35, 28.35},      {"mm", -10, 28.35, -28.35},
      {"mm", 210, 595.28, 595.28},   {"mm", 297, 841.89, 841.89},
      {"MM", 10, 28.35, 28.35},      {"in", 1, 72, 72},
      {"in", -0.5, 36, -36},         {"cm", 1, 28.35, 28.35},
      {"pt", 12.3456, 12.35, 12.35}, {"pt", 0, 0, 0},
  };
  for (const Case& c : cases) {
    Module1::pref_unit = QString::fromUtf8(c.unit);
    EXPECT_EQ(leading_number(Module1::points(c.x)), c.points) << c.x << ' ' << c.unit;
    EXPECT_EQ(leading_number(Module1::spoints(c.x)), c.spoints) << c.x << ' ' << c.unit;
  }
  Module1::pref_unit = QStringLiteral("mm");
  EXPECT_EQ(Module1::points(10), QStringLiteral("28.35"));
  EXPECT_EQ(Module1::spoints(-10), QStringLiteral("-28.35"));
  for (const char* unit : {"", "furlong", "m"}) {
    Module1::pref_unit = QString::fromUtf8(unit);
    EXPECT_EQ(Module1::points(10), QString()) << unit;
    EXPECT_EQ(Module1::spoints(-10), QString()) << unit;
  }
}

TEST_F(Units, MillimetresToPointsIgnoresThePreferredUnit) {
  for (const char* unit : {"mm", "in", ""}) {
    Module1::pref_unit = QString::fromUtf8(unit);
    EXPECT_EQ(leading_number(Module1::mm(1)), 2.83);
    EXPECT_EQ(leading_number(Module1::mm(-1)), -2.83);
    EXPECT_EQ(leading_number(Module1::mm(10)), 28.35);
  }
}

// A length in points and its text in a unit.
struct PointsCase {
  const char* unit;
  double x;
  const char* text;
};

TEST_F(Units, PointsToPreferredUnit) {
  const std::vector<PointsCase> cases = {
      {"mm", 72, "25.40"},  {"cm", 72, "2.54"}, {"in", 72, "1.00"},       {"pt", 72, "72.00"},
      {"in", -72, "-1.00"}, {"in", 36, "0.50"}, {"mm", 595.28, "210.00"}, {"mm", 0, "0.00"},
      {"", 72, ""},         {"yd", 72, ""},
  };
  for (const PointsCase& c : cases) {
    Module1::pref_unit = QString::fromUtf8(c.unit);
    EXPECT_EQ(Module1::pref_units_string(c.x), QString::fromUtf8(c.text)) << c.x << ' ' << c.unit;
  }
}

// Lengths in messages: the unit they are named in, two decimals at most,
// none of a sum's floating-point noise.
TEST_F(Units, LengthsAsMessagesNameThem) {
  const std::vector<PointsCase> cases = {
      {"pt", 999.8000000000001, "999.8 pt"},
      {"pt", 600, "600 pt"},
      {"mm", 595.28, "210 mm"},
      {"MM", 216, "76.2 mm"},
      {"in", 419.53, "5.83 in"},
      {"cm", 72, "2.54 cm"},
      {"pt", 0.000001, "0 pt"},
      {"pt", -0.001, "0 pt"},
      {"", 14400, "14400 pt"},  // a unit that is none of the four: points
      {"pt", 1e23, "99999999999999991611392 pt"},
      {"pt", 1.7e308, "-"},  // too large to scale for rounding: whole digits
  };
  for (const PointsCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x << ' ' << c.unit);
    const QString text = Module1::length_text(c.x, QString::fromUtf8(c.unit));
    if (std::string(c.text) == "-") {
      EXPECT_TRUE(text.endsWith(" pt") && !text.contains("inf") && !text.contains('.'))
          << text.toStdString();
    } else {
      EXPECT_EQ(text, QString::fromUtf8(c.text));
    }
  }
  EXPECT_EQ(Module1::size_text(419.53, 595.28, "mm"), "148 x 210 mm");
  EXPECT_EQ(Module1::size_text(0, 700.0000000000001, "pt"), "0 x 700 pt");
}

// A size named against a limit it breaks: the limit as the least (or most)
// length a field takes in that unit, at the two decimals it keeps, that the
// engines read as meeting it; each side that breaks it to the decimals that
// show it on its side of that length, never a side that has a size as 0.
// Only a side that breaks the limit takes more.
TEST_F(Units, SizesNamedAgainstTheLimitTheyBreak) {
  using Module1::Breaks;
  struct Case {
    const char* name;
    double w, h, limit;
    Breaks how;
    const char* unit;
    const char* size;
    const char* limit_text;
  };
  // clang-format off
  const Case cases[] = {
      {"a 0.9 pt page in inches", 0.9, 100, 1, Breaks::kBelow, "in", "0.01 x 1.39 in", "0.02 in"},
      {"a 0.3 pt page in inches: a size, not 0", 0.3, 100, 1, Breaks::kBelow, "in",
       "0.004 x 1.39 in", "0.02 in"},
      {"a 0.72 pt page in inches", 0.72, 100, 1, Breaks::kBelow, "in", "0.01 x 1.39 in", "0.02 in"},
      {"a page of 14400.2 pt in inches", 14400.2, 100, 14400, Breaks::kAbove, "in",
       "200.003 x 1.39 in", "200 in"},
      {"a hundredth of a point under the least, in millimetres", 0.99, 0.99, 1, Breaks::kBelow,
       "mm", "0.35 x 0.35 mm", "0.36 mm"},
      {"both sides, in millimetres", 0.9, 0.99, 1, Breaks::kBelow, "mm", "0.32 x 0.35 mm",
       "0.36 mm"},
      {"a 0.9 pt page in centimetres", 0.9, 100, 1, Breaks::kBelow, "cm", "0.03 x 3.53 cm",
       "0.04 cm"},
      {"a unit that is none of the four: points", 0.9, 100, 1, Breaks::kBelow, "", "0.9 x 100 pt",
       "1 pt"},
      {"two decimals that show it", 0.5, 700, 1, Breaks::kBelow, "pt", "0.5 x 700 pt", "1 pt"},
      {"no size at all", 0, 0, 1, Breaks::kBelow, "in", "0 x 0 in", "0.02 in"},
      {"a millionth of a point", 0.000001, 0.000001, 1, Breaks::kBelow, "pt",
       "0.000001 x 0.000001 pt", "1 pt"},
      {"a billionth of a point: every digit", 1e-9, 700, 1, Breaks::kBelow, "pt",
       "0.000000001 x 700 pt", "1 pt"},
      {"a thousandth of a point over the most", 800, 14400.001, 14400, Breaks::kAbove, "pt",
       "800 x 14400.001 pt", "14400 pt"},
      {"a tenth of a point over the most, in millimetres", 800, 14400.1, 14400, Breaks::kAbove,
       "mm", "282.22 x 5080.04 mm", "5080 mm"},
      {"a millionth of a point over the most", 14400.000001, 800, 14400, Breaks::kAbove, "pt",
       "14400.000001 x 800 pt", "14400 pt"},
      {"a billionth of a point over the most: every digit", 14400.000000001, 800, 14400,
       Breaks::kAbove, "pt", "14400.000000001 x 800 pt", "14400 pt"},
      {"far beyond the most", 1e23, 800, 14400, Breaks::kAbove, "pt",
       "99999999999999991611392 x 800 pt", "14400 pt"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Module1::SizeAgainst a = Module1::size_against(c.w, c.h, c.limit, c.how, c.unit);
    EXPECT_EQ(a.size, QString::fromUtf8(c.size));
    EXPECT_EQ(a.limit, QString::fromUtf8(c.limit_text));
  }
}

// A size no one types (an input page's) is named against the limit that
// holds, not against what a field would take: to three significant digits,
// on the side of the limit away from the sizes that break it, so that every
// size under the least shows under it and the limit is no more than a
// rounding from the point it stands for.
TEST_F(Units, TheLimitNamedForAPageIsTheOneThatHolds) {
  using Module1::Breaks;
  const struct {
    const char* unit;
    double points_per_unit;
    const char* least;  // 1 pt
    const char* most;   // 14400 pt
  } cases[] = {
      {"mm", 72 / 25.4, "0.353 mm", "5080 mm"},
      {"cm", 72 / 2.54, "0.0353 cm", "508 cm"},
      {"in", 72, "0.0139 in", "200 in"},
      {"pt", 1, "1 pt", "14400 pt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.unit);
    const auto named_points = [&](const QString& text) {
      return leading_number(text) * c.points_per_unit;
    };
    // The sizes closest to the limit that still break it.
    const Module1::SizeAgainst under =
        Module1::read_size_against(0.9999999, 0.5, 1, Breaks::kBelow, c.unit);
    EXPECT_EQ(under.limit, c.least);
    EXPECT_GE(named_points(under.limit), 1.0);
    EXPECT_LT(named_points(under.limit), 1.005);
    const QString width = under.size.section(' ', 0, 0);
    EXPECT_LT(leading_number(width), leading_number(under.limit)) << under.size.toStdString();
    const Module1::SizeAgainst over =
        Module1::read_size_against(14400.0000001, 20, 14400, Breaks::kAbove, c.unit);
    EXPECT_EQ(over.limit, c.most);
    EXPECT_GT(leading_number(over.size.section(' ', 0, 0)), leading_number(over.limit))
        << over.size.toStdString();
  }
}

// The limit a message names is one the user can type and meet: typed into a
// length field (which keeps two decimals) and read as the engines read it,
// it meets the limit, and the next length the field takes beyond it does not.
TEST_F(Units, TheLimitNamedIsTheLeastOrMostAFieldTakes) {
  using Module1::Breaks;
  for (const char* unit : {"mm", "in", "cm", "pt"}) {
    for (const auto& [limit, how] : {std::pair{1.0, Breaks::kBelow},
                                     std::pair{14400.0, Breaks::kAbove}}) {
      SCOPED_TRACE(std::string(unit) + " " + std::to_string(limit));
      const double side = how == Breaks::kBelow ? limit / 2 : limit * 2;
      const QString named = Module1::size_against(side, side, limit, how, unit).limit;
      ASSERT_TRUE(named.endsWith(QString(" ") + unit)) << named.toStdString();
      const double typed = leading_number(named);
      EXPECT_EQ(Module1::round_decimal(typed, 2), typed) << "more than two decimals";
      const double step = how == Breaks::kBelow ? -0.01 : 0.01;
      const auto meets = [&](double length) {
        const double read = leading_number(Module1::points(length, unit));
        return how == Breaks::kBelow ? read >= limit : read <= limit;
      };
      EXPECT_TRUE(meets(typed)) << named.toStdString();
      EXPECT_FALSE(meets(Module1::round_decimal(typed + step, 2))) << named.toStdString();
    }
  }
}

// A length named against a limit it breaks never shows equal to the limit,
// nor past it the other way: two decimals where they show it, the fewest
// more where they do not, every digit where no rounding does.
TEST_F(Units, LengthsNamedAgainstTheLimitTheyBreak) {
  using Module1::Breaks;
  // A length that must stay under its limit (times the length): reaching it
  // shows as reaching it.
  EXPECT_EQ(Module1::decimals_against(1.005, 2.01, Breaks::kReaches, "pt", 2), 3);
  EXPECT_EQ(Module1::decimals_against(360, 350, Breaks::kReaches, "pt"), 2);
  EXPECT_EQ(Module1::decimals_against(36, 70, Breaks::kReaches, "mm", 2), 2);
  // Thirds of a millimetre: no rounding shows twice the half as the whole.
  EXPECT_EQ(Module1::decimals_against(300, 600, Breaks::kReaches, "mm", 2), Module1::kEveryDecimal);
  EXPECT_EQ(Module1::decimals_against(1 + 1e-9, 1, Breaks::kAbove, "pt"), Module1::kEveryDecimal);
  EXPECT_EQ(Module1::length_text(1 + 1e-9, "pt", Module1::kEveryDecimal), "1.000000001 pt");
  EXPECT_EQ(Module1::length_text(0.0125, "pt", 3), "0.013 pt");
}

TEST_F(Units, RoundDecimalAndReplicate) {
  EXPECT_EQ(Module1::round_decimal(28.3464566929, 2), 28.35);
  EXPECT_EQ(Module1::round_decimal(-28.3464566929, 2), -28.35);
  EXPECT_EQ(Module1::round_decimal(12.3456, 3), 12.346);
  EXPECT_EQ(Module1::replicate(QStringLiteral("0"), 3), QStringLiteral("000"));
  EXPECT_EQ(Module1::replicate(QStringLiteral("ab"), 2), QStringLiteral("abab"));
  EXPECT_EQ(Module1::replicate(QStringLiteral("0"), 0), QString());
  EXPECT_EQ(Module1::replicate(QStringLiteral("0"), -2), QString());
}

}  // namespace
