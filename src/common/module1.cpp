#include "common/module1.h"

#include <algorithm>
#include <cmath>

#include "common/defaults_file.h"
#include "common/length_text.h"
#include "common/text_functions.h"
#include "platform/ui/dialogs.h"

namespace Module1 {

// A blank one-page A4 PDF 1.5: catalogue, page tree and an empty page, with
// CR line ends (LF after the cross-reference header "0 4") and no line end
// after "%%EOF"; the cross-reference offsets 9, 56, 107 and the startxref
// value 194 match the bytes.
const QString startpdf = QStringLiteral(
    "255044462D312E350D312030206F626A0D3C3C2F54797065202F436174616C6F67202F5061"
    "6765732032203020523E3E0D656E646F626A0D322030206F626A0D3C3C2F436F756E742031"
    "2F547970652F50616765732F4B6964735B33203020525D3E3E0D656E646F626A0D33203020"
    "6F626A0D3C3C2F506172656E742032203020522F436F6E74656E7473205B5D2F4D65646961"
    "426F785B302E3020302E30203539352E3238203834312E38395D2F547970652F506167653E"
    "3E0D656E646F626A0D787265660D3020340A303030303030303030302036353533352066200D"
    "30303030303030303039203030303030206E200D30303030303030303536203030303030206E"
    "200D30303030303030313037203030303030206E200D747261696C65720D3C3C2F53697A6520"
    "34202F526F6F742031203020523E3E0D7374617274787265660D3139340D2525454F46");

bool write_start_pdf(const QString& path) { return write_whole_file(path, hex_to_bytes(startpdf)); }

void reset_state() {
  actual_product_name.clear();
  actual_product_version.clear();
  copyright.clear();
  defaults_folder.clear();
  pref_folder.clear();
  start_pdf_folder.clear();
  scripts_folder.clear();
  pref_unit.clear();
  size_tol = 0.0;
  view_imposed = false;
  start_units.clear();
  start_view_imposed = false;
  pref_change = false;
  unit_array.clear();
  default_group_name.clear();
  default_group_val.clear();
  default_plate_name.clear();
  default_plate_val.clear();
  default_other_bytes.clear();
  default_font.clear();
  default_style.clear();
  default_size = 0;
  fonts.clear();
  font_types.clear();
  files.clear();
  pdfo.reset();
  openwindows.clear();
  cmyk.clear();
  get_input_text.clear();
}

// --- Units ---

namespace {

enum class Unit { none, in, mm, cm, pt };

// The unit a word names, letter case ignored; "in" is tested first.
Unit unit_of(const QString& word) {
  if (same_text(word, QStringLiteral("in"))) return Unit::in;
  if (same_text(word, QStringLiteral("mm"))) return Unit::mm;
  if (same_text(word, QStringLiteral("cm"))) return Unit::cm;
  if (same_text(word, QStringLiteral("pt"))) return Unit::pt;
  return Unit::none;
}

// A length in that unit in points, rounded to two decimals; false when the
// unit is none of the four.
bool to_points(double x, const QString& unit, double* result) {
  double v = 0.0;
  switch (unit_of(unit)) {
    case Unit::in: v = x * 72; break;
    case Unit::mm: v = x / 25.4 * 72; break;
    case Unit::cm: v = x / 2.54 * 72; break;
    case Unit::pt: v = x; break;
    case Unit::none: return false;
  }
  *result = round_decimal(v, 2);
  return true;
}

// v in unit `from` expressed in unit `to`, with the operations in this order
// so that results agree to the last bit wherever they are compared.
double convert_length(double v, Unit from, Unit to) {
  switch (to) {
    case Unit::mm:
      switch (from) {
        case Unit::in: return v * 25.4;
        case Unit::cm: return v * 10;
        case Unit::pt: return v / 72 * 25.4;
        default: return v;
      }
    case Unit::in:
      switch (from) {
        case Unit::mm: return v / 25.4;
        case Unit::cm: return v / 2.54;
        case Unit::pt: return v / 72;
        default: return v;
      }
    case Unit::cm:
      switch (from) {
        case Unit::mm: return v / 10;
        case Unit::in: return v * 2.54;
        case Unit::pt: return v / 72 * 2.54;
        default: return v;
      }
    case Unit::pt:
      switch (from) {
        case Unit::mm: return v / 25.4 * 72;
        case Unit::in: return v * 72;
        case Unit::cm: return v / 2.54 * 72;
        default: return v;
      }
    case Unit::none: break;
  }
  return v;
}

QString convert_with_pattern(const QString& s, const QString& pattern) {
  // A text ending in a digit is a number already in the preferred unit.
  if (!s.isEmpty() && s.back() >= u'0' && s.back() <= u'9')
    return format_number(leading_number(s), pattern);
  if (unit_of(trim_blanks(s)) != Unit::none) return QString();
  const Unit preferred = unit_of(pref_unit);
  if (preferred == Unit::none) return QString();
  const Unit suffix = unit_of(right_part(s, 2));
  if (suffix != Unit::none) {
    const double v = leading_number(trim_blanks(left_part(s, static_cast<int>(s.size()) - 2)));
    return format_number(convert_length(v, suffix, preferred), pattern);
  }
  return QStringLiteral("0");
}

}  // namespace

double round_decimal(double x, int n) {
  const double scale = std::pow(10.0, n);
  return nearest_whole(x * scale) / scale;
}

QString replicate(const QString& s, int n) { return n < 1 ? QString() : s.repeated(n); }

QString mm(double x) { return number_text(round_decimal(x / 25.4 * 72, 2)); }

QString points(double x) { return points(x, pref_unit); }

QString points(double x, const QString& unit) {
  double v = 0.0;
  return to_points(x, unit, &v) ? number_text(absolute_value(v)) : QString();
}

QString spoints(double x) { return spoints(x, pref_unit); }

QString spoints(double x, const QString& unit) {
  double v = 0.0;
  return to_points(x, unit, &v) ? number_text(v) : QString();
}

QString pref_units_string(double x) {
  double v = 0.0;
  switch (unit_of(pref_unit)) {
    case Unit::in: v = x / 72; break;
    case Unit::mm: v = x / 72 * 25.4; break;
    case Unit::cm: v = x / 72 * 2.54; break;
    case Unit::pt: v = x; break;
    case Unit::none: return QString();
  }
  return format_number(round_decimal(v, 2), QStringLiteral("-0.00"));
}

QString convert_units(const QString& s) { return convert_with_pattern(s, QStringLiteral("-0.00")); }

QString convert_unitsd(const QString& s, int n) {
  return convert_with_pattern(s, QStringLiteral("-0.") + replicate(QStringLiteral("0"), n));
}

namespace {

// The number of a message's length: beyond 1e15 there are no decimals to
// round, and scaling it for rounding could run past the largest double.
QString message_number(double x, Unit unit, int decimals = 2) {
  const double v = convert_length(x, Unit::pt, unit);
  if (decimals >= kEveryDecimal || !(std::fabs(v) < 1e15)) return number_text(v);
  return number_text(round_decimal(v, decimals));
}

QString unit_word(Unit unit) {
  switch (unit) {
    case Unit::in: return QStringLiteral("in");
    case Unit::mm: return QStringLiteral("mm");
    case Unit::cm: return QStringLiteral("cm");
    default: return QStringLiteral("pt");
  }
}

Unit message_unit(const QString& unit) {
  return unit_of(unit) == Unit::none ? Unit::pt : unit_of(unit);
}

// Whether a length and its limit, as whole numbers of the last decimal shown,
// still show the length breaking the limit.
bool shown_breaking(double length, double limit, Breaks how, int times) {
  switch (how) {
    case Breaks::kBelow: return length < limit;
    case Breaks::kAbove: return length > limit;
    case Breaks::kReaches: return times * length >= limit;
  }
  return false;
}

}  // namespace

QString length_text(double x, const QString& unit) { return length_text(x, unit, 2); }

QString size_text(double w, double h, const QString& unit) { return size_text(w, h, unit, 2, 2); }

QString length_text(double x, const QString& unit, int decimals) {
  const Unit u = message_unit(unit);
  return message_number(x, u, decimals) + u' ' + unit_word(u);
}

QString size_text(double w, double h, const QString& unit, int w_decimals, int h_decimals) {
  const Unit u = message_unit(unit);
  return message_number(w, u, w_decimals) + QStringLiteral(" x ") +
         message_number(h, u, h_decimals) + u' ' + unit_word(u);
}

namespace {

// The fewest decimals, two or more, to which v shows breaking l (both in the
// same unit), and never shows as 0 when it is not when `some_size` is set;
// kEveryDecimal where no rounding does.
int decimals_breaking(double v, double l, Breaks how, int times, bool some_size) {
  // Past six decimals a rounded length reads as noise; and doubles hold
  // whole numbers exactly only up to 2^53, past which a further decimal
  // shows nothing new. Every digit then, as the length is.
  constexpr int kMostRounded = 6;
  constexpr double kExact = 9007199254740992.0;
  for (int d = 2; d <= kMostRounded; ++d) {
    const double scale = std::pow(10.0, d);
    const double shown = nearest_whole(v * scale);
    if (shown_breaking(shown, nearest_whole(l * scale), how, times) &&
        !(some_size && shown == 0 && v != 0))
      return d;
    if (!(std::fabs(v) * scale < kExact && std::fabs(l) * scale < kExact)) break;
  }
  return kEveryDecimal;
}

// Whether a length field's number in `unit`, read as the engines read it (in
// points, to two decimals), meets the least or the most `limit`.
bool field_meets(double typed, double limit, Breaks how, Unit unit) {
  double read = 0.0;
  to_points(typed, unit_word(unit), &read);
  return how == Breaks::kBelow ? read >= limit : read <= limit;
}

// The least (kBelow) or most (kAbove) number a length field takes in `unit`,
// at the two decimals it keeps, that the engines read as meeting `limit`
// points: the limit rounded up (or down) to those decimals, then checked
// against the reading, which rounds points to two decimals in turn.
double field_limit(double limit, Breaks how, Unit unit) {
  const double l = convert_length(limit, Unit::pt, unit);
  if (!(std::fabs(l) < 1e15)) return l;
  const double step = how == Breaks::kBelow ? 1 : -1;
  // Two hundredths on the wrong side of the limit, then toward it: the
  // first number that meets it.
  double hundredths = how == Breaks::kBelow ? std::floor(l * 100) - 2 : std::ceil(l * 100) + 2;
  for (int i = 0; i < 8 && !field_meets(hundredths / 100, limit, how, unit); ++i)
    hundredths += step;
  return hundredths / 100;
}

}  // namespace

int decimals_against(double x, double limit, Breaks how, const QString& unit, int times) {
  const Unit u = message_unit(unit);
  return decimals_breaking(convert_length(x, Unit::pt, u), convert_length(limit, Unit::pt, u), how,
                           times, false);
}

namespace {

// The limit (in points) in `unit` to three significant digits, rounded away
// from the lengths that break it, so that every one of them still shows on
// its side: 1 pt is 0.3527… mm, named 0.353 mm.
double read_limit(double limit, Breaks how, Unit unit) {
  const double l = convert_length(limit, Unit::pt, unit);
  if (!(l > 0 && l < 1e15)) return l;
  const int digits = 2 - static_cast<int>(std::floor(std::log10(l)));
  const double scale = std::pow(10.0, std::abs(digits));
  // Rounded to a millionth first, so that a limit that has three digits is
  // not pushed past itself by the noise of the conversion.
  const double scaled = std::round((digits >= 0 ? l * scale : l / scale) * 1e6) / 1e6;
  const double whole = how == Breaks::kBelow ? std::ceil(scaled) : std::floor(scaled);
  return digits >= 0 ? whole / scale : whole * scale;
}

SizeAgainst size_against_named(double w, double h, double limit, double named, Breaks how,
                               Unit u, const QString& unit) {
  const auto decimals = [&](double side) {
    const bool breaks = how == Breaks::kBelow ? !(side >= limit) : !(side <= limit);
    return breaks ? decimals_breaking(convert_length(side, Unit::pt, u), named, how, 1, true) : 2;
  };
  return {size_text(w, h, unit, decimals(w), decimals(h)),
          number_text(named) + u' ' + unit_word(u)};
}

}  // namespace

SizeAgainst size_against(double w, double h, double limit, Breaks how, const QString& unit) {
  const Unit u = message_unit(unit);
  return size_against_named(w, h, limit, field_limit(limit, how, u), how, u, unit);
}

SizeAgainst read_size_against(double w, double h, double limit, Breaks how,
                              const QString& unit) {
  const Unit u = message_unit(unit);
  return size_against_named(w, h, limit, read_limit(limit, how, u), how, u, unit);
}

// --- Questions, dates, lines, flags ---

bool confirm(const QString& question) { return ui::dialogs().question(question); }

bool clarification(const QString& question) { return ui::dialogs().question(question); }

QString current_date_string(const QDate& today) {
  return format_number(today.day(), QStringLiteral("00")) + u'-' +
         format_number(today.month(), QStringLiteral("00")) + u'-' +
         format_number(today.year(), QStringLiteral("0000"));
}

QString linefeed(const QString& s) {
  const QString lf(u'\n');
  return replace_every(replace_every(s, QStringLiteral("\r\n"), lf), QStringLiteral("\r"), lf);
}

QStringList split_line(const QString& s) { return split_fields(linefeed(s), QStringLiteral("\n")); }

bool true_false(const QVariant& value) {
  bool is_number = false;
  const qlonglong number = value.toLongLong(&is_number);
  if (is_number && number == 1) return true;
  return same_text(value.toString(), QStringLiteral("1"));
}

QString one_zero(bool flag) { return flag ? QStringLiteral("1") : QStringLiteral("0"); }

// --- The defaults file ---

void scan_defaults() {
  default_group_name.clear();
  default_group_val.clear();
  defaults_file::Content content;
  switch (defaults_file::read(defaults_folder, &content)) {
    case defaults_file::ReadStatus::ok: break;
    case defaults_file::ReadStatus::unreadable:
      ui::dialogs().message("Unable to open defaults folder\r" +
                            defaults_file::unreadable_reason(defaults_folder));
      return;
    default: return;
  }
  // A file without a font line leaves the font for the launcher to settle.
  defaults_file::set_module_font(content.has_font ? content.font
                                                  : defaults_file::Font{QString(), QString(), 10});
  const defaults_file::Presets& p = content.presets;
  default_group_name = p.sheet_names;
  default_group_val = p.sheet_records;
  default_plate_name.append(p.plate_names);
  default_plate_val.append(p.plate_records);
  default_other_bytes.insert(p.other_bytes);
}

// --- Cell rotation ---

void page_rotate(int angle, double w, double h) {
  if (pdfo) page_rotate(*pdfo, angle, w, h);
}

void page_rotate(pdf::Document& doc, int angle, double w, double h) {
  switch (angle) {
    case 90: doc.RotateCoords(90, h, 0); break;
    case 180: doc.RotateCoords(180, w, h); break;
    case 270: doc.RotateCoords(270, 0, w); break;
    default: break;
  }
}

}  // namespace Module1
