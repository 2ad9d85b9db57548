// The document object on qpdf, with the input cut short just before an
// output written to a file is: as when the input changes while a job runs,
// after its pages were copied (qpdf reads their content only while writing).
#pragma once

#include <QFile>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/pdf/document.h"

namespace testing_documents {

// Wraps a document from pdf::MakeDocument and passes every call through to it unchanged. The one
// addition is in CloseFile: when both an input and an output path were given, it cuts the input
// file down to bytes_ before the wrapped document closes.
class InputCutOnClose final : public pdf::Document {
 public:
  // bytes: what is left of the input.
  explicit InputCutOnClose(off_t bytes) : bytes_(bytes) {}

  bool OpenImportFile(const std::string& path, int password_type,
                      const std::string& password) override {
    // The path is kept even when the open fails, so CloseFile may still cut that file.
    input_ = path;
    return doc_->OpenImportFile(path, password_type, password);
  }
  bool CreateNewPDF(const std::string& path) override {
    // A non-empty output_ marks the output as a named file, which is the only case in which
    // CloseFile cuts the input.
    output_ = path;
    return doc_->CreateNewPDF(path);
  }
  // The cut comes before the wrapped CloseFile, so the output is written from the shortened input.
  // encodeName turns the path into the local file-system encoding that truncate expects. The
  // result of truncate is cast away, and the close runs either way.
  bool CloseFile() override {
    // An output held in memory (PDF INFO's reading) writes nothing.
    if (!output_.empty() && !input_.empty())
      (void)::truncate(QFile::encodeName(QString::fromStdString(input_)).constData(), bytes_);
    // The wrapped close's result is returned as it is, so the test sees what the document reports
    // about the shortened input.
    return doc_->CloseFile();
  }

  void SetImportFlags(std::uint32_t flags) override { doc_->SetImportFlags(flags); }
  void SetUseGlobalImpFiles(bool use) override { doc_->SetUseGlobalImpFiles(use); }
  int GetInPageCount() override { return doc_->GetInPageCount(); }
  std::optional<pdf::Rect> GetInBBox(int page, int box_code) override {
    return doc_->GetInBBox(page, box_code);
  }
  int GetInOrientation(int page) override { return doc_->GetInOrientation(page); }
  // The input is still whole here, since it is cut only on CloseFile.
  pdf::Template ImportPage(int page) override { return doc_->ImportPage(page); }
  pdf::Template RotateTemplate(pdf::Template t, double angle, bool adjust) override {
    return doc_->RotateTemplate(t, angle, adjust);
  }
  double GetTemplateWidth(pdf::Template t) override { return doc_->GetTemplateWidth(t); }
  double GetTemplateHeight(pdf::Template t) override { return doc_->GetTemplateHeight(t); }
  bool Append() override { return doc_->Append(); }
  void SetPageWidth(double w) override { doc_->SetPageWidth(w); }
  void SetPageHeight(double h) override { doc_->SetPageHeight(h); }
  void SetColorSpace(int space) override { doc_->SetColorSpace(space); }
  int GetColorSpace() override { return doc_->GetColorSpace(); }
  void SetFillColor(const pdf::Cmyk& c) override { doc_->SetFillColor(c); }
  void SetStrokeColor(const pdf::Cmyk& c) override { doc_->SetStrokeColor(c); }
  void SetLineWidth(double w) override { doc_->SetLineWidth(w); }
  void SaveGraphicState() override { doc_->SaveGraphicState(); }
  void RestoreGraphicState() override { doc_->RestoreGraphicState(); }
  void TranslateCoords(double x, double y) override { doc_->TranslateCoords(x, y); }
  void RotateCoords(double angle, double x, double y) override {
    doc_->RotateCoords(angle, x, y);
  }
  void MoveTo(double x, double y) override { doc_->MoveTo(x, y); }
  void LineTo(double x, double y) override { doc_->LineTo(x, y); }
  void StrokePath() override { doc_->StrokePath(); }
  void Rectangle(double x, double y, double w, double h, int mode) override {
    doc_->Rectangle(x, y, w, h, mode);
  }
  void ClipPath(int clip_mode, int path_mode) override { doc_->ClipPath(clip_mode, path_mode); }
  void DrawCircle(double x, double y, double r, int mode) override {
    doc_->DrawCircle(x, y, r, mode);
  }
  void PlaceTemplateEx(pdf::Template t, double x, double y, double w, double h) override {
    doc_->PlaceTemplateEx(t, x, y, w, h);
  }
  bool SetFont(const std::string& family, int style, double size, bool embed,
               int code_page) override {
    return doc_->SetFont(family, style, size, embed, code_page);
  }
  std::vector<pdf::FontStandIn> FontStandIns() const override { return doc_->FontStandIns(); }
  double GetTextWidth(const std::string& text) override { return doc_->GetTextWidth(text); }
  double GetDescent() override { return doc_->GetDescent(); }
  void WriteText(double x, double y, const std::string& text) override {
    doc_->WriteText(x, y, text);
  }
  void FreePDF() override { doc_->FreePDF(); }
  std::string LastError() const override { return doc_->LastError(); }
  // Passed through, so a test can check whether the wrapped document put the fault on the
  // shortened input.
  bool InputAtFault() const override { return doc_->InputAtFault(); }
  std::size_t PageTreeReads() const override { return doc_->PageTreeReads(); }

 private:
  // Owned by this object and made when it is built. Every override calls through it.
  std::unique_ptr<pdf::Document> doc_ = pdf::MakeDocument();
  // The length truncate gives the input. With a value of 100, a 5000-byte input keeps only its
  // first 100 bytes.
  off_t bytes_;
  // Both paths stay set after CloseFile, so a second CloseFile cuts the input again.
  std::string input_, output_;
};

}  // namespace testing_documents
