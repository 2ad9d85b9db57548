#include "imposition/job_line.h"

#include <string_view>

namespace imposition {
namespace {

void replace_all(std::string& s, std::string_view what, const std::string& by) {
  for (std::size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + by.size()))
    s.replace(at, what.size(), by);
}

}  // namespace

std::string fill_job_description(const std::string& text, const std::string& filename,
                                 const std::string& date, std::int64_t page, std::int64_t total) {
  std::string s = text;
  replace_all(s, "[filename]", filename);
  replace_all(s, "[date]", date);
  replace_all(s, "[page]", std::to_string(page));
  replace_all(s, "[pageof]", std::to_string(page) + " of " + std::to_string(total));
  return s;
}

DescriptionOrigin job_description_origin(double plm, double pbm, std::int64_t ocol, double cw,
                                         double ogx, double gap) {
  const double n = static_cast<double>(ocol);
  const double right = plm + n * cw + (n - 1) * ogx;
  return {right + gap, pbm + gap};
}

bool draw_job_description(pdf::Document& doc, const std::string& line, const std::string& font,
                          double size, const DescriptionOrigin& at) {
  return draw_job_description(doc, line, font, size, [&at](double, double) {
    return LinePlacement{at, true};
  });
}

bool draw_job_description(pdf::Document& doc, const std::string& line, const std::string& font,
                          double size, const PlaceLine& place) {
  static constexpr int kCodePage = 39;
  if (!doc.SetFont(font, pdf::kRegular, size, true, kCodePage)) return false;
  doc.SaveGraphicState();
  const double descent = doc.GetDescent();
  const LinePlacement p = place(doc.GetTextWidth(line), descent);
  doc.TranslateCoords(p.at.x, p.at.y);
  if (p.turned) doc.RotateCoords(90, 0, 0);
  doc.SetFillColor({0, 0, 0, 1});
  doc.WriteText(0, 0, line);
  doc.RestoreGraphicState();
  return true;
}

}  // namespace imposition
