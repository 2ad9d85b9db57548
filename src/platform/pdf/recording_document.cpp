/*
 * Fakes a PDF writer for inspection: every call is appended to calls_ with its arguments, the
 * current page number and the transform in force, and it also changes a simulated state. Import
 * calls read fake pages chosen by path and produce templates, which are indices into templates_.
 * Output calls need CreateNewPDF first and Append for each page, and they share one graphics
 * state: fill, stroke, line width, transform and clip, plus a save stack. Path calls gather
 * segments and rectangles that StrokePath and ClipPath consume. Strokes, discs, texts and
 * placements are kept in page space for the query methods.
 */
#include "platform/pdf/recording_document.h"

#include <algorithm>
#include <cmath>

namespace pdf {
namespace {

// Size Append gives every new page until SetPageWidth or SetPageHeight changes it.
constexpr double kA4Width = 595.28;
constexpr double kA4Height = 841.89;

// Number of code points of a UTF-8 text (continuation bytes do not count).
double CodePoints(const std::string& s) {
  // A byte counts unless its top bits are 10; "é" (0xC3 0xA9) counts once, since 0xA9 & 0xC0 is
  // 0x80.
  return static_cast<double>(std::count_if(
      s.begin(), s.end(), [](char ch) { return (static_cast<unsigned char>(ch) & 0xC0) != 0x80; }));
}

// Axis-aligned bounds of the rectangle (x, y, w, h) mapped by m.
Rect MappedBounds(const Matrix& m, double x, double y, double w, double h) {
  // All four corners are mapped because under a rotation any of them can become the extreme one.
  const Matrix::Point p[4] = {m.Apply(x, y), m.Apply(x + w, y), m.Apply(x, y + h),
                              m.Apply(x + w, y + h)};
  // Rect takes Left, Bottom, Right, Top; seeding every edge with the first corner lets the loop
  // only widen it.
  Rect r{p[0].x, p[0].y, p[0].x, p[0].y};
  for (const auto& q : p) {
    r.Left = std::min(r.Left, q.x);
    r.Right = std::max(r.Right, q.x);
    r.Bottom = std::min(r.Bottom, q.y);
    r.Top = std::max(r.Top, q.y);
  }
  return r;
}

}  // namespace

// The area the placement covers on its page, from the transform recorded when it was placed.
Rect Placement::Bounds() const { return MappedBounds(ctm, x, y, w, h); }

// Without a clip the whole bounds count as shown.
Rect Placement::Shown() const { return clip ? Intersection(Bounds(), *clip) : Bounds(); }

RecordingDocument::RecordingDocument() = default;

// The page is pages_.size(), so 0 before the first Append and 1-based after it. Most callers
// record before acting, so the stored transform is the one before their own change.
void RecordingDocument::Record(const std::string& name, std::vector<double> args,
                               std::string text) {
  calls_.push_back(
      {name, std::move(args), std::move(text), static_cast<int>(pages_.size()), state_.ctm});
}

// Copies in call order.
std::vector<Call> RecordingDocument::CallsNamed(const std::string& name) const {
  std::vector<Call> out;
  for (const Call& c : calls_)
    if (c.name == name) out.push_back(c);
  return out;
}

int RecordingDocument::CountOf(const std::string& name) const {
  return static_cast<int>(
      std::count_if(calls_.begin(), calls_.end(), [&](const Call& c) { return c.name == name; }));
}

std::vector<std::string> RecordingDocument::CallNames() const {
  std::vector<std::string> out;
  for (const Call& c : calls_) out.push_back(c.name);
  return out;
}

std::vector<Placement> RecordingDocument::PlacementsOnPage(int page) const {
  std::vector<Placement> out;
  for (const Placement& p : placements_)
    if (p.page == page) out.push_back(p);
  return out;
}

// Only recorded calls and drawn output are dropped; pages, templates, graphics state and open
// documents stay, so recording can restart mid-document.
void RecordingDocument::ClearRecord() {
  calls_.clear();
  placements_.clear();
  lines_.clear();
  texts_.clear();
  discs_.clear();
}

// --- Import source -----------------------------------------------------------

void RecordingDocument::SetImportFlags(std::uint32_t flags) {
  Record("SetImportFlags", {double(flags)});
}

void RecordingDocument::SetUseGlobalImpFiles(bool use) {
  Record("SetUseGlobalImpFiles", {use ? 1.0 : 0.0});
}

bool RecordingDocument::OpenImportFile(const std::string& path, int password_type,
                                       const std::string& password) {
  Record("OpenImportFile", {double(password_type)}, path);
  // A failed open leaves no input open.
  error_.clear();
  // Templates made from an earlier source stay placeable, as in the real object.
  input_open_ = false;
  input_.clear();
  // Only the page-to-handle cache is dropped, so importing the same page again makes a new
  // template.
  imported_.clear();
  auto fail = open_fails_by_path_.find(path);
  // A failure set for this path wins over the general one.
  if (fail != open_fails_by_path_.end() || open_fails_) {
    error_ = fail != open_fails_by_path_.end() ? fail->second : *open_fails_;
    return false;
  }
  auto it = pages_by_path_.find(path);
  // The pages are copied, so later changes to the fake setup don't touch an open input.
  input_ = it != pages_by_path_.end() ? it->second : default_pages_;
  input_open_ = true;
  return true;
}

const FakePage* RecordingDocument::InPage(int page) const {
  // Pages are 1-based; with no input open every page is absent.
  if (!input_open_ || page < 1 || page > static_cast<int>(input_.size())) return nullptr;
  return &input_[static_cast<size_t>(page - 1)];
}

int RecordingDocument::GetInPageCount() {
  Record("GetInPageCount");
  return input_open_ ? static_cast<int>(input_.size()) : 0;
}

std::optional<Rect> RecordingDocument::GetInBBox(int page, int box_code) {
  Record("GetInBBox", {double(page), double(box_code)});
  error_.clear();  // a fake page is never damaged: a missing box is only absent
  const FakePage* p = InPage(page);
  if (!p) return std::nullopt;
  switch (box_code) {
    case kArtBox: return p->art;
    case kBleedBox: return p->bleed;
    case kCropBox: return p->crop;
    case kTrimBox: return p->trim;
    case kMediaBox: return p->media;
    // An unknown box code gives no box, like a missing one.
    default: return std::nullopt;
  }
}

int RecordingDocument::GetInOrientation(int page) {
  Record("GetInOrientation", {double(page)});
  const FakePage* p = InPage(page);
  return p ? p->rotate : 0;
}

const RecordingDocument::Tpl* RecordingDocument::FindTemplate(Template t) const {
  // A handle is a position in templates_ and stays valid until ForgetTemplates.
  if (t < 0 || t >= static_cast<int>(templates_.size())) return nullptr;
  return &templates_[static_cast<size_t>(t)];
}

Template RecordingDocument::ImportPage(int page) {
  Record("ImportPage", {double(page)});
  // An output must be open before the page is even looked up, so this error wins when both are
  // missing.
  if (!output_open_) {
    error_ = "No output document is open to import a page into.";
    return kNoTemplate;
  }
  const FakePage* p = InPage(page);
  if (!p) {
    error_ = "There is no page " + std::to_string(page) + " to import.";
    return kNoTemplate;
  }
  auto known = imported_.find(page);
  // A page imported twice from one source gives the same handle.
  if (known != imported_.end()) return known->second;
  // The template is the box VisibleBox gives; the translation puts its lower-left corner at the
  // origin, so a box at Left 10, Bottom 20 becomes Translation(-10, -20).
  const Rect box = VisibleBox(p->media, p->crop);
  templates_.push_back(
      {page, 0, Matrix::Translation(-box.Left, -box.Bottom), box.width(), box.height()});
  const Template t = static_cast<Template>(templates_.size() - 1);
  imported_[page] = t;
  return t;
}

Template RecordingDocument::RotateTemplate(Template t, double angle, bool adjust) {
  Record("RotateTemplate", {double(t), angle, adjust ? 1.0 : 0.0});
  const Tpl* src = FindTemplate(t);
  if (!src) {
    error_ = "There is no template to turn.";
    return kNoTemplate;
  }
  const int q = QuarterTurn(angle);
  // Turning the same template by the same angle again gives the same handle.
  if (auto known = turned_.find({t, q}); known != turned_.end()) return known->second;
  Tpl turned = *src;
  // Turns add up: a 90 turn of a template already turned 270 has rotation 0, yet it is a new
  // handle.
  turned.rotation = (src->rotation + q) % 360;
  turned.source_to_box = src->source_to_box.Then(ClockwiseInBox(q, src->width, src->height));
  // A 500 by 700 template turned by 90 reports 700 by 500.
  if (q == 90 || q == 270) std::swap(turned.width, turned.height);
  templates_.push_back(turned);
  const Template handle = static_cast<Template>(templates_.size() - 1);
  turned_[{t, q}] = handle;
  return handle;
}

double RecordingDocument::GetTemplateWidth(Template t) {
  Record("GetTemplateWidth", {double(t)});
  const Tpl* p = FindTemplate(t);
  // An unknown handle has size 0.
  return p ? p->width : 0;
}

double RecordingDocument::GetTemplateHeight(Template t) {
  Record("GetTemplateHeight", {double(t)});
  const Tpl* p = FindTemplate(t);
  return p ? p->height : 0;
}

// --- Output document ---------------------------------------------------------

void RecordingDocument::ResetOutput() {
  // Only output-side state is reset; pages_, recorded calls, templates and the input stay for the
  // callers to decide.
  output_open_ = false;
  output_path_.clear();
  closed_ = false;
  color_space_ = kDeviceRGB;
  state_ = State{};
  stack_.clear();
  pending_.clear();
  current_point_.reset();
  rectangles_.reset();
  has_font_ = false;
  font_.clear();
  font_size_ = 0;
  stood_in_.clear();
}

// Templates belong to the output document they were made for.
void RecordingDocument::ForgetTemplates() {
  imported_.clear();
  templates_.clear();
  turned_.clear();
}

bool RecordingDocument::CreateNewPDF(const std::string& path) {
  // Resetting and clearing pages before recording gives this call page 0 and the fresh transform.
  ResetOutput();
  pages_.clear();
  Record("CreateNewPDF", {}, path);
  output_open_ = true;
  output_path_ = path;
  error_.clear();
  ForgetTemplates();
  // Earlier template handles are void from here on.
  return true;
}

bool RecordingDocument::Append() {
  if (!output_open_) {
    // A failed Append keeps the page number it had.
    Record("Append");
    error_ = "No output document is open.";
    return false;
  }
  // A fresh page: no state carries over from the previous one.
  state_ = State{};
  stack_.clear();
  pending_.clear();
  current_point_.reset();
  rectangles_.reset();
  pages_.push_back({kA4Width, kA4Height});
  // Recorded after the push, so this call carries the new page's number: 1 for the first Append.
  Record("Append");
  return true;
}

void RecordingDocument::SetPageWidth(double w) {
  Record("SetPageWidth", {w});
  // Only the newest page changes; before any Append the call is just recorded.
  if (!pages_.empty()) pages_.back().width = w;
}

void RecordingDocument::SetPageHeight(double h) {
  Record("SetPageHeight", {h});
  if (!pages_.empty()) pages_.back().height = h;
}

void RecordingDocument::SetColorSpace(int space) {
  Record("SetColorSpace", {double(space)});
  color_space_ = space;
}

int RecordingDocument::GetColorSpace() {
  Record("GetColorSpace");
  return color_space_;
}

void RecordingDocument::SetFillColor(const Cmyk& c) {
  Record("SetFillColor", {c[0], c[1], c[2], c[3]});
  state_.fill = c;
}

void RecordingDocument::SetStrokeColor(const Cmyk& c) {
  Record("SetStrokeColor", {c[0], c[1], c[2], c[3]});
  state_.stroke = c;
}

void RecordingDocument::SetLineWidth(double w) {
  Record("SetLineWidth", {w});
  state_.line_width = w;
}

void RecordingDocument::SaveGraphicState() {
  Record("SaveGraphicState");
  // The whole state, transform and clip included, is saved.
  stack_.push_back(state_);
}

void RecordingDocument::RestoreGraphicState() {
  Record("RestoreGraphicState");
  if (stack_.empty()) return;  // unbalanced: the real object writes no Q either
  state_ = stack_.back();
  stack_.pop_back();
}

void RecordingDocument::TranslateCoords(double x, double y) {
  Record("TranslateCoords", {x, y});
  // The translation is applied before the existing transform, so x and y are in current user
  // units.
  state_.ctm = Matrix::Translation(x, y).Then(state_.ctm);
}

void RecordingDocument::RotateCoords(double angle, double x, double y) {
  Record("RotateCoords", {angle, x, y});
  // Rotates about the user origin, then moves it to (x, y) of the previous space.
  state_.ctm = Matrix::Rotation(angle).Then(Matrix::Translation(x, y)).Then(state_.ctm);
}

void RecordingDocument::MoveTo(double x, double y) {
  Record("MoveTo", {x, y});
  // Points are kept in page space, so later transform changes don't move them.
  current_point_ = state_.ctm.Apply(x, y);
}

void RecordingDocument::LineTo(double x, double y) {
  Record("LineTo", {x, y});
  const Matrix::Point to = state_.ctm.Apply(x, y);
  // A LineTo with no current point draws nothing but sets the point.
  if (current_point_) pending_.emplace_back(*current_point_, to);
  current_point_ = to;
}

void RecordingDocument::StrokePath() {
  Record("StrokePath");
  const int page = static_cast<int>(pages_.size());
  for (const auto& [from, to] : pending_)
    lines_.push_back({page, from, to, state_.stroke, state_.line_width});
  pending_.clear();
  current_point_.reset();
  // Rectangles in the path are dropped here, not drawn as lines.
  rectangles_.reset();
}

void RecordingDocument::Rectangle(double x, double y, double w, double h, int mode) {
  Record("Rectangle", {x, y, w, h, double(mode)});
  const Rect r = MappedBounds(state_.ctm, x, y, w, h);
  // The path's rectangles merge into one bounding box in page space; the mode is only recorded.
  rectangles_ = !rectangles_ ? r
                             : Rect{std::min(rectangles_->Left, r.Left),
                                    std::min(rectangles_->Bottom, r.Bottom),
                                    std::max(rectangles_->Right, r.Right),
                                    std::max(rectangles_->Top, r.Top)};
}

void RecordingDocument::ClipPath(int clip_mode, int path_mode) {
  Record("ClipPath", {double(clip_mode), double(path_mode)});
  if (rectangles_) {
    // Only rectangles clip; lines in the path are discarded, and with no rectangles the clip stays
    // as it was.
    state_.clip = state_.clip ? Intersection(*state_.clip, *rectangles_) : *rectangles_;
  }
  pending_.clear();
  current_point_.reset();
  rectangles_.reset();
}

void RecordingDocument::DrawCircle(double x, double y, double r, int mode) {
  Record("DrawCircle", {x, y, r, double(mode)});
  // The centre is mapped but the radius is not scaled; the fill color is used.
  discs_.push_back({static_cast<int>(pages_.size()), state_.ctm.Apply(x, y), r, state_.fill});
}

void RecordingDocument::PlaceTemplateEx(Template t, double x, double y, double w, double h) {
  Record("PlaceTemplateEx", {double(t), x, y, w, h});
  const Tpl* p = FindTemplate(t);
  // An unknown handle is recorded but places nothing.
  if (!p) return;
  Placement pl;
  pl.page = static_cast<int>(pages_.size());
  pl.tpl = t;
  pl.source_page = p->source_page;
  pl.rotation = p->rotation;
  pl.x = x;
  pl.y = y;
  pl.w = w;
  pl.h = h;
  pl.ctm = state_.ctm;
  pl.clip = state_.clip;
  // Stretches the template box to w by h at (x, y): a 500 by 700 template placed at 250 by 350
  // scales by 0.5 both ways. A zero-sized template gets scale 0 on that axis.
  const Matrix box_to_rect =
      Matrix::Scale(p->width != 0 ? w / p->width : 0, p->height != 0 ? h / p->height : 0)
          .Then(Matrix::Translation(x, y));
  // Chain: source page to template box, box to target rectangle, then to page space.
  pl.source_to_page = p->source_to_box.Then(box_to_rect).Then(state_.ctm);
  placements_.push_back(pl);
}

bool RecordingDocument::SetFont(const std::string& family, int style, double size, bool embed,
                                int code_page) {
  Record("SetFont", {double(style), size, embed ? 1.0 : 0.0, double(code_page)}, family);
  if (font_fails_) {
    error_ = *font_fails_;
    return false;
  }
  font_ = family;
  if (auto it = stand_ins_.find(family); it != stand_ins_.end()) {
    const FontStandIn s{family, it->second};
    if (std::find(stood_in_.begin(), stood_in_.end(), s) == stood_in_.end()) stood_in_.push_back(s);
    font_ = it->second;
  }
  font_size_ = size;
  has_font_ = true;
  return true;
}

double RecordingDocument::GetTextWidth(const std::string& text) {
  Record("GetTextWidth", {}, text);
  // Each code point is kCharWidth times the size wide: 3 code points at size 10 give 30 times
  // kCharWidth.
  return has_font_ ? kCharWidth * font_size_ * CodePoints(text) : 0;
}

double RecordingDocument::GetDescent() {
  Record("GetDescent");
  return has_font_ ? kDescent * font_size_ : 0;
}

void RecordingDocument::WriteText(double x, double y, const std::string& text) {
  Record("WriteText", {x, y}, text);
  // Without a font the text is only recorded.
  if (!has_font_) return;
  texts_.push_back({static_cast<int>(pages_.size()), text, state_.ctm.Apply(x, y), state_.ctm,
                    state_.fill, font_, font_size_});
}

bool RecordingDocument::CloseFile() {
  Record("CloseFile");
  if (!output_open_) {
    error_ = "No output document is open.";
    return false;
  }
  // The path survives ResetOutput so it can still be read after closing.
  const std::string path = output_path_;
  const bool fails = close_fails_.has_value();
  ResetOutput();
  output_path_ = path;
  ForgetTemplates();
  // A failing close still resets the output and forgets templates.
  if (fails) {
    error_ = *close_fails_;
    return false;
  }
  // With an empty path nothing counts as written.
  closed_ = !path.empty();
  return true;
}

void RecordingDocument::FreePDF() {
  Record("FreePDF");
  const std::string path = output_path_;
  // FreePDF keeps the path and the closed flag but also closes the input.
  const bool closed = closed_;
  ResetOutput();
  output_path_ = path;
  closed_ = closed;
  input_open_ = false;
  input_.clear();
  ForgetTemplates();
}

}  // namespace pdf
