// The PDF document object on qpdf.
//
// Import: every imported page becomes one form XObject in the output, made
// once and drawn by every placement. A page whose content is one stream keeps
// that stream's bytes as they are: the stream is copied (lazily; qpdf reads
// the bytes from the input file only while writing) and its dictionary is
// turned into the form's. Pages whose content is an array of streams get a
// form whose data is the parts decoded and joined once, when the page is
// imported (see content_spool.h): a part that cannot be decoded, or decodes
// only in part, fails the import, not the writing. The import source stays
// open until the output is written.
//
// Output: one content stream per page, built as text and handed to qpdf when
// the page ends; the file is written beside the target, without a name where
// the file system allows, and renamed over it only once it is complete. No
// stream of an input is decoded while writing (see WriteFilteredAsStored):
// one that cannot be read at all then (the input changed or was cut short
// since it was opened) fails the output as the input's fault.

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <locale.h>
#include <map>
#include <qpdf/Constants.h>
#include <qpdf/Pipeline.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFAnnotationObjectHelper.hh>
#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>
#include <set>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>
#include <utility>
#include <vector>
#include <zlib.h>

#include "platform/pdf/content_spool.h"
#include "platform/pdf/content_stream.h"
#include "platform/pdf/document.h"
#include "platform/pdf/file_source.h"
#include "platform/pdf/font.h"
#include "platform/pdf/geometry.h"
#include "platform/pdf/nesting_depth.h"
#include "platform/pdf/object_text.h"
#include "platform/pdf/output_file.h"
#include "platform/pdf/page_reading.h"
#include "platform/pdf/page_tree.h"

namespace pdf {
namespace {

constexpr double kA4Width = 595.28;
constexpr double kA4Height = 841.89;
// What viewers assume for a page without a usable media box (US Letter).
constexpr Rect kDefaultMediaBox{0, 0, 612, 792};
// Deepest page tree read, and deepest nesting of the objects a page draws
// on. qpdf walks both recursively (its page list, its copy of objects into
// the output), and a file nested tens of thousands of levels deep would
// exhaust the stack there; real files stay far below this.
constexpr int kMaxTreeDepth = 1000;
// Deepest direct nesting copied into the output (qpdf reads no deeper than
// 500 levels in one object).
constexpr int kMaxDirectDepth = 64;

std::string Quoted(const std::string& path) {
  return "\"" + std::filesystem::path(path).filename().string() + "\"";
}

// An input no longer as it was when it was opened; detail, when given, is
// what reading it then met.
std::string ChangedSinceOpened(const std::string& path, const std::string& detail = {}) {
  return "The file " + Quoted(path) + " has changed or was cut short since it was opened" +
         (detail.empty() ? "" : " (" + detail + ")") + ".";
}

// qpdf reads and writes real numbers with the C library, which follows the
// locale: under a German LC_NUMERIC "595.28" would read as 595. Every call
// into qpdf runs with the C locale on the calling thread.
class ClassicNumbers {
 public:
  ClassicNumbers() : old_(uselocale(Classic())) {}
  ~ClassicNumbers() { uselocale(old_); }
  ClassicNumbers(const ClassicNumbers&) = delete;
  ClassicNumbers& operator=(const ClassicNumbers&) = delete;

 private:
  static locale_t Classic() {
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return c;
  }
  locale_t old_;
};

// Why a file qpdf could not open is unusable: not a PDF at all (no header
// near its start, as with a text file given a .pdf name), or a damaged one.
std::string Unreadable(const std::string& path, const std::string& detail) {
  std::ifstream f(path, std::ios::binary);
  std::string head(1024, '\0');
  f.read(head.data(), static_cast<std::streamsize>(head.size()));
  head.resize(static_cast<size_t>(f.gcount()));
  if (head.find("%PDF-") == std::string::npos)
    return "The file " + Quoted(path) + " is not a PDF file.";
  return "The file " + Quoted(path) + " is damaged and cannot be read (" + detail + ").";
}

std::optional<Rect> ReadRect(QPDFObjectHandle box) {
  if (!box.isArray() || box.getArrayNItems() != 4) return std::nullopt;
  double v[4];
  for (int i = 0; i < 4; ++i) {
    QPDFObjectHandle item = box.getArrayItem(i);
    if (!item.isNumber()) return std::nullopt;
    v[i] = item.getNumericValue();
    if (!std::isfinite(v[i])) return std::nullopt;
  }
  return Rect{v[0], v[1], v[2], v[3]};
}

QPDFObjectHandle RectArray(const Rect& r) {
  return QPDFObjectHandle::newArray(QPDFObjectHandle::Rectangle(r.Left, r.Bottom, r.Right, r.Top));
}

// The keys a reader of a page needs: a page that holds data too deep to read
// under one of them is not read again.
const std::set<std::string> kPageKeys = {"/Type",      "/Parent",   "/Kids",    "/Contents",
                                         "/Resources", "/MediaBox", "/CropBox", "/Rotate",
                                         "/Annots",    "/Group"};

// qpdf drops a whole object when one value in it is nested too deeply or is
// an integer beyond 64 bits. A page or page tree node lost that way is read
// again from the file's bytes without that value (see ReadableDictionaryText).
//
// An object's bytes run from where the cross-reference table places it to its
// "endobj", and never into the next object the table places in the file (nor
// beyond 16 MB); a place already read is not read again. Every byte of the
// file is so read again at most once per file opened, however many nodes of
// the page tree are no dictionaries, and however their "endobj" is missing.
class DroppedObjects {
 public:
  DroppedObjects(QPDF& q, FileSource& file) : q_(q), file_(file) {}

  // Replaces node by its dictionary read again, when it is an object qpdf
  // dropped and its bytes hold one.
  void ReadAgain(QPDFObjectHandle node) {
    if (!node.isIndirect() || node.isDictionary()) return;
    if (!indexed_) Index();
    const auto entry = offsets_.find(node.getObjGen());
    if (entry == offsets_.end()) return;  // in an object stream, or not in the file
    const qpdf_offset_t at = entry->second;
    if (at < 0 || !read_.insert(at).second) return;
    const auto next = std::upper_bound(starts_.begin(), starts_.end(), at);
    constexpr qpdf_offset_t kMostRead = 16 << 20;
    const qpdf_offset_t end =
        std::min(next == starts_.end() ? at + kMostRead : *next, at + kMostRead);
    // Read in chunks up to the "endobj".
    constexpr size_t kChunk = 64 << 10;
    std::string raw;
    while (at + static_cast<qpdf_offset_t>(raw.size()) < end) {
      const size_t searched = raw.size() < 6 ? 0 : raw.size() - 6;
      const size_t want = static_cast<size_t>(
          std::min<qpdf_offset_t>(kChunk, end - at - static_cast<qpdf_offset_t>(raw.size())));
      raw.resize(raw.size() + want);
      const size_t got = file_.ReadAt(at + static_cast<qpdf_offset_t>(raw.size() - want),
                                      raw.data() + raw.size() - want, want);
      raw.resize(raw.size() - want + got);
      if (got < want || raw.find("endobj", searched) != std::string::npos) break;
    }
    const std::optional<std::string> text = ReadableDictionaryText(raw, 100, kPageKeys);
    if (!text) return;
    try {
      q_.replaceObject(node.getObjGen(),
                       QPDFObjectHandle::parse(&q_, *text, "page object read again"));
    } catch (const std::exception&) {
      // Left as qpdf read it: the page reports itself damaged.
    }
  }

