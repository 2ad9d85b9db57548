// Changes a PDF written by the fixtures with qpdf, for the cases the fixture
// writer does not make (a box on the page tree node, a page without boxes).
#pragma once

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>

#include <cstdio>
#include <functional>
#include <string>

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
