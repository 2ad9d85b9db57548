// The PDF document object every module reads and writes PDFs through.
//
// One object holds at most one output document (CreateNewPDF ... CloseFile)
// and one import source (OpenImportFile) at a time and is reusable after
// FreePDF. Lengths are points; output coordinates start at the lower-left
// corner of the page, y upward. No exception ever leaves this interface: a
// failing call returns its failure value and LastError() says why in words a
// user can read.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pdf {

// A page box as stored in the file (a reversed box stays reversed).
struct Rect {
  double Left = 0;
  double Bottom = 0;
  double Right = 0;
  double Top = 0;
  double width() const { return Right - Left; }
  double height() const { return Top - Bottom; }
  bool operator==(const Rect&) const = default;
};

// Page box codes of GetInBBox.
enum BoxCode : int { kArtBox = 0, kBleedBox = 1, kCropBox = 2, kTrimBox = 3, kMediaBox = 4 };

// Colour space codes of SetColorSpace.
enum ColorSpace : int { kDeviceRGB = 0, kDeviceCMYK = 1, kDeviceGray = 2 };

// Font style codes of SetFont; the engines ask for the regular face.
enum FontStyle : int { kRegular = 1280, kBold = 1281, kItalic = 1282, kBoldItalic = 1283 };

// A family SetFont was asked for that is not installed, and the family
// drawn in its place.
struct FontStandIn {
  std::string asked;
  std::string used;
  bool operator==(const FontStandIn&) const = default;
};

// CMYK ink values, each 0 to 1, in the order C, M, Y, K.
using Cmyk = std::array<double, 4>;

// Handle of an imported page (a reusable template); kNoTemplate on failure.
using Template = int;
inline constexpr Template kNoTemplate = -1;

// What GetInOrientation reports for a rotation it cannot read as a whole
// number of degrees: no multiple of 90, so the page is laid out upright.
inline constexpr int kUnreadableRotation = -2147483647 - 1;

class Document {
 public:
  virtual ~Document() = default;

  // --- Import source -------------------------------------------------------
  // Kept for the callers' sake; the object always imports what a viewer shows.
  virtual void SetImportFlags(std::uint32_t flags) {}
  virtual void SetUseGlobalImpFiles(bool use) {}
  // Opens the input for import (replacing an earlier one). False, with a
  // reason in LastError(), for a missing, damaged, encrypted or non-PDF file.
  virtual bool OpenImportFile(const std::string& path, int password_type = 0,
                              const std::string& password = "") = 0;
  // Page count of the import source; 0 when none is open. Pages count from 1.
  virtual int GetInPageCount() = 0;
  // A page box, inherited through the page tree, or none when the page has
  // no such box (or the page does not exist). When the page itself cannot be
  // read (a damaged page object, a loop in the page tree) LastError() says
  // why; it is empty when the box is only absent or malformed.
  virtual std::optional<Rect> GetInBBox(int page, int box_code) = 0;
  // The page's /Rotate as stored (inherited), in degrees; may be negative.
  // A /Rotate that is no whole number of degrees within the range of int
  // (3.5, 1e12, a name) comes back as kUnreadableRotation.
  virtual int GetInOrientation(int page) = 0;
  // A template of the page's visible box (crop box, else media box), with no
  // /Rotate applied. Importing the same page again returns the same template.
  virtual Template ImportPage(int page) = 0;
  // The template turned clockwise by angle (as a viewer applies /Rotate),
  // lower-left corner at the origin. The argument `adjust` is not used.
  virtual Template RotateTemplate(Template t, double angle, bool adjust = false) = 0;
  // Width and height of a template's box (after any rotation).
  virtual double GetTemplateWidth(Template t) = 0;
  virtual double GetTemplateHeight(Template t) = 0;