 private:
  // Where the cross-reference table places each object stored whole in the
  // file, and those places in order.
  void Index() {
    indexed_ = true;
    for (const auto& [object, entry] : q_.getXRefTable()) {
      if (entry.getType() != 1) continue;
      offsets_.emplace(object, entry.getOffset());
      starts_.push_back(entry.getOffset());
    }
    std::sort(starts_.begin(), starts_.end());
    starts_.erase(std::unique(starts_.begin(), starts_.end()), starts_.end());
  }

  QPDF& q_;
  FileSource& file_;
  bool indexed_ = false;
  std::map<QPDFObjGen, qpdf_offset_t> offsets_;
  std::vector<qpdf_offset_t> starts_;
  std::set<qpdf_offset_t> read_;
};

// The root of the page tree, as qpdf will take it. The catalog's /Pages is
// the root when pages hang below it (its /Kids is an array that is not
// empty), as a viewer takes it: a root has no parent, and a /Parent it
// carries (a number, an array, a node elsewhere) is dropped, so that neither
// qpdf nor the inheritance of its pages climbs above it. Otherwise (the
// catalog names a page, or an empty node below the root) qpdf looks for the
// root from there up the /Parent chain, however long, to a node without a
// /Parent or to the first node met again (counting all direct dictionaries
// as one node there). A dropped node on the way is read again first, as
// every node of the tree is, so that the chain climbed is the one qpdf
// climbs.
QPDFObjectHandle PageTreeRoot(QPDF& q, DroppedObjects& dropped, std::size_t* reads) {
  QPDFObjectHandle node = q.getRoot().getKey("/Pages");
  std::set<QPDFObjGen> seen;
  for (bool first = true;; first = false) {
    ++*reads;
    dropped.ReadAgain(node);
    if (first && node.isDictionary() && node.getKey("/Kids").isArray() &&
        node.getKey("/Kids").getArrayNItems() > 0) {
      node.removeKey("/Parent");
      return node;
    }
    if (!node.isDictionary() || !node.hasKey("/Parent") || !seen.insert(node.getObjGen()).second)
      return node;
    node = node.getKey("/Parent");
  }
}

// Walks the page tree as qpdf will, from the root qpdf finds, without
// recursion: refuses a tree nested deeper than kMaxTreeDepth levels (qpdf's
// own walk would run out of stack), and reads again a node or page that
// qpdf dropped for one unreadable value. A loop is left to qpdf, which
// reports it. Counts in *reads every page and node it looks at.
std::optional<std::string> CheckPageTree(QPDF& q, FileSource& file, std::size_t* reads) {
  DroppedObjects dropped(q, file);
  std::vector<std::pair<QPDFObjectHandle, int>> open{{PageTreeRoot(q, dropped, reads), 1}};
  std::set<QPDFObjGen> visited;
  while (!open.empty()) {
    auto [node, depth] = open.back();
    open.pop_back();
    ++*reads;
    if (node.isIndirect() && !visited.insert(node.getObjGen()).second) continue;
    dropped.ReadAgain(node);
    if (!node.isDictionary()) continue;
    QPDFObjectHandle kids = node.getKey("/Kids");
    if (!kids.isArray()) continue;
    if (depth >= kMaxTreeDepth) {
      return "the page tree is nested more than " + std::to_string(kMaxTreeDepth) + " levels deep";
    }
    // Kids go on in reverse, so that they are taken in the order qpdf takes them.
    for (int i = kids.getArrayNItems() - 1; i >= 0; --i)
      open.emplace_back(kids.getArrayItem(i), depth + 1);
  }
  return std::nullopt;
}

// Why each page object that qpdf could not read is unusable, from what qpdf
// warned of while reading the file (its warnings name the object, as
// "object N G" or "object N/G"): the first warning naming it that says why.
// Gathered once per file, for a file may hold thousands of such pages and a
// warning or more for each.
std::map<QPDFObjGen, std::string> DamageReasons(const std::vector<QPDFExc>& warnings) {
  std::map<QPDFObjGen, std::string> reasons;
  for (const QPDFExc& w : warnings) {
    const std::string_view text = w.what();
    const char* reason = nullptr;
    if (text.find("deeply nested") != std::string_view::npos) {
      reason = "The page holds data nested too deeply to read.";
    } else if (text.find("overflow/underflow") != std::string_view::npos) {
      reason = "The page holds a number too large to read.";
    } else {
      continue;
    }
    constexpr std::string_view kObject = "object ";
    for (size_t at = text.find(kObject); at != std::string_view::npos;
         at = text.find(kObject, at + 1)) {
      const char* p = text.data() + at + kObject.size();
      const char* end = text.data() + text.size();
      int obj = 0, gen = 0;
      const auto o = std::from_chars(p, end, obj);
      if (o.ec != std::errc() || o.ptr == end || (*o.ptr != ' ' && *o.ptr != '/')) continue;
      const auto g = std::from_chars(o.ptr + 1, end, gen);
      if (g.ec != std::errc()) continue;
      reasons.emplace(QPDFObjGen(obj, gen), reason);
    }
  }
  return reasons;
}

// Copies a foreign object into `into`. Unlike QPDF::copyForeignObject this
// also takes direct objects (a page's /Resources is often direct).
QPDFObjectHandle CopyForeign(QPDF& into, QPDFObjectHandle h, int depth = 0) {
  if (h.isIndirect()) return into.copyForeignObject(h);
  if (depth > kMaxDirectDepth) return QPDFObjectHandle::newNull();
  if (h.isArray()) {
    auto out = QPDFObjectHandle::newArray();
    for (auto& item : h.aitems()) out.appendItem(CopyForeign(into, item, depth + 1));
    return out;
  }
  if (h.isDictionary()) {
    auto out = QPDFObjectHandle::newDictionary();
    for (auto& [key, value] : h.ditems()) out.replaceKey(key, CopyForeign(into, value, depth + 1));
    return out;
  }
  return h.shallowCopy();
}

// What is wrong with a page that cannot be imported, as a sentence that
// names neither the page nor the file.
struct NotImported {
  std::string why;
};

// Why the joined content of a page cannot be kept until the output is
// written (see ContentSpool::End): no fault of the page.
struct NotKept {
  std::string why;
};

// Hands the output the joined content of a page's content array, as it was
// kept when the page was imported.
class SpooledContents : public QPDFObjectHandle::StreamDataProvider {
 public:
  SpooledContents(std::shared_ptr<const ContentSpool> spool, ContentSpool::Piece piece)
      : spool_(std::move(spool)), piece_(piece) {}
  void provideStreamData(QPDFObjGen const&, Pipeline* pipeline) override {
    spool_->Copy(piece_, *pipeline);
    pipeline->finish();
  }

