// Pages of the test PDFs, and changes to a written PDF that the fixture
// writer does not make (a box on the page tree node, a page without boxes).
#pragma once

#include <cstdio>
#include <functional>
#include <optional>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>
#include <string>

#include "support/fixtures.h"

// A page of w by h points with no box but the media box.
inline fixtures::PageSpec page(double w, double h, std::optional<int> rotate = std::nullopt) {
  fixtures::PageSpec p;
  p.media = {0, 0, w, h};
  p.rotate = rotate;
  return p;
}

inline bool editPdf(const std::string& path, const std::function<void(QPDF&)>& edit) {
  const std::string changed = path + ".changed";
  try {
    QPDF pdf;
    pdf.processFile(path.c_str());
    edit(pdf);
    QPDFWriter w(pdf, changed.c_str());
    w.write();
  } catch (...) {
    return false;
  }
  return std::rename(changed.c_str(), path.c_str()) == 0;
}
