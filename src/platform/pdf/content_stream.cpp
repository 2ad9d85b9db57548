/*
 * Builds PDF content-stream text. Operators are appended to ops_, except path construction, which
 * collects in path_ until a stroke or clip takes it. Save, Restore, Concat and Finish first end a
 * pending path with n, so a path never spans a change of graphics state. depth_ counts open q
 * operators; Restore ignores an unmatched call and Finish closes those still open. Numbers are
 * written in fixed notation with trailing zeros dropped.
 */
#include "platform/pdf/content_stream.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace pdf {
namespace {

// Control point distance of a quarter circle drawn as a cubic Bézier curve.
constexpr double kKappa = 0.5522847498307936;

// Operands, each followed by a blank, then the operator and a line end.
void AppendOperation(std::string& out, std::initializer_list<double> values, std::string_view op) {
  for (double v : values) {
    AppendNumber(out, v);
    out += ' ';
  }
  out += op;
  out += '\n';
}

// NaN or infinity becomes 0, so each colour component lies in 0..1.
double Clamp01(double v) { return std::isfinite(v) ? std::clamp(v, 0.0, 1.0) : 0.0; }

}  // namespace

void AppendNumber(std::string& out, double v, int decimals) {
  if (!std::isfinite(v)) v = 0;
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
  if (r.ec != std::errc()) {
    out += '0';
    return;
  }
  char* end = r.ptr;
  if (std::find(buf, end, '.') != end) {
    while (end[-1] == '0') --end;
    if (end[-1] == '.') --end;
  }
  std::string_view s(buf, static_cast<size_t>(end - buf));
  // A tiny negative value rounds to -0 (for example -0.0001 with three decimals) and is written as
  // 0.
  if (s == "-0") s = "0";
  out += s;
}

std::string FormatNumber(double v, int decimals) {
  std::string s;
  AppendNumber(s, v, decimals);
  return s;
}

void ContentStream::Nums(std::initializer_list<double> values, std::string_view op) {
  AppendOperation(ops_, values, op);
}

void ContentStream::PathNums(std::initializer_list<double> values, std::string_view op) {
  AppendOperation(path_, values, op);
}

void ContentStream::EndUnpaintedPath() {
  if (path_.empty()) return;
  ops_ += path_;
  ops_ += "n\n";
  path_.clear();
}

void ContentStream::FillColor(const Cmyk& c) {
  Nums({Clamp01(c[0]), Clamp01(c[1]), Clamp01(c[2]), Clamp01(c[3])}, "k");
}

void ContentStream::StrokeColor(const Cmyk& c) {
  Nums({Clamp01(c[0]), Clamp01(c[1]), Clamp01(c[2]), Clamp01(c[3])}, "K");
}

// A negative width becomes 0 and a non-finite one becomes 1.
void ContentStream::LineWidth(double w) { Nums({std::isfinite(w) ? std::max(w, 0.0) : 1.0}, "w"); }

void ContentStream::Save() {
  EndUnpaintedPath();
  ops_ += "q\n";
  ++depth_;
}

void ContentStream::Restore() {
  if (depth_ == 0) return;
  EndUnpaintedPath();
  ops_ += "Q\n";
  --depth_;
}

void ContentStream::Concat(const Matrix& m) {
  EndUnpaintedPath();
  Nums({m.a, m.b, m.c, m.d, m.e, m.f}, "cm");
}

void ContentStream::MoveTo(double x, double y) { PathNums({x, y}, "m"); }

void ContentStream::LineTo(double x, double y) {
  // A line needs a start point; without one PDF readers reject the path.
  if (path_.empty()) PathNums({x, y}, "m");
  PathNums({x, y}, "l");
}

void ContentStream::Rectangle(double x, double y, double w, double h) {
  PathNums({x, y, w, h}, "re");
}

void ContentStream::Stroke() {
  if (path_.empty()) return;
  ops_ += path_;
  ops_ += "S\n";
  path_.clear();
}

void ContentStream::Clip() {
  if (path_.empty()) return;
  ops_ += path_;
  ops_ += "W n\n";
  path_.clear();
}

void ContentStream::Disc(double x, double y, double r) {
  // A disc without radius would be a fill of no area, which some renderers
  // paint as a dot.
  if (!(r > 0)) return;
  // Each quadrant is one cubic curve whose control points lie r*kKappa from its ends along the
  // tangents; for r = 10 they sit about 5.52 away.
  const double k = r * kKappa;
  Nums({x + r, y}, "m");
  Nums({x + r, y + k, x + k, y + r, x, y + r}, "c");
  Nums({x - k, y + r, x - r, y + k, x - r, y}, "c");
  Nums({x - r, y - k, x - k, y - r, x, y - r}, "c");
  Nums({x + k, y - r, x + r, y - k, x + r, y}, "c");
  ops_ += "f\n";
}

void ContentStream::DrawForm(std::string_view name, const Matrix& m) {
  // The q/Q pair keeps the matrix local to the form, so depth_ is left unchanged.
  ops_ += "q\n";
  Nums({m.a, m.b, m.c, m.d, m.e, m.f}, "cm");
  ops_ += '/';
  ops_ += name;
  ops_ += " Do\nQ\n";
}

void ContentStream::Text(std::string_view font, double size, double x, double y,
                         std::string_view operand) {
  ops_ += "BT\n/";
  ops_ += font;
  ops_ += ' ';
  Nums({size}, "Tf");
  Nums({x, y}, "Td");
  ops_ += operand;
  ops_ += " Tj\nET\n";
}

std::string ContentStream::Finish() {
  EndUnpaintedPath();
  for (; depth_ > 0; --depth_) ops_ += "Q\n";
  // ops_ is cleared after the move because a moved-from string's content is unspecified; the
  // stream is then empty for reuse.
  std::string out = std::move(ops_);
  ops_.clear();
  return out;
}

}  // namespace pdf
