// The operators of one output page, written as PDF content stream text.
//
// Numbers are written with std::to_chars in fixed notation, so the content
// never depends on the locale and never uses an exponent (which PDF does not
// know). Path construction (m, l, re) is held back until the path is painted
// or used as a clipping path, because PDF allows no other operator inside a
// path: colour and line width, which only matter when the path is painted,
// are written before the held path; a change of the coordinate system or of
// the graphics state ends an unpainted path first.
#pragma once

#include <string>
#include <string_view>

#include "platform/pdf/document.h"
#include "platform/pdf/geometry.h"

namespace pdf {

// A number as PDF writes it, in content streams and objects alike: fixed
// notation, at most `decimals` decimals, no trailing zeros, "0" for -0, NaN,
// infinities and numbers too large to write.
std::string FormatNumber(double v, int decimals = 6);
// The same, appended to out.
void AppendNumber(std::string& out, double v, int decimals = 6);

class ContentStream {
 public:
  void FillColor(const Cmyk& c);
  void StrokeColor(const Cmyk& c);
  void LineWidth(double w);
  void Save();
  // Ignored when nothing is saved: the page keeps its q/Q nesting balanced.
  void Restore();
  void Concat(const Matrix& m);
  void MoveTo(double x, double y);
  void LineTo(double x, double y);
  void Rectangle(double x, double y, double w, double h);
  void Stroke();
  void Clip();
  // A filled disc drawn as four Bézier arcs; nothing without a radius.
  void Disc(double x, double y, double r);
  // Draws a form XObject by its resource name (without the slash) under m.
  void DrawForm(std::string_view name, const Matrix& m);
  // One line of text; `operand` is a ready Tj operand such as <0041>.
  void Text(std::string_view font, double size, double x, double y, std::string_view operand);

  // The finished content: unpainted paths are ended and every saved state
  // restored.
  std::string Finish();
  bool Empty() const { return ops_.empty() && path_.empty(); }

 private:
  void Nums(std::initializer_list<double> values, std::string_view op);
  void PathNums(std::initializer_list<double> values, std::string_view op);
  void EndUnpaintedPath();

  std::string ops_;
  std::string path_;  // path construction not yet painted
  int depth_ = 0;
};

}  // namespace pdf
