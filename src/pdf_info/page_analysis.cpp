#include "pdf_info/page_analysis.h"

#include <filesystem>
#include <utility>

#include "platform/pdf/page_reading.h"

namespace info {

bool analyze_pdf(pdf::Document& doc, const std::string& path, PdfData* data, std::string* refusal) {
  *data = PdfData();
  doc.SetImportFlags(0x0FFFFFFEu | 0x80000000u);
  doc.SetUseGlobalImpFiles(true);
  const std::string name = std::filesystem::path(path).filename().string();
  std::string refused;
  const int pages = pdf::OpenForReading(doc, path, name, &refused);
  if (refusal) *refusal = refused;
  if (pages < 1) {
    doc.FreePDF();
    return false;
  }
  // The document object works like a job: an output held in memory beside
  // the input, ended and freed after the reading.
  doc.CreateNewPDF("");

  PdfData d;
  d.pc = d.page_count = pages;
  for (auto* list : {&d.pg_w, &d.pg_h, &d.pg_r}) {
    list->reserve(static_cast<std::size_t>(pages) + 1);
    list->push_back(0.0);
  }
  for (auto* list : {&d.mediabox, &d.cropbox, &d.artbox, &d.trimbox, &d.bleedbox})
    list->reserve(static_cast<std::size_t>(pages));

  double w1 = 0, h1 = 0;
  int r1 = 0;
  for (int n = 1; n <= pages; ++n) {
    const pdf::PageReading read = pdf::ReadPage(doc, n);
    d.mediabox.push_back(read.media);
    d.cropbox.push_back(read.crop);
    d.artbox.push_back(doc.GetInBBox(n, pdf::kArtBox));
    d.trimbox.push_back(doc.GetInBBox(n, pdf::kTrimBox));
    d.bleedbox.push_back(doc.GetInBBox(n, pdf::kBleedBox));
    if (!read.size && d.unreadable_page == 0) {
      d.unreadable_page = n;
      d.why_unreadable = read.why;
    }
    if (read.odd_rotation && d.odd_rotation_page == 0) d.odd_rotation_page = n;
    const double w = read.size ? read.size->w : 0.0;
    const double h = read.size ? read.size->h : 0.0;
    const int r = read.size ? read.size->rotation : 0;
    d.pg_w.push_back(w);
    d.pg_h.push_back(h);
    d.pg_r.push_back(r);
    if (n == 1) {
      w1 = w;
      h1 = h;
      r1 = r;
      d.min_wd = d.max_wd = w;
      d.min_ht = d.max_ht = h;
      continue;
    }
    if (w != w1 || h != h1) d.diff_size = true;
    if (r != r1) d.diff_rot = true;
    if (w > d.max_wd) d.max_wd = w;
    if (h > d.max_ht) d.max_ht = h;
    if (w < d.min_wd) d.min_wd = w;
    if (h < d.min_ht) d.min_ht = h;
  }
  // What was read of a file that changed meanwhile (a page cut off, boxes
  // overwritten) describes neither the file as it was nor as it is.
  if (const std::string changed = doc.InputChanged(); !changed.empty()) {
    if (refusal) *refusal = "Unable to read " + name + "\n" + changed;
    doc.FreePDF();
    return false;
  }
  doc.CloseFile();
  doc.FreePDF();
  *data = std::move(d);
  return true;
}

}  // namespace info
