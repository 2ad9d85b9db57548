// A stand-in for the PDF document object that writes no PDF: it records
// every call with its arguments, in order, and serves an input set up by the
// test. Engine tests assert the calls and where things land on each output
// page without parsing a PDF.
//
// It keeps the current transformation matrix through SaveGraphicState /
// RestoreGraphicState / TranslateCoords / RotateCoords exactly as the real
// object writes them into the page, so each placement, line and text can be
// asked for in page coordinates. It keeps the clip the same way: the bounds
// of the rectangles given before each ClipPath, so that a placement tells
// what of it shows.
//
// Template sizes follow the real object: an imported page's template is its
// visible box (crop box, else media box; a crop box narrower than 1 point
// counts as missing), normalised; RotateTemplate swaps width and height for
// 90 and 270 degrees.
//
// Text metric (fixed, so that tests can compute expected positions): every
// character (UTF-8 code point) is 0.5 x size wide; the descent is
// -0.2 x size.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/pdf/document.h"
#include "platform/pdf/geometry.h"

namespace pdf {

// One page of the scripted input.
struct FakePage {
  Rect media{0, 0, 595.28, 841.89};
  std::optional<Rect> crop;
  std::optional<Rect> trim;
  std::optional<Rect> bleed;
  std::optional<Rect> art;
  int rotate = 0;
};

// One recorded call.
struct Call {
  std::string name;
  std::vector<double> args;  // numeric arguments in order (booleans as 0/1)
  std::string text;          // text argument (path, font family, written text), if any
  int page = 0;  // output page the call was made on (1-based; 0 before the first Append)
  Matrix ctm;    // transformation in force when the call was made
};

// Where a template was placed.
struct Placement {
  int page = 0;  // output page, 1-based
  Template tpl = kNoTemplate;
  int source_page = 0;  // input page the template shows
  int rotation = 0;     // total clockwise turn applied by RotateTemplate (0, 90, 180, 270)
  double x = 0, y = 0, w = 0, h = 0;  // arguments of PlaceTemplateEx
  Matrix ctm;                         // transformation in force
  std::optional<Rect> clip;           // bounds of the clip in force, in output page coordinates
  // Maps the input page's own coordinates (its unrotated page space) to output page
  // coordinates: Apply(crop.Left, crop.Bottom) is where the page's lower-left lands.
  Matrix source_to_page;
  // The placed rectangle's corners in output page coordinates.
  Matrix::Point LowerLeft() const { return ctm.Apply(x, y); }
  Matrix::Point UpperRight() const { return ctm.Apply(x + w, y + h); }
  // Axis-aligned bounds of the placed rectangle on the output page.
  Rect Bounds() const;
  // What of it shows: its bounds cut to the clip.
  Rect Shown() const;
};

// A stroked line segment in output page coordinates.
struct Segment {
  int page = 0;
  Matrix::Point from, to;
  Cmyk color{};
  double line_width = 1;
};

// A written line of text.
struct TextRun {
  int page = 0;
  std::string text;
  Matrix::Point at;  // baseline start in output page coordinates
  Matrix ctm;
  Cmyk color{};
  std::string font;
  double size = 0;
};

// A disc drawn by DrawCircle.
struct Disc {
  int page = 0;
  Matrix::Point center;  // in output page coordinates
  double radius = 0;
  Cmyk color{};
};

// An output page.
struct OutputPage {
  double width = 0, height = 0;
};

class RecordingDocument : public Document {
 public:
  RecordingDocument();

  // --- Script (set by the test) ---------------------------------------------
  // Pages served by OpenImportFile for any path not given its own pages.
  void SetInputPages(std::vector<FakePage> pages) { default_pages_ = std::move(pages); }
  void SetInputPagesFor(const std::string& path, std::vector<FakePage> pages) {
    pages_by_path_[path] = std::move(pages);
  }
  // OpenImportFile fails with this reason (for every path, or for one path).
  void FailOpenImport(const std::string& reason) { open_fails_ = reason; }
  void FailOpenImportFor(const std::string& path, const std::string& reason) {
    open_fails_by_path_[path] = reason;
  }
  // CloseFile fails with this reason.
  void FailCloseFile(const std::string& reason) { close_fails_ = reason; }
  // SetFont fails (no font found) with this reason.
  void FailSetFont(const std::string& reason) { font_fails_ = reason; }
  // SetFont finds no font of the family `asked` and draws in `used` instead.
  void StandIn(const std::string& asked, const std::string& used) { stand_ins_[asked] = used; }

