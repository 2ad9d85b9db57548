// The document object on qpdf, with its input changed while a job reads it:
// after the first box of a page was read, after the first page was imported,
// or just before an output written to a file is (qpdf reads page content
// only while writing).
#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/pdf/document.h"

namespace testing_documents {

// Wraps a real document from pdf::MakeDocument, forwards every call to it, and runs the change
// callback on the input path at the chosen moment. The callback runs at most once, and only after
// an input was opened.
class InputChangedDuringJob final : public pdf::Document {
 public:
  // kAfterFirstRead fires on the first GetInBBox, kAfterFirstImport on the first successful
  // ImportPage, and kOnClose on CloseFile when an output file was created.
  enum class Moment { kAfterFirstRead, kAfterFirstImport, kOnClose };
  // change: what is done to the input (its path), once.
  InputChangedDuringJob(Moment when, std::function<void(const QString&)> change)
      : when_(when), change_(std::move(change)) {}

  bool OpenImportFile(const std::string& path, int password_type,
                      const std::string& password) override {
    // The path is kept before forwarding, even if opening fails, so Change has a path to hand on.
    input_ = path;
    return doc_->OpenImportFile(path, password_type, password);
  }
  bool CreateNewPDF(const std::string& path) override {
    // Kept only so CloseFile can tell an output written to a file from one held in memory.
    output_ = path;
    return doc_->CreateNewPDF(path);
  }
  pdf::Template ImportPage(int page) override {
    const pdf::Template t = doc_->ImportPage(page);
    // A failed import, which returns kNoTemplate, does not use up the single change.
    if (when_ == Moment::kAfterFirstImport && t != pdf::kNoTemplate) Change();
    return t;
  }
  bool CloseFile() override {
    // An output held in memory (PDF INFO's reading) writes nothing.
    if (when_ == Moment::kOnClose && !output_.empty()) Change();
    return doc_->CloseFile();
  }

  void SetImportFlags(std::uint32_t flags) override { doc_->SetImportFlags(flags); }
  void SetUseGlobalImpFiles(bool use) override { doc_->SetUseGlobalImpFiles(use); }
  int GetInPageCount() override { return doc_->GetInPageCount(); }
  std::optional<pdf::Rect> GetInBBox(int page, int box_code) override {
    std::optional<pdf::Rect> box = doc_->GetInBBox(page, box_code);
    // The box returned was read before the change. The later GetInBBox calls reach Change, which
    // returns at once.
    if (when_ == Moment::kAfterFirstRead) Change();
    return box;
  }
  int GetInOrientation(int page) override { return doc_->GetInOrientation(page); }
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
  bool InputAtFault() const override { return doc_->InputAtFault(); }
  std::string InputChanged() const override { return doc_->InputChanged(); }
  std::size_t PageTreeReads() const override { return doc_->PageTreeReads(); }

 private:
  void Change() {
    // The once-only flag is set only when a path is known, so a call before any input was opened
    // does not use up the change.
    if (changed_ || input_.empty()) return;
    changed_ = true;
    change_(QString::fromStdString(input_));
  }

  // Owned here and made at construction; every override that reads or writes goes through it.
  std::unique_ptr<pdf::Document> doc_ = pdf::MakeDocument();
  Moment when_;
  std::function<void(const QString&)> change_;
  bool changed_ = false;
  std::string input_, output_;
};

}  // namespace testing_documents