  // --- Output document -----------------------------------------------------
  // Starts an output document that CloseFile writes to path; an empty path
  // gives a document held in memory that CloseFile only discards.
  virtual bool CreateNewPDF(const std::string& path) = 0;
  // Adds a page (A4 until sized) that stays current until the next Append or
  // CloseFile. Every page starts with line width 1 and no state left over.
  virtual bool Append() = 0;
  virtual void SetPageWidth(double w) = 0;
  virtual void SetPageHeight(double h) = 0;
  virtual void SetColorSpace(int space) = 0;
  virtual int GetColorSpace() = 0;
  virtual void SetFillColor(const Cmyk& c) = 0;
  virtual void SetStrokeColor(const Cmyk& c) = 0;
  virtual void SetLineWidth(double w) = 0;
  virtual void SaveGraphicState() = 0;
  virtual void RestoreGraphicState() = 0;
  // (x, y) becomes the origin.
  virtual void TranslateCoords(double x, double y) = 0;
  // Origin moved to (x, y), axes turned counterclockwise by angle degrees.
  virtual void RotateCoords(double angle, double x, double y) = 0;
  virtual void MoveTo(double x, double y) = 0;
  virtual void LineTo(double x, double y) = 0;
  virtual void StrokePath() = 0;
  // An unpainted rectangle path (mode is kept for the callers' sake).
  virtual void Rectangle(double x, double y, double w, double h, int mode) = 0;
  // The current path clips everything drawn until RestoreGraphicState.
  virtual void ClipPath(int clip_mode, int path_mode) = 0;
  // A disc filled in the fill colour, drawn as four Bézier arcs.
  virtual void DrawCircle(double x, double y, double r, int mode) = 0;
  // Draws the template's box mapped exactly onto the rectangle.
  virtual void PlaceTemplateEx(Template t, double x, double y, double w, double h) = 0;
  // The font found by family and style; false when no font can be found.
  // A family that is not installed is drawn in fontconfig's default in its
  // place (see FontStandIns).
  virtual bool SetFont(const std::string& family, int style, double size, bool embed,
                       int code_page) = 0;
  // Each family SetFont was asked for in the current output that stood in
  // for one not installed, once, in the order first asked.
  virtual std::vector<FontStandIn> FontStandIns() const = 0;
  // Width of a UTF-8 text in the current font and size, in points.
  virtual double GetTextWidth(const std::string& text) = 0;
  // Descent of the current font at its size, in points (negative).
  virtual double GetDescent() = 0;
  // One line of UTF-8 text, baseline at (x, y), in the fill colour.
  virtual void WriteText(double x, double y, const std::string& text) = 0;
  // Writes the output to a temporary file beside the target (unnamed where
  // the file system allows: see output_file.h) and renames it over the target
  // only once it is whole. False, with a reason, otherwise; the target is
  // then untouched and no temporary file is left.
  virtual bool CloseFile() = 0;
  // Releases the output document and the import source; the object stays usable.
  virtual void FreePDF() = 0;

  // The reason for the last failure, empty when nothing failed.
  virtual std::string LastError() const = 0;
  // Whether the last failure lies in the input rather than in the output or
  // the system. After ImportPage: the page cannot be read or decoded, and
  // LastError() says what is wrong with it without naming the page or the
  // file (the caller names them); otherwise LastError() names what failed
  // (the folder for temporary files that cannot hold the page's content,
  // with the page). After CloseFile: the input cannot be read any more (it
  // changed or was cut short since it was opened), LastError() naming the
  // file; otherwise the output could not be written.
  virtual bool InputAtFault() const { return false; }
  // Empty while every input this object reads (the one open for import, and
  // those the open output still copies from) is as it was when it was
  // opened; else the reason, naming the first that changed since (cut short,
  // grown or written to). What was read of it then cannot be trusted, even
  // where nothing failed.
  virtual std::string InputChanged() const { return {}; }

  // How many times a page or page tree node of an input was looked at, since
  // this object was made, to open the input and to read its pages (boxes,
  // rotation, resources, what a page brings into the output): reading every
  // page costs the pages and nodes of the input, however deep its tree.
  virtual std::size_t PageTreeReads() const { return 0; }
};

// A page that draws exactly what one of the last kRecentContents different
// pages drew shares that page's content stream instead of writing its own
// (a step-and-repeat job draws the same sheet page after page).
inline constexpr std::size_t kRecentContents = 4;

// The document object on qpdf.
std::unique_ptr<Document> MakeDocument();

}  // namespace pdf