  // --- Queries ---------------------------------------------------------------
  const std::vector<Call>& Calls() const { return calls_; }
  std::vector<Call> CallsNamed(const std::string& name) const;
  int CountOf(const std::string& name) const;
  // Names of all calls in order (handy for EXPECT_THAT(..., ElementsAre(...))).
  std::vector<std::string> CallNames() const;
  const std::vector<Placement>& Placements() const { return placements_; }
  std::vector<Placement> PlacementsOnPage(int page) const;
  const std::vector<Segment>& Lines() const { return lines_; }
  const std::vector<TextRun>& Texts() const { return texts_; }
  const std::vector<Disc>& Discs() const { return discs_; }
  // Pages of the current (or last closed) output document.
  const std::vector<OutputPage>& Pages() const { return pages_; }
  // Path of the output given to CreateNewPDF, and whether CloseFile succeeded for it.
  const std::string& OutputPath() const { return output_path_; }
  bool Closed() const { return closed_; }
  // Depth of SaveGraphicState not yet restored on the current page.
  int GraphicStateDepth() const { return static_cast<int>(stack_.size()); }
  // Forgets the recorded calls and results (the script stays).
  void ClearRecord();

  // --- Document ------------------------------------------------------------
  void SetImportFlags(std::uint32_t flags) override;
  void SetUseGlobalImpFiles(bool use) override;
  bool OpenImportFile(const std::string& path, int password_type,
                      const std::string& password) override;
  int GetInPageCount() override;
  std::optional<Rect> GetInBBox(int page, int box_code) override;
  int GetInOrientation(int page) override;
  Template ImportPage(int page) override;
  Template RotateTemplate(Template t, double angle, bool adjust) override;
  double GetTemplateWidth(Template t) override;
  double GetTemplateHeight(Template t) override;
  bool CreateNewPDF(const std::string& path) override;
  bool Append() override;
  void SetPageWidth(double w) override;
  void SetPageHeight(double h) override;
  void SetColorSpace(int space) override;
  int GetColorSpace() override;
  void SetFillColor(const Cmyk& c) override;
  void SetStrokeColor(const Cmyk& c) override;
  void SetLineWidth(double w) override;
  void SaveGraphicState() override;
  void RestoreGraphicState() override;
  void TranslateCoords(double x, double y) override;
  void RotateCoords(double angle, double x, double y) override;
  void MoveTo(double x, double y) override;
  void LineTo(double x, double y) override;
  void StrokePath() override;
  void Rectangle(double x, double y, double w, double h, int mode) override;
  void ClipPath(int clip_mode, int path_mode) override;
  void DrawCircle(double x, double y, double r, int mode) override;
  void PlaceTemplateEx(Template t, double x, double y, double w, double h) override;
  bool SetFont(const std::string& family, int style, double size, bool embed,
               int code_page) override;
  // Not recorded as a call: it only reports.
  std::vector<FontStandIn> FontStandIns() const override { return stood_in_; }
  double GetTextWidth(const std::string& text) override;
  double GetDescent() override;
  void WriteText(double x, double y, const std::string& text) override;
  bool CloseFile() override;
  void FreePDF() override;
  std::string LastError() const override { return error_; }

  // The fixed text metric.
  static constexpr double kCharWidth = 0.5;  // x size, per code point
  static constexpr double kDescent = -0.2;   // x size

 private:
  struct State {
    Matrix ctm;
    Cmyk fill{0, 0, 0, 1};
    Cmyk stroke{0, 0, 0, 1};
    double line_width = 1;
    std::optional<Rect> clip;
  };
  struct Tpl {
    int source_page = 0;
    int rotation = 0;      // clockwise, 0/90/180/270
    Matrix source_to_box;  // input page space -> template box [0,w]x[0,h]
    double width = 0, height = 0;
  };

  void Record(const std::string& name, std::vector<double> args = {}, std::string text = {});
  const FakePage* InPage(int page) const;
  const Tpl* FindTemplate(Template t) const;
  void ResetOutput();
  void ForgetTemplates();

  // Script.
  std::vector<FakePage> default_pages_;
  std::map<std::string, std::vector<FakePage>> pages_by_path_;
  std::optional<std::string> open_fails_;
  std::map<std::string, std::string> open_fails_by_path_;
  std::optional<std::string> close_fails_;
  std::optional<std::string> font_fails_;
  std::map<std::string, std::string> stand_ins_;

  // Record.
  std::vector<Call> calls_;
  std::vector<Placement> placements_;
  std::vector<Segment> lines_;
  std::vector<TextRun> texts_;
  std::vector<Disc> discs_;
  std::vector<OutputPage> pages_;

  // Input.
  bool input_open_ = false;
  std::vector<FakePage> input_;
  std::map<int, Template> imported_;  // input page -> its template
  std::vector<Tpl> templates_;
  std::map<std::pair<Template, int>, Template> turned_;  // (template, quarter turn) -> template

  // Output.
  bool output_open_ = false;
  std::string output_path_;
  bool closed_ = false;
  int color_space_ = kDeviceRGB;
  State state_;
  std::vector<State> stack_;
  std::vector<std::pair<Matrix::Point, Matrix::Point>> pending_;  // segments awaiting StrokePath
  std::optional<Matrix::Point> current_point_;
  std::optional<Rect> rectangles_;  // bounds of the rectangles of the current path
  std::string font_;
  double font_size_ = 0;
  bool has_font_ = false;
  std::vector<FontStandIn> stood_in_;  // in the current output
  std::string error_;
};

}  // namespace pdf