 private:
  std::shared_ptr<const ContentSpool> spool_;
  ContentSpool::Piece piece_;
};

// Whether the PDF version an input's header states is one the output can
// state: at most two digits, a point and at most two more ("1.7", "2.0"). A
// damaged header's ("9999999999999999.99") is none, and the output keeps its
// own: the writer cannot take it, and the damage is not the output's.
bool StatableVersion(std::string_view version) {
  const auto digits = [](std::string_view part) {
    return !part.empty() && part.size() <= 2 &&
           std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  const size_t point = version.find('.');
  return point != std::string_view::npos && digits(version.substr(0, point)) &&
         digits(version.substr(point + 1));
}

// Streams stored filtered are written as they are stored. Told to compress,
// qpdf's writer decodes and compresses again every stream not stored with a
// lone /FlateDecode (LZW, ASCII85, a filter array): page content would be
// decoded and re-encoded, and a stream it cannot decode (a bad LZW code,
// broken Flate data in a font program) would fail the output, where qpdf's
// own page copy writes it as it is and a viewer shows the page. Streams
// stored plain are still compressed.
void WriteFilteredAsStored(QPDF& out) {
  for (QPDFObjectHandle& object : out.getAllObjects()) {
    if (!object.isStream()) continue;
    QPDFObjectHandle filter = object.getDict().getKey("/Filter");
    if (filter.isName() || (filter.isArray() && filter.getArrayNItems() > 0))
      object.setFilterOnWrite(false);
  }
}

// Compresses page content with one zlib stream kept for the whole document:
// setting up a compressor per stream (as qpdf does for streams it compresses
// itself) costs more than copying a large imported page.
class Deflater {
 public:
  Deflater() { ok_ = deflateInit(&z_, Z_DEFAULT_COMPRESSION) == Z_OK; }
  ~Deflater() {
    if (ok_) deflateEnd(&z_);
  }
  Deflater(const Deflater&) = delete;
  Deflater& operator=(const Deflater&) = delete;

  // The data in the FlateDecode format; nothing when zlib fails.
  std::optional<std::string> Compress(const std::string& data) {
    if (!ok_ || deflateReset(&z_) != Z_OK) return std::nullopt;
    std::string out(deflateBound(&z_, static_cast<uLong>(data.size())), '\0');
    z_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z_.avail_in = static_cast<uInt>(data.size());
    z_.next_out = reinterpret_cast<Bytef*>(out.data());
    z_.avail_out = static_cast<uInt>(out.size());
    if (deflate(&z_, Z_FINISH) != Z_STREAM_END) return std::nullopt;
    out.resize(z_.total_out);
    return out;
  }

 private:
  z_stream z_{};
  bool ok_ = false;
};

// The style name fontconfig knows for a style code.
const char* StyleName(int style) {
  switch (style) {
    case kBold: return "Bold";
    case kItalic: return "Italic";
    case kBoldItalic: return "BoldItalic";
    default: return "Normal";
  }
}

class QpdfDocument final : public Document {
 public:
  ~QpdfDocument() override {
    const ClassicNumbers classic;
    try {
      ReleaseOutput();
      ReleaseSource();
    } catch (...) {
    }
  }

  bool OpenImportFile(const std::string& path, int password_type,
                      const std::string& password) override;
  int GetInPageCount() override { return source_ ? static_cast<int>(source_->pages.size()) : 0; }
  std::optional<Rect> GetInBBox(int page, int box_code) override;
  int GetInOrientation(int page) override;
  Template ImportPage(int page) override;
  Template RotateTemplate(Template t, double angle, bool adjust) override;
  double GetTemplateWidth(Template t) override { return FindTemplate(t) ? templates_[t].width : 0; }
  double GetTemplateHeight(Template t) override {
    return FindTemplate(t) ? templates_[t].height : 0;
  }

  bool CreateNewPDF(const std::string& path) override;
  bool Append() override;
  void SetPageWidth(double w) override {
    if (page_open_) page_width_ = w;
  }
  void SetPageHeight(double h) override {
    if (page_open_) page_height_ = h;
  }
  void SetColorSpace(int space) override { color_space_ = space; }
  int GetColorSpace() override { return color_space_; }
  void SetFillColor(const Cmyk& c) override { content_.FillColor(c); }
  void SetStrokeColor(const Cmyk& c) override { content_.StrokeColor(c); }
  void SetLineWidth(double w) override { content_.LineWidth(w); }
  void SaveGraphicState() override { content_.Save(); }
  void RestoreGraphicState() override { content_.Restore(); }
  void TranslateCoords(double x, double y) override { content_.Concat(Matrix::Translation(x, y)); }
  void RotateCoords(double angle, double x, double y) override {
    content_.Concat(Matrix::Rotation(angle).Then(Matrix::Translation(x, y)));
  }
  void MoveTo(double x, double y) override { content_.MoveTo(x, y); }
  void LineTo(double x, double y) override { content_.LineTo(x, y); }
  void StrokePath() override { content_.Stroke(); }
  void Rectangle(double x, double y, double w, double h, int mode) override {
    content_.Rectangle(x, y, w, h);
  }
  void ClipPath(int clip_mode, int path_mode) override { content_.Clip(); }
  void DrawCircle(double x, double y, double r, int mode) override { content_.Disc(x, y, r); }
  void PlaceTemplateEx(Template t, double x, double y, double w, double h) override;
  bool SetFont(const std::string& family, int style, double size, bool embed,
               int code_page) override;
  std::vector<FontStandIn> FontStandIns() const override;
  double GetTextWidth(const std::string& text) override;
  double GetDescent() override;
  void WriteText(double x, double y, const std::string& text) override;
  bool CloseFile() override;
  void FreePDF() override;
  std::string LastError() const override { return error_; }
  bool InputAtFault() const override { return input_at_fault_; }
  std::string InputChanged() const override;
  std::size_t PageTreeReads() const override {
    return tree_reads_ + (source_ ? source_->inherited.Reads() : 0);
  }

 private:
  struct Source {
    std::shared_ptr<QPDF> qpdf;
    std::shared_ptr<FileSource> file;  // what qpdf reads it through
    std::vector<QPDFObjectHandle> pages;
    std::string path;
    // Why page objects qpdf could not read are unusable (DamageReasons).
    std::map<QPDFObjGen, std::string> damaged;
    NestingDepths depths{kMaxTreeDepth};           // of what its pages bring into an output
    InheritedAttributes inherited{kMaxTreeDepth};  // what its page tree hands down
  };
  struct Tpl {
    int form = 0;   // index into forms_
    Matrix to_box;  // form space -> the template's box [0, width] x [0, height]
    double width = 0, height = 0;
  };
  struct LoadedFont {
    std::unique_ptr<EmbeddedFont> font;
    std::string name;   // resource name on the pages
    std::string asked;  // the family SetFont was given
  };

  bool Fail(std::string reason) {
    error_ = std::move(reason);
    input_at_fault_ = false;
    return false;
  }
  // A failure whose cause lies in the input (see InputAtFault).
  bool FailInput(std::string reason) {
    error_ = std::move(reason);
    input_at_fault_ = true;
    return false;
  }
  bool FindTemplate(Template t) const { return t >= 0 && t < static_cast<int>(templates_.size()); }
  QPDFObjectHandle InPage(int page) const {
    if (!source_ || page < 1 || page > static_cast<int>(source_->pages.size())) return {};
    return source_->pages[static_cast<size_t>(page - 1)];
  }
  QPDFObjectHandle MakeForm(QPDFObjectHandle page, const Rect& box, int rotate);
  QPDFObjectHandle CopiedResources(QPDFObjectHandle page);
  bool TooDeepToCopy(QPDFObjectHandle page);
  QPDFObjectHandle PageContentStream(QPDFObjectHandle page);
  void CarryOptionalContent(QPDF& source);
  // Forms are named on each page in the order of their first placement
  // there, so that sheets that differ only in which pages they carry have
  // the same content (and share one content stream).
  static std::string FormName(size_t local) { return "Fm" + std::to_string(local); }
  void FinishPage();
  // A content stream with this content: a new one, or that of a recent page
  // with the same content.
  QPDFObjectHandle ContentStreamFor(std::string content);
  bool Write(const std::string& target);
  // Whether the output copies from the input of that file name.
  bool ReadFrom(const std::string& file_name) const;
  void ReleaseOutput();
  void ReleaseSource();

  // Import source.
  std::optional<Source> source_;

  // Output document.
  std::unique_ptr<QPDF> out_;
  std::string out_path_;
  struct CopiedFrom {
    std::shared_ptr<QPDF> qpdf;
    std::shared_ptr<FileSource> file;
    std::string path;
  };
  std::vector<CopiedFrom> copied_from_;  // sources the output still reads from
  std::string min_version_ = "1.7";
  QPDFObjectHandle kids_;
  std::vector<QPDFObjectHandle> forms_;
  std::set<QPDFObjGen> form_streams_;  // copied content streams already made forms
  // The joined content of imported pages whose content is an array.
  std::shared_ptr<ContentSpool> spool_;
  // The resources page tree nodes hand down, copied: by source and node.
  std::map<std::pair<std::shared_ptr<QPDF>, QPDFObjGen>, QPDFObjectHandle> handed_down_;
  std::vector<Tpl> templates_;
  std::map<int, Template> imported_;  // input page -> template
  std::map<std::pair<Template, int>, Template> turned_;

  // Current page.
  bool page_open_ = false;
  double page_width_ = kA4Width, page_height_ = kA4Height;
  ContentStream content_;
  Deflater deflater_;
  std::vector<int> page_forms_;  // forms on the current page, in their local order
  // The local number of each form on the current page: a sheet of many pages
  // finds each one's name at once, not by a search through all before it.
  std::unordered_map<int, size_t> page_form_names_;
  // The content streams of the last few pages, for the next pages that draw
  // the same (a step-and-repeat job draws the same sheet page after page).
  struct RecentContent {
    std::string content;
    QPDFObjectHandle stream;
  };
  std::vector<RecentContent> recent_content_;
  std::set<int> page_fonts_;
  std::set<int> used_fonts_;  // fonts drawn on any page
  // Objects that are the same on many sheets and forms (names, the parent, a
  // box of the same size), made once and shared: a long job holds a thousand
  // of each, and qpdf never changes them once they are in place.
  struct SharedParts {
    QPDFObjectHandle parent, page, flate, xobject, form, media_box, bbox;
    Rect media, box;
  } shared_;

  // State that callers set.
  int color_space_ = kDeviceRGB;
  std::vector<LoadedFont> fonts_;
  std::map<std::string, int> font_index_;  // family + style -> fonts_
  int current_font_ = -1;
  double font_size_ = 0;

  std::string error_;
  bool input_at_fault_ = false;
  // Looks at pages and nodes to open inputs, and to read the pages of
  // inputs released (see PageTreeReads).
  std::size_t tree_reads_ = 0;
};

// --- Import source -------------------------------------------------------------

bool QpdfDocument::OpenImportFile(const std::string& path, int password_type,
                                  const std::string& password) {
  const ClassicNumbers classic;
  error_.clear();
  ReleaseSource();
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  if (path.empty() || !std::filesystem::exists(status)) {
    // A name whose bytes are not UTF-8 reaches the program with them
    // replaced (U+FFFD): the file is there, but not under that name.
    if (path.find("\xEF\xBF\xBD") != std::string::npos) {
      return Fail(
          "The file's name is not valid UTF-8 text, so it cannot be opened. Rename the file and "
          "try again.");
    }
    return Fail("The file " + Quoted(path) + " does not exist.");
  }
  // Opening a named pipe waits for a writer and a device may never end:
  // only a plain file (or a link to one) is read.
  if (!std::filesystem::is_regular_file(status)) {
    return Fail(NotAFile(path, Quoted(path)).value_or(Quoted(path) + " is not a PDF file."));
  }
  try {
    auto qpdf = std::make_shared<QPDF>();
    qpdf->setSuppressWarnings(true);
    auto file = std::make_shared<FileSource>(path);
    qpdf->processInputSource(file, password.empty() ? nullptr : password.c_str());
    if (const auto deep = CheckPageTree(*qpdf, *file, &tree_reads_))
      return Fail(Unreadable(path, *deep));
    Source source{qpdf, file, qpdf->getAllPages(), path};
    source.damaged = DamageReasons(qpdf->getWarnings());
    source_ = std::move(source);
    return true;
  } catch (const QPDFExc& e) {
    if (e.getErrorCode() == qpdf_e_password) {
      return Fail("The file " + Quoted(path) + " is protected by a password and cannot be opened.");
    }
    if (e.getErrorCode() == qpdf_e_system) {
      return Fail("The file " + Quoted(path) + " cannot be read: " + e.getMessageDetail());
    }
    return Fail(Unreadable(path, e.getMessageDetail()));
  } catch (const std::exception& e) {
    return Fail(Unreadable(path, e.what()));
  } catch (...) {
    return Fail(Unreadable(path, "unknown error"));
  }
}

std::optional<Rect> QpdfDocument::GetInBBox(int page, int box_code) {
  const ClassicNumbers classic;
  error_.clear();
  try {
    QPDFObjectHandle p = InPage(page);
    if (!p.isInitialized()) return std::nullopt;
    if (!p.isDictionary()) {
      const auto reason = source_->damaged.find(p.getObjGen());
      error_ = reason != source_->damaged.end() ? reason->second
                                                : "The page object is damaged and cannot be read.";
      return std::nullopt;
    }
    // Only the media box and the crop box are inherited from the page tree.
    auto inherited = [&](InheritedAttributes::Key key) {
      InheritedAttributes::Found found = source_->inherited.Find(p, key);
      std::optional<Rect> box = ReadRect(found.value);
      if (!box) error_ = std::move(found.why);
      return box;
    };
    switch (box_code) {
      case kMediaBox: return inherited(InheritedAttributes::kMediaBoxKey);
      case kCropBox: return inherited(InheritedAttributes::kCropBoxKey);
      case kTrimBox: return ReadRect(p.getKey("/TrimBox"));
      case kBleedBox: return ReadRect(p.getKey("/BleedBox"));
      case kArtBox: return ReadRect(p.getKey("/ArtBox"));
      default: return std::nullopt;
    }
  } catch (const std::exception& e) {
    error_ = std::string("The page cannot be read (") + e.what() + ").";
    return std::nullopt;
  } catch (...) {
    error_ = "The page cannot be read.";
    return std::nullopt;
  }
}

int QpdfDocument::GetInOrientation(int page) {
  const ClassicNumbers classic;
  try {
    QPDFObjectHandle p = InPage(page);
    if (!p.isInitialized()) return 0;
    QPDFObjectHandle rotate = source_->inherited.Find(p, InheritedAttributes::kRotateKey).value;
    if (rotate.isNull()) return 0;
    if (rotate.isInteger()) {
      const long long v = rotate.getIntValue();
      if (v >= INT_MIN && v <= INT_MAX) return static_cast<int>(v);
    } else if (rotate.isReal()) {
      // A whole number written as a real (90.0) is read as that number.
      const double v = rotate.getNumericValue();
      if (std::isfinite(v) && v == std::floor(v) && std::abs(v) <= INT_MAX)
        return static_cast<int>(v);
    }
    return kUnreadableRotation;
  } catch (...) {
    return kUnreadableRotation;
  }
}

// The page's content as one stream in the output. A page without /Contents
// is blank; content that the page names and the file does not hold (an
// object that is missing, damaged or null, or anything else than a stream)
// fails the import: imposed blank, the page would be lost without a word.
QPDFObjectHandle QpdfDocument::PageContentStream(QPDFObjectHandle page) {
  static const char* const kUnreadable = "The page's content cannot be read.";
  QPDFObjectHandle contents = page.getKey("/Contents");
  if (contents.isStream()) {
    QPDFObjectHandle copied = out_->copyForeignObject(contents);
    // The same stream may serve several pages, each with its own box and
    // resources: later pages get a copy that shares the bytes.
    if (!form_streams_.insert(copied.getObjGen()).second) copied = copied.copyStream();
    form_streams_.insert(copied.getObjGen());
    return copied;
  }
  std::vector<QPDFObjectHandle> parts;
  if (contents.isArray()) {
    for (auto& item : contents.aitems()) {
      if (!item.isStream()) throw NotImported{kUnreadable};
      parts.push_back(item);
    }
  } else if (!contents.isDirectNull()) {
    throw NotImported{kUnreadable};
  }
  QPDFObjectHandle joined = QPDFObjectHandle::newStream(out_.get());
  if (parts.empty()) {
    joined.replaceStreamData("", QPDFObjectHandle::newNull(), QPDFObjectHandle::newNull());
    return joined;
  }
  // Decoded here, once: the output is written from what is kept. A part
  // that decodes only in part (Flate data cut short) is no better than one
  // that does not decode at all: qpdf decodes what it can and only warns.
  if (!spool_) spool_ = std::make_shared<ContentSpool>();
  Pipeline& into = spool_->Begin();
  QPDF& source = *source_->qpdf;
  for (auto& part : parts) {
    bool decoded = false;
    const size_t warned = source.numWarnings();
    if (!part.pipeStreamData(&into, &decoded, 0, qpdf_dl_specialized, true) || !decoded ||
        source.numWarnings() != warned) {
      spool_->Drop();
      throw NotImported{"The page's content cannot be decoded."};
    }
    // Parts may split the content anywhere between two tokens.
    into.writeCStr("\n");
  }
  ContentSpool::Piece piece;
  std::string why;
  if (!spool_->End(&piece, &why)) throw NotKept{why};
  if (!shared_.flate.isInitialized()) shared_.flate = QPDFObjectHandle::newName("/FlateDecode");
  joined.replaceStreamData(std::make_shared<SpooledContents>(spool_, piece), shared_.flate,
                           QPDFObjectHandle::newNull());
  return joined;
}

// The appearance a viewer or a printer draws for an annotation: its normal
// appearance (/AP /N) when that is one stream, whatever /AS says (a state
// chooses only among several); else the stream of the state /AS names among
// those of /N. Null when there is none.
QPDFObjectHandle NormalAppearance(QPDFObjectHandle annot) {
  QPDFObjectHandle ap = annot.getKey("/AP");
  QPDFObjectHandle normal = ap.isDictionary() ? ap.getKey("/N") : QPDFObjectHandle::newNull();
  if (normal.isStream()) return normal;
  QPDFObjectHandle state = annot.getKey("/AS");
  if (normal.isDictionary() && state.isName()) {
    QPDFObjectHandle chosen = normal.getKey(state.getName());
    if (chosen.isStream()) return chosen;
  }
  return QPDFObjectHandle::newNull();
}

// The page's resources in the output. Those that a page tree node hands down
// to its pages are copied once for all of them: a copy for each page would
// make the output grow with the pages times the node's resources.
QPDFObjectHandle QpdfDocument::CopiedResources(QPDFObjectHandle page) {
  InheritedAttributes::Found resources =
      source_->inherited.Find(page, InheritedAttributes::kResourcesKey);
  if (!resources.value.isDictionary()) return QPDFObjectHandle::newDictionary();
  QPDFObjectHandle& holder = resources.holder;
  // An indirect dictionary qpdf copies once by itself.
  if (resources.value.isIndirect() || !holder.isIndirect() ||
      holder.getObjGen() == page.getObjGen())
    return CopyForeign(*out_, resources.value);
  auto [copied, added] = handed_down_.try_emplace({source_->qpdf, holder.getObjGen()});
  if (added) copied->second = out_->makeIndirectObject(CopyForeign(*out_, resources.value));
  return copied->second;
}

// A form XObject showing what a printer prints of the page inside box (its
// /BBox clips the page content to the box).
QPDFObjectHandle QpdfDocument::MakeForm(QPDFObjectHandle page, const Rect& box, int rotate) {
  QPDFObjectHandle form = PageContentStream(page);
  QPDFObjectHandle dict = form.getDict();
  if (!shared_.xobject.isInitialized()) {
    shared_.xobject = QPDFObjectHandle::newName("/XObject");
    shared_.form = QPDFObjectHandle::newName("/Form");
  }
  if (!shared_.bbox.isInitialized() || !(shared_.box == box)) {
    shared_.bbox = RectArray(box);
    shared_.box = box;
  }
  dict.replaceKey("/Type", shared_.xobject);
  dict.replaceKey("/Subtype", shared_.form);
  dict.replaceKey("/BBox", shared_.bbox);
  dict.removeKey("/Matrix");
  dict.replaceKey("/Resources", CopiedResources(page));

  // Annotations that print are drawn over the page by an outer form.
  std::string overlay;
  auto xobjects = QPDFObjectHandle::newDictionary();
  auto properties = QPDFObjectHandle::newDictionary();
  QPDFObjectHandle annots = page.getKey("/Annots");
  if (annots.isArray()) {
    int n = 0;
    for (auto& annot : annots.aitems()) {
      if (!annot.isDictionary()) continue;
      QPDFObjectHandle appearance = NormalAppearance(annot);
      if (!appearance.isStream()) continue;
      // qpdf places the appearance over the annotation's rectangle (turning
      // it back on a turned page when it must not turn), but chooses the
      // appearance itself and finds none for a single stream beside an /AS:
      // it is shown the annotation with only the chosen one.
      QPDFObjectHandle shown = annot.shallowCopy();
      shown.removeKey("/AS");
      auto only = QPDFObjectHandle::newDictionary();
      only.replaceKey("/N", appearance);
      shown.replaceKey("/AP", only);
      const std::string name = "/Ap" + std::to_string(n);
      const std::string draw = QPDFAnnotationObjectHelper(shown).getPageContentForAppearance(
          name, rotate, an_print, an_invisible | an_hidden);
      if (draw.empty()) continue;
      xobjects.replaceKey(name, out_->copyForeignObject(appearance));
      // An annotation on a layer shows only while its layer does.
      QPDFObjectHandle layer = annot.getKey("/OC");
      if (layer.isDictionary() && layer.isIndirect()) {
        const std::string tag = "/Oc" + std::to_string(n);
        properties.replaceKey(tag, out_->copyForeignObject(layer));
        overlay += tag + " BDC\n" + draw + "EMC\n";
      } else {
        overlay += draw;
      }
      ++n;
    }
  }
  // The page's transparency group (blending colour space, isolated and
  // knockout flags) becomes the placed form's, which means the same for a
  // form: blends and soft masks come out as they did on the page.
  QPDFObjectHandle group = page.getKey("/Group");
  if (overlay.empty()) {
    if (group.isDictionary()) dict.replaceKey("/Group", CopyForeign(*out_, group));
    return form;
  }

  xobjects.replaceKey("/Page", form);
  QPDFObjectHandle outer = QPDFObjectHandle::newStream(out_.get(), "q\n/Page Do\nQ\n" + overlay);
  QPDFObjectHandle outer_dict = outer.getDict();
  outer_dict.replaceKey("/Type", shared_.xobject);
  outer_dict.replaceKey("/Subtype", shared_.form);
  outer_dict.replaceKey("/BBox", shared_.bbox);
  if (group.isDictionary()) outer_dict.replaceKey("/Group", CopyForeign(*out_, group));
  auto outer_resources = QPDFObjectHandle::newDictionary();
  outer_resources.replaceKey("/XObject", xobjects);
  if (!properties.getKeys().empty()) outer_resources.replaceKey("/Properties", properties);
  outer_dict.replaceKey("/Resources", outer_resources);
  return outer;
}

// Whether the array holds the object.
bool Holds(QPDFObjectHandle array, QPDFObjectHandle item) {
  if (!array.isArray()) return false;
  for (auto& each : array.aitems())
    if (each.isIndirect() && each.getObjGen() == item.getObjGen()) return true;
  return false;
}

// Content on a layer (optional content) shows in the output as it does in the
// source: without the source's layer list a viewer or RIP would show every
// layer, hidden ones too. The first source's list comes whole, with its print
// settings; layers of a later source join it in their default state.
void QpdfDocument::CarryOptionalContent(QPDF& source) {
  QPDFObjectHandle theirs = source.getRoot().getKey("/OCProperties");
  if (!theirs.isDictionary() || !theirs.getKey("/OCGs").isArray()) return;
  QPDFObjectHandle root = out_->getRoot();
  QPDFObjectHandle mine = root.getKey("/OCProperties");
  if (!mine.isDictionary()) {
    root.replaceKey("/OCProperties", CopyForeign(*out_, theirs));
    return;
  }
  if (!mine.getKey("/OCGs").isArray()) mine.replaceKey("/OCGs", QPDFObjectHandle::newArray());
  if (!mine.getKey("/D").isDictionary()) mine.replaceKey("/D", QPDFObjectHandle::newDictionary());
  QPDFObjectHandle config = mine.getKey("/D");
  QPDFObjectHandle their_config = theirs.getKey("/D");
  const bool their_base_off =
      their_config.isDictionary() && their_config.getKey("/BaseState").isNameAndEquals("/OFF");
  const bool my_base_off = config.getKey("/BaseState").isNameAndEquals("/OFF");
  for (auto& layer : theirs.getKey("/OCGs").aitems()) {
    if (!layer.isIndirect() || !layer.isDictionary()) continue;
    const bool hidden =
        their_config.isDictionary() && (their_base_off ? !Holds(their_config.getKey("/ON"), layer)
                                                       : Holds(their_config.getKey("/OFF"), layer));
    QPDFObjectHandle copied = out_->copyForeignObject(layer);
    mine.getKey("/OCGs").appendItem(copied);
    if (hidden != my_base_off) {
      const char* list = hidden ? "/OFF" : "/ON";
      if (!config.getKey(list).isArray()) config.replaceKey(list, QPDFObjectHandle::newArray());
      config.getKey(list).appendItem(copied);
    }
  }
}

// Whether what a page brings into the output (its content, resources,
// transparency group, the appearances and layers of its annotations, the
// file's layer list) nests deeper than qpdf's copy can descend without
// running out of stack.
bool QpdfDocument::TooDeepToCopy(QPDFObjectHandle page) {
  // Pages share their resources through the page tree, and the layer list
  // through the catalog; the rest is the page's own.
  QPDFObjectHandle root = source_->qpdf->getRoot(), own;
  InheritedAttributes::Found resources =
      source_->inherited.Find(page, InheritedAttributes::kResourcesKey);
  QPDFObjectHandle holder = resources.holder;
  if (holder.isInitialized() && holder.isIndirect() && holder.getObjGen() == page.getObjGen())
    holder = own;
  struct Copied {
    QPDFObjectHandle value, holder;
    const char* key;
  };
  std::vector<Copied> copied = {{page.getKey("/Contents"), own, "/Contents"},
                                {resources.value, holder, "/Resources"},
                                {page.getKey("/Group"), own, "/Group"},
                                {root.getKey("/OCProperties"), root, "/OCProperties"}};
  QPDFObjectHandle annots = page.getKey("/Annots");
  if (annots.isArray()) {
    for (auto& annot : annots.aitems()) {
      if (!annot.isDictionary()) continue;
      copied.push_back({annot.getKey("/AP"), own, "/AP"});
      copied.push_back({annot.getKey("/OC"), own, "/OC"});
    }
  }
  for (auto& [value, held_by, key] : copied) {
    if (source_->depths.Height(value, held_by, key) > kMaxTreeDepth) return true;
  }
  return false;
}

Template QpdfDocument::ImportPage(int page) {
  const ClassicNumbers classic;
  if (!out_) {
    Fail("No output document is open to import a page into.");
    return kNoTemplate;
  }
  QPDFObjectHandle p = InPage(page);
  if (!p.isInitialized()) {
    Fail(source_ ? "The PDF has no page " + std::to_string(page) + "."
                 : "No PDF is open for import.");
    return kNoTemplate;
  }
  if (auto known = imported_.find(page); known != imported_.end()) return known->second;
  try {
    if (TooDeepToCopy(p)) {
      FailInput("The page draws on data nested more than " + std::to_string(kMaxTreeDepth) +
                " levels deep, too deep to copy.");
      return kNoTemplate;
    }
    const Rect media = GetInBBox(page, kMediaBox).value_or(kDefaultMediaBox);
    const Rect box = VisibleBox(media, GetInBBox(page, kCropBox));
    // A viewer shows nothing outside the media box, even where the crop box
    // reaches beyond it; the template keeps the crop box's size.
    QPDFObjectHandle form = MakeForm(p, Intersection(box, Normalized(media)),
                                     TurnOfRotate(GetInOrientation(page)).value_or(0));
    forms_.push_back(form);
    if (std::none_of(copied_from_.begin(), copied_from_.end(),
                     [&](const CopiedFrom& c) { return c.qpdf == source_->qpdf; })) {
      CarryOptionalContent(*source_->qpdf);
      copied_from_.push_back({source_->qpdf, source_->file, source_->path});
      if (const std::string version = source_->qpdf->getPDFVersion();
          StatableVersion(version) && version > min_version_)
        min_version_ = version;
    }
    templates_.push_back({static_cast<int>(forms_.size() - 1),
                          Matrix::Translation(-box.Left, -box.Bottom), box.width(), box.height()});
    const Template t = static_cast<Template>(templates_.size() - 1);
    imported_[page] = t;
    return t;
  } catch (const NotImported& e) {
    FailInput(e.why);
    return kNoTemplate;
  } catch (const NotKept& e) {
    Fail("The content of page " + std::to_string(page) + " of " + Quoted(source_->path) +
         " cannot be kept until the output is written: " + e.why + ".");
    return kNoTemplate;
  } catch (const std::exception& e) {
    FailInput(std::string("The page cannot be read (") + e.what() + ").");
    return kNoTemplate;
  } catch (...) {
    FailInput("The page cannot be read.");
    return kNoTemplate;
  }
}

Template QpdfDocument::RotateTemplate(Template t, double angle, bool adjust) {
  if (!FindTemplate(t)) {
    Fail("There is no such template to turn.");
    return kNoTemplate;
  }
  const int quarter = QuarterTurn(angle);
  if (auto known = turned_.find({t, quarter}); known != turned_.end()) return known->second;
  Tpl turned = templates_[t];
  turned.to_box = turned.to_box.Then(ClockwiseInBox(quarter, turned.width, turned.height));
  if (quarter == 90 || quarter == 270) std::swap(turned.width, turned.height);
  templates_.push_back(turned);
  const Template handle = static_cast<Template>(templates_.size() - 1);
  turned_[{t, quarter}] = handle;
  return handle;
}

// --- Output document -----------------------------------------------------------

bool QpdfDocument::CreateNewPDF(const std::string& path) {
  const ClassicNumbers classic;
  error_.clear();
  ReleaseOutput();
  try {
    out_ = std::make_unique<QPDF>();
    out_->setSuppressWarnings(true);
    out_->emptyPDF();
    kids_ = out_->getRoot().getKey("/Pages").getKey("/Kids");
    out_path_ = path;
    return true;
  } catch (const std::exception& e) {
    out_.reset();
    return Fail(std::string("A new PDF cannot be started (") + e.what() + ").");
  }
}

bool QpdfDocument::Append() {
  const ClassicNumbers classic;
  if (!out_) return Fail("No output document is open to add a page to.");
  try {
    FinishPage();
  } catch (const std::exception& e) {
    return Fail(std::string("The page cannot be finished (") + e.what() + ").");
  }
  page_open_ = true;
  page_width_ = kA4Width;
  page_height_ = kA4Height;
  content_ = ContentStream();
  page_forms_.clear();
  page_form_names_.clear();
  page_fonts_.clear();
  return true;
}

void QpdfDocument::FinishPage() {
  if (!page_open_) return;
  page_open_ = false;
  auto resources = QPDFObjectHandle::newDictionary();
  if (!page_forms_.empty()) {
    auto xobjects = QPDFObjectHandle::newDictionary();
    for (size_t i = 0; i < page_forms_.size(); ++i)
      xobjects.replaceKey("/" + FormName(i), forms_[static_cast<size_t>(page_forms_[i])]);
    resources.replaceKey("/XObject", xobjects);
  }
  if (!page_fonts_.empty()) {
    auto fonts = QPDFObjectHandle::newDictionary();
    for (int f : page_fonts_) {
      LoadedFont& font = fonts_[static_cast<size_t>(f)];
      fonts.replaceKey("/" + font.name, font.font->FontDictionary(*out_));
    }
    resources.replaceKey("/Font", fonts);
  }
  if (!shared_.parent.isInitialized()) {
    shared_.parent = out_->getRoot().getKey("/Pages");
    shared_.page = QPDFObjectHandle::newName("/Page");
    shared_.flate = QPDFObjectHandle::newName("/FlateDecode");
  }
  const Rect media{0, 0, page_width_, page_height_};
  if (!shared_.media_box.isInitialized() || !(shared_.media == media)) {
    shared_.media_box = RectArray(media);
    shared_.media = media;
  }
  auto page = QPDFObjectHandle::newDictionary();
  page.replaceKey("/Type", shared_.page);
  page.replaceKey("/Parent", shared_.parent);
  page.replaceKey("/MediaBox", shared_.media_box);
  page.replaceKey("/Resources", resources);
  page.replaceKey("/Contents", ContentStreamFor(content_.Finish()));
  kids_.appendItem(out_->makeIndirectObject(page));
}

QPDFObjectHandle QpdfDocument::ContentStreamFor(std::string content) {
  for (const RecentContent& recent : recent_content_)
    if (recent.content == content) return recent.stream;
  QPDFObjectHandle stream;
  if (auto compressed = deflater_.Compress(content)) {
    stream = QPDFObjectHandle::newStream(out_.get(), *compressed);
    stream.getDict().replaceKey("/Filter", shared_.flate);
  } else {
    stream = QPDFObjectHandle::newStream(out_.get(), content);
  }
  if (recent_content_.size() == kRecentContents) recent_content_.erase(recent_content_.begin());
  recent_content_.push_back({std::move(content), stream});
  return stream;
}

void QpdfDocument::PlaceTemplateEx(Template t, double x, double y, double w, double h) {
  if (!page_open_) {
    Fail("There is no page to place the template on.");
    return;
  }
  if (!FindTemplate(t)) {
    Fail("There is no such template to place.");
    return;
  }
  const Tpl& tpl = templates_[t];
  if (tpl.width == 0 || tpl.height == 0) {
    Fail("An empty page cannot be placed.");
    return;
  }
  const Matrix m =
      tpl.to_box.Then(Matrix::Scale(w / tpl.width, h / tpl.height)).Then(Matrix::Translation(x, y));
  const auto [named, added] = page_form_names_.try_emplace(tpl.form, page_forms_.size());
  if (added) page_forms_.push_back(tpl.form);
  content_.DrawForm(FormName(named->second), m);
}

bool QpdfDocument::SetFont(const std::string& family, int style, double size, bool embed,
                           int code_page) {
  const ClassicNumbers classic;
  const std::string key = family + '\n' + StyleName(style);
  auto known = font_index_.find(key);
  if (known == font_index_.end()) {
    std::string why;
    std::unique_ptr<EmbeddedFont> font;
    try {
      font = EmbeddedFont::Load(family, StyleName(style), &why);
    } catch (const std::exception& e) {
      why = e.what();
    }
    if (!font) {
      current_font_ = -1;
      return Fail("The font \"" + family + "\" cannot be used" + (why.empty() ? "." : ": " + why));
    }
    fonts_.push_back({std::move(font), "F" + std::to_string(fonts_.size()), family});
    known = font_index_.emplace(key, static_cast<int>(fonts_.size() - 1)).first;
  }
  current_font_ = known->second;
  font_size_ = std::isfinite(size) ? size : 0;
  return true;
}

std::vector<FontStandIn> QpdfDocument::FontStandIns() const {
  std::vector<FontStandIn> out;
  for (const LoadedFont& f : fonts_) {
    if (!f.font->StandsIn()) continue;
    FontStandIn s{f.asked, f.font->FamilyName()};
    // Two styles of one missing family stand in once.
    if (std::find(out.begin(), out.end(), s) == out.end()) out.push_back(std::move(s));
  }
  return out;
}

double QpdfDocument::GetTextWidth(const std::string& text) {
  if (current_font_ < 0) return 0;
  try {
    return fonts_[static_cast<size_t>(current_font_)].font->TextWidth(text, font_size_);
  } catch (...) {
    return 0;
  }
}

double QpdfDocument::GetDescent() {
  if (current_font_ < 0) return 0;
  try {
    return fonts_[static_cast<size_t>(current_font_)].font->Descent(font_size_);
  } catch (...) {
    return 0;
  }
}

void QpdfDocument::WriteText(double x, double y, const std::string& text) {
  const ClassicNumbers classic;
  if (!page_open_) {
    Fail("There is no page to write the text on.");
    return;
  }
  if (current_font_ < 0) {
    Fail("No font is set for the text.");
    return;
  }
  try {
    LoadedFont& font = fonts_[static_cast<size_t>(current_font_)];
    content_.Text(font.name, font_size_, x, y, font.font->EncodeText(text));
    page_fonts_.insert(current_font_);
    used_fonts_.insert(current_font_);
  } catch (const std::exception& e) {
    Fail(std::string("The text cannot be written (") + e.what() + ").");
  }
}

bool QpdfDocument::CloseFile() {
  const ClassicNumbers classic;
  if (!out_) return Fail("No output document is open to close.");
  const std::string target = out_path_;
  const bool ok = target.empty() || Write(target);
  ReleaseOutput();
  return ok;
}

bool QpdfDocument::Write(const std::string& target) {
  namespace fs = std::filesystem;
  const fs::path target_path(target);
  const std::string cannot = "The file " + Quoted(target) + " cannot be written";
  if (!target_path.has_filename()) return Fail(cannot + ": the name is a folder.");
  try {
    FinishPage();
    for (int f : used_fonts_) {
      std::string why;
      if (!fonts_[static_cast<size_t>(f)].font->Finish(*out_, &why)) {
        return Fail(cannot + ": the font \"" + fonts_[static_cast<size_t>(f)].font->FamilyName() +
                    "\" cannot be embedded (" + why + ").");
      }
    }
    out_->getRoot().getKey("/Pages").replaceKey(
        "/Count", QPDFObjectHandle::newInteger(kids_.getArrayNItems()));
  } catch (const std::exception& e) {
    return Fail(cannot + " (" + e.what() + ").");
  }

  // The file gets the target's name only once it is whole.
  OutputFile file;
  std::string reason;
  bool input_unread = false;
  if (!file.open(target, &reason)) return Fail(cannot + ": " + reason + ".");
  try {
    DescriptorPipeline pipeline(file.fd());
    QPDFWriter writer(*out_);
    writer.setOutputPipeline(&pipeline);
    // Streams already compressed are written as they are; only the new,
    // uncompressed content is compressed.
    writer.setDecodeLevel(qpdf_dl_none);
    writer.setCompressStreams(true);
    writer.setMinimumPDFVersion(min_version_);
    WriteFilteredAsStored(*out_);
    out_->getWarnings();
    writer.write();
    pipeline.finish();
    reason = pipeline.failure();
    // qpdf writes a stream it cannot read (an input changed or cut short since
    // it was opened) as far as it could read it and only warns: that page
    // would be lost. Since no stream is decoded, that is the only warning of
    // an input.
    if (auto warnings = out_->getWarnings(); reason.empty() && !warnings.empty()) {
      const QPDFExc& first = warnings.front();
      if (ReadFrom(first.getFilename())) {
        input_unread = true;
        reason = first.getErrorCode() == qpdf_e_system
                     ? "The file " + Quoted(first.getFilename()) +
                           " cannot be read: " + first.getMessageDetail()
                     : ChangedSinceOpened(first.getFilename(), first.getMessageDetail());
      } else {
        reason = first.getMessageDetail();
      }
    }
    // Where the input changed without a read failing (written to in place,
    // grown, or cut short where qpdf then finds other objects, or none), the
    // output would mix what was read before and after, with pages lost: it
    // is made only from an input that stayed as it was opened.
    if (reason.empty()) {
      reason = InputChanged();
      input_unread = !reason.empty();
    }
  } catch (const QPDFExc& e) {
    reason = e.getMessageDetail();
  } catch (const std::exception& e) {
    reason = e.what();
  } catch (...) {
    reason = "unknown error";
  }
  if (reason.empty()) file.commit(&reason);
  if (!reason.empty()) {
    file.discard();
    return input_unread ? FailInput(reason) : Fail(cannot + ": " + reason + ".");
  }
  return true;
}

bool QpdfDocument::ReadFrom(const std::string& file_name) const {
  return !file_name.empty() &&
         std::any_of(copied_from_.begin(), copied_from_.end(),
                     [&](const CopiedFrom& c) { return c.qpdf->getFilename() == file_name; });
}

std::string QpdfDocument::InputChanged() const {
  if (source_ && source_->file->Changed()) return ChangedSinceOpened(source_->path);
  for (const CopiedFrom& c : copied_from_) {
    if (c.file->Changed()) return ChangedSinceOpened(c.path);
  }
  return {};
}

void QpdfDocument::FreePDF() {
  const ClassicNumbers classic;
  ReleaseOutput();
  ReleaseSource();
}

void QpdfDocument::ReleaseOutput() {
  page_open_ = false;
  content_ = ContentStream();
  page_forms_.clear();
  page_form_names_.clear();
  page_fonts_.clear();
  used_fonts_.clear();
  templates_.clear();
  imported_.clear();
  turned_.clear();
  forms_.clear();
  form_streams_.clear();
  spool_.reset();
  handed_down_.clear();
  kids_ = QPDFObjectHandle();
  shared_ = SharedParts();
  recent_content_.clear();
  fonts_.clear();
  font_index_.clear();
  current_font_ = -1;
  font_size_ = 0;
  color_space_ = kDeviceRGB;
  out_.reset();
  out_path_.clear();
  copied_from_.clear();
  min_version_ = "1.7";
}

void QpdfDocument::ReleaseSource() {
  // Templates already made from this source stay usable: the output keeps
  // the source alive in copied_from_ until it is written.
  if (source_) tree_reads_ += source_->inherited.Reads();
  source_.reset();
  imported_.clear();
}

}  // namespace

std::unique_ptr<Document> MakeDocument() { return std::make_unique<QpdfDocument>(); }

}  // namespace pdf
