// Reading input pages at their limits: odd rotations, damaged page objects
// and page trees, structures nested deeper than qpdf reads.
#include "platform/pdf/page_reading.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <set>
#include <string>
#include <vector>

#include "platform/pdf/document.h"
#include "platform/pdf/object_text.h"
#include "support/fixtures.h"
#include "support/temp_dir.h"

namespace {

using pdf::Rect;

const std::string kContent = "0 0 1 rg 0 0 50 50 re f";

std::string ContentStream() {
  return "<< /Length " + std::to_string(kContent.size()) + " >>\nstream\n" + kContent +
         "\nendstream";
}

// One page whose dictionary holds `extra` besides its parent and contents.
std::vector<std::string> OnePage(const std::string& extra) {
  return {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
          "<< /Type /Page /Parent 2 0 R /Contents 4 0 R " + extra + " >>", ContentStream()};
}

std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// A chain of page tree nodes `depth` levels deep above one page.
std::vector<std::string> DeepTree(int depth) {
  std::vector<std::string> bodies = {"<< /Type /Catalog /Pages 2 0 R >>"};
  for (int d = 0; d < depth; ++d) {
    const int n = 2 + d;
    bodies.push_back("<< /Type /Pages /Kids [" + std::to_string(n + 1) + " 0 R] /Count 1" +
                     (d ? " /Parent " + std::to_string(n - 1) + " 0 R" : "") + " >>");
  }
  const int page = 2 + depth;
  bodies.push_back("<< /Type /Page /Parent " + std::to_string(page - 1) +
                   " 0 R /MediaBox [0 0 300 500] /Contents " + std::to_string(page + 1) +
                   " 0 R >>");
  bodies.push_back(ContentStream());
  return bodies;
}

// What this process has read from files so far, as the kernel counts it;
// none where the kernel does not count it.
std::optional<long long> BytesReadSoFar() {
  std::ifstream io("/proc/self/io");
  std::string key;
  long long value = 0;
  while (io >> key >> value)
    if (key == "rchar:") return value;
  return std::nullopt;
}

TEST(PageReadingTest, OnlyMultiplesOf90AreTurns) {
  const struct {
    int rotate;
    std::optional<int> turn;
  } cases[] = {{0, 0},
               {90, 90},
               {-90, 270},
               {180, 180},
               {-180, 180},
               {270, 270},
               {-270, 90},
               {360, 0},
               {450, 90},
               {-450, 270},
               {720, 0},
               {45, {}},
               {1, {}},
               {-135, {}},
               {1000000000, {}},
               {1800000000, 0},
               {pdf::kUnreadableRotation, {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rotate);
    EXPECT_EQ(pdf::TurnOfRotate(c.rotate), c.turn);
  }
}

TEST(PageReadingTest, ADictionaryReadAgainWithoutWhatQpdfCannotRead) {
  const std::set<std::string> needed = {"/MediaBox"};
  const std::string deep = Nested(200);
  const struct {
    const char* name;
    std::string raw;
    std::optional<std::string> text;
  } cases[] = {
      {"as it is", "3 0 obj\n<</Type/Page/Parent 2 0 R/MediaBox[0 0 300 500]>>\nendobj",
       "<< /Type /Page /Parent 2 0 R /MediaBox [ 0 0 300 500 ] >>"},
      {"a deep value under another key", "3 0 obj << /Foo " + deep + " /Rotate 90 >> endobj",
       "<< /Foo null /Rotate 90 >>"},
      {"a deep value under a needed key", "3 0 obj << /MediaBox " + deep + " >> endobj", {}},
      {"an integer beyond 64 bits", "3 0 obj << /Rotate -99999999999999999999999 >> endobj",
       "<< /Rotate -99999999999999999999999.0 >>"},
      {"strings, comments and hex strings",
       "3 0 obj << /A (a \\) [ (b) ) /B <414243> % note >>\n /C << /D [1 2 R] >> >>",
       "<< /A (a \\) [ (b) ) /B <414243> /C << /D [ 1 2 R ] >> >>"},
      {"no dictionary", "3 0 obj [1 2 3] endobj", {}},
      {"cut off", "3 0 obj << /A [1 2", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(pdf::ReadableDictionaryText(c.raw, 100, needed), c.text);
  }
}

class DamagedPages : public ::testing::Test {
 protected:
  bool open(const std::vector<std::string>& bodies) {
    EXPECT_TRUE(fixtures::writeRaw(path, bodies));
    return doc->OpenImportFile(path);
  }

  TempDir dir;
  std::string path = dir.fileStd("in.pdf");
  std::unique_ptr<pdf::Document> doc = pdf::MakeDocument();
};

TEST_F(DamagedPages, RotationsThatAreNoWholeNumberComeBackUnreadable) {
  const struct {
    const char* name;
    std::string rotate;
    int read;
  } cases[] = {
      {"absent", "", 0},
      {"an integer", "/Rotate -90", -90},
      {"a whole real", "/Rotate 450.0", 450},
      {"a fraction", "/Rotate 3.5", pdf::kUnreadableRotation},
      {"beyond int", "/Rotate 99999999999", pdf::kUnreadableRotation},
      {"a huge real", "/Rotate 1e300", pdf::kUnreadableRotation},
      {"a name", "/Rotate /Ninety", pdf::kUnreadableRotation},
      // qpdf drops the whole page for it; the page is read again.
      {"beyond 64 bits", "/Rotate 99999999999999999999999", pdf::kUnreadableRotation},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(open(OnePage("/MediaBox [0 0 300 500] " + c.rotate))) << doc->LastError();
    EXPECT_EQ(doc->GetInOrientation(1), c.read);
    const pdf::PageReading read = pdf::ReadPage(*doc, 1);
    ASSERT_TRUE(read.size) << read.why;
    EXPECT_EQ(read.odd_rotation, c.read % 90 != 0);
    // Upright unless the rotation is a quarter turn.
    EXPECT_EQ(read.size->w, c.read == -90 || c.read == 450 ? 500 : 300);
  }
}

TEST_F(DamagedPages, EachPageThatCannotBeReadSaysWhy) {
  std::vector<std::string> parent_loop = OnePage("");
  // The media box is on the root, but the page's /Parent chain never
  // reaches it: it runs in a circle through object 5.
  parent_loop[1] = "<< /Type /Pages /Kids [3 0 R] /Count 1 /MediaBox [0 0 300 500] >>";
  parent_loop[2] = "<< /Type /Page /Parent 5 0 R /Contents 4 0 R >>";
  parent_loop.push_back("<< /Type /Pages /Parent 5 0 R /Kids [] /Count 0 >>");
  const struct {
    const char* name;
    std::vector<std::string> bodies;
    std::string why;  // empty: the page is read, 300 x 500
  } cases[] = {
      {"a deep array under a key no reader needs",
       OnePage("/MediaBox [0 0 300 500] /PieceInfo " + Nested(100000)), ""},
      {"a deep array as the media box", OnePage("/MediaBox " + Nested(100000)),
       "The page holds data nested too deeply to read."},
      {"no media box", OnePage(""), "The page has no readable media box."},
      {"a /Parent loop", parent_loop,
       "The page tree loops back on itself (a /Parent leads back to a node it came from)."},
      {"a loop that the page's own media box makes harmless",
       [&] {
         auto b = parent_loop;
         b[2] = "<< /Type /Page /Parent 5 0 R /Contents 4 0 R /MediaBox [0 0 300 500] >>";
         return b;
       }(),
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(open(c.bodies)) << doc->LastError();
    const pdf::PageReading read = pdf::ReadPage(*doc, 1);
    EXPECT_EQ(read.why, c.why);
    if (c.why.empty()) {
      ASSERT_TRUE(read.size);
      EXPECT_EQ(read.size->w, 300);
      EXPECT_EQ(read.size->h, 500);
      // And it imports.
      ASSERT_TRUE(doc->CreateNewPDF(""));
      EXPECT_NE(doc->ImportPage(1), pdf::kNoTemplate) << doc->LastError();
    }
    doc->FreePDF();
  }
}

// qpdf builds its page list recursively: a tree deep enough to exhaust the
// stack there is refused before qpdf walks it.
TEST_F(DamagedPages, APageTreeTooDeepIsRefusedBeforeQpdfWalksIt) {
  ASSERT_TRUE(open(DeepTree(998))) << doc->LastError();
  EXPECT_EQ(doc->GetInPageCount(), 1);
  EXPECT_EQ(doc->GetInBBox(1, pdf::kMediaBox), (Rect{0, 0, 300, 500}));
  doc->FreePDF();

  for (int depth : {1000, 25000}) {
    SCOPED_TRACE(depth);
    EXPECT_FALSE(open(DeepTree(depth)));
    EXPECT_EQ(doc->LastError(),
              "The file \"in.pdf\" is damaged and cannot be read (the page tree is nested more "
              "than 1000 levels deep).");
    EXPECT_EQ(doc->GetInPageCount(), 0);
  }
}

// Where the catalog's /Pages is a node without pages, qpdf walks the page
// tree from the top of its /Parent chain, however long that chain is and
// whatever it passes through: the depth counts from there.
TEST_F(DamagedPages, ATreeEnteredBelowItsRootIsMeasuredFromTheRoot) {
  const struct {
    const char* name;
    int climb, depth;
    bool direct;
    bool refused;
  } cases[] = {
      {"a long /Parent chain up to a deep tree", 1100, 30000, false, true},
      {"a direct /Parent up to a deep tree", 1, 30000, true, true},
      {"a long /Parent chain up to a shallow tree", 1100, 10, false, false},
      {"a direct /Parent up to a shallow tree", 1, 10, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(fixtures::writeTreeEnteredBelowItsRoot(path, c.climb, c.depth, c.direct));
    if (c.refused) {
      EXPECT_FALSE(doc->OpenImportFile(path));
      EXPECT_EQ(doc->LastError(),
                "The file \"in.pdf\" is damaged and cannot be read (the page tree is nested more "
                "than 1000 levels deep).");
    } else {
      // The page hangs below the root, not below the node the catalog names.
      ASSERT_TRUE(doc->OpenImportFile(path)) << doc->LastError();
      ASSERT_EQ(doc->GetInPageCount(), 1);
      EXPECT_EQ(doc->GetInBBox(1, pdf::kMediaBox), (Rect{0, 0, 300, 500}));
    }
    doc->FreePDF();
  }
}

// The catalog's /Pages, with a page below it, is the root of the page tree
// even where a /Parent it carries leads into a circle: nothing above it is
// climbed, and its page takes only what the root hands down.
TEST_F(DamagedPages, NothingAboveTheRootIsClimbed) {
  ASSERT_TRUE(
      open({"<< /Type /Catalog /Pages 2 0 R >>",
            "<< /Type /Pages /Kids [4 0 R] /Count 1 /Parent 3 0 R /MediaBox [0 0 300 500] >>",
            "<< /Type /Pages /Kids [] /Count 0 /Parent 2 0 R /Rotate 90 >>",
            "<< /Type /Page /Parent 2 0 R /Contents 5 0 R >>", ContentStream()}))
      << doc->LastError();
  ASSERT_EQ(doc->GetInPageCount(), 1);
  const pdf::PageReading read = pdf::ReadPage(*doc, 1);
  ASSERT_TRUE(read.size) << read.why;
  EXPECT_EQ(read.size->w, 300);
  EXPECT_EQ(read.size->h, 500);
  EXPECT_EQ(read.size->rotation, 0);
}

// Every kid of the page tree that is no dictionary is looked at again as a
// page qpdf may have dropped. In a file without one "endobj" and with a large
// object after the kids, that must not read the rest of the file once per
// kid: opening reads what qpdf reads, and each byte once more at most.
TEST_F(DamagedPages, KidsThatAreNoDictionariesReadTheFileAgainAtMostOnce) {
  const int kids = 2000;
  std::string list;
  for (int k = 0; k < kids; ++k) list += std::to_string(3 + k) + " 0 R ";
  std::vector<std::string> bodies = {
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [" + list + "] /Count " + std::to_string(kids) + " >>"};
  bodies.insert(bodies.end(), kids, "42");
  bodies.push_back("(" + std::string(1 << 20, 'x') + ")");
  ASSERT_TRUE(fixtures::writeRaw(path, bodies, false));
  const auto size = static_cast<long long>(std::filesystem::file_size(path));

  const std::optional<long long> before = BytesReadSoFar();
  if (!before) GTEST_SKIP() << "this system does not count what a process reads";
  ASSERT_TRUE(doc->OpenImportFile(path)) << doc->LastError();
  EXPECT_LT(*BytesReadSoFar() - *before, 3 * size);
  ASSERT_EQ(doc->GetInPageCount(), kids);
  EXPECT_EQ(pdf::ReadPage(*doc, kids).why, "The page object is damaged and cannot be read.");
}

// qpdf copies objects into the output recursively: a page that draws on a
// chain of objects deep enough to exhaust the stack there is refused before
// the copy, with its reason; a deep chain within the limit is copied. So for
// every page that inherits such resources from the page tree.
TEST_F(DamagedPages, APageDrawingOnDataTooDeepToCopyIsRefused) {
  const std::string resources = "/Resources << /Properties << /P0 6 0 R >> >>";
  for (bool inherited : {false, true}) {
    for (int chain : {900, 100000}) {
      SCOPED_TRACE(std::string(inherited ? "inherited, " : "the page's own, ") +
                   std::to_string(chain));
      const std::string page = "<< /Type /Page /Parent 2 0 R /Contents 4 0 R " +
                               (inherited ? std::string() : resources) + " >>";
      std::vector<std::string> bodies = {
          "<< /Type /Catalog /Pages 2 0 R >>",
          "<< /Type /Pages /Kids [3 0 R 5 0 R] /Count 2 /MediaBox [0 0 300 500] " +
              (inherited ? resources : std::string()) + " >>",
          page, ContentStream(), page};
      for (int n = 6; n < 6 + chain; ++n)
        bodies.push_back("<< /Next " + std::to_string(n + 1) + " 0 R >>");
      bodies.push_back("<< >>");
      ASSERT_TRUE(open(bodies)) << doc->LastError();
      ASSERT_TRUE(doc->CreateNewPDF(dir.fileStd("out.pdf")));
      for (int p : {1, 2}) {
        SCOPED_TRACE(p);
        const pdf::Template t = doc->ImportPage(p);
        if (chain < 1000) {
          EXPECT_NE(t, pdf::kNoTemplate) << doc->LastError();
          ASSERT_TRUE(doc->Append());
          doc->PlaceTemplateEx(t, 0, 0, 300, 500);
        } else {
          EXPECT_EQ(t, pdf::kNoTemplate);
          EXPECT_EQ(doc->LastError(),
                    "The page draws on data nested more than 1000 levels deep, too deep to copy.");
          EXPECT_TRUE(doc->InputAtFault());
        }
      }
      if (chain < 1000) {
        EXPECT_TRUE(doc->CloseFile()) << doc->LastError();
      }
      doc->FreePDF();
    }
  }
}

// A page inherits its media box, /Rotate and /Resources from the nodes above
// it. What each node hands down is found once: reading every page, as the
// engines read and import them and as PDF INFO reads their boxes, costs the
// pages and nodes of the file, however deep the pages hang. (A climb per page
// and key would look at the 900 nodes of the longer chain for every page.)
TEST(PageTreeReading, ReadingEveryPageCostsItsPagesAndNodes) {
  TempDir dir;
  const std::string path = dir.fileStd("in.pdf"), out = dir.fileStd("out.pdf");
  const int pages = 300;
  std::map<int, std::size_t> reads;  // by the length of the chain
  for (int chain : {0, 900}) {
    SCOPED_TRACE(chain);
    ASSERT_TRUE(fixtures::writePagesUnderChain(path, pages, chain, 90));
    std::unique_ptr<pdf::Document> doc = pdf::MakeDocument();
    ASSERT_TRUE(doc->OpenImportFile(path)) << doc->LastError();
    ASSERT_EQ(doc->GetInPageCount(), pages);
    ASSERT_TRUE(doc->CreateNewPDF(out));
    for (int p = 1; p <= pages; ++p) {
      const pdf::PageReading read = pdf::ReadPage(*doc, p);
      ASSERT_TRUE(read.size) << read.why;
      EXPECT_EQ(read.media, (Rect{0, 0, 300, 500}));
      EXPECT_EQ(read.size->w, 500);
      EXPECT_EQ(read.size->rotation, 90);
      for (int box : {pdf::kArtBox, pdf::kTrimBox, pdf::kBleedBox})
        EXPECT_EQ(doc->GetInBBox(p, box), std::nullopt);
      const pdf::Template t = doc->ImportPage(p);
      ASSERT_NE(t, pdf::kNoTemplate) << doc->LastError();
      ASSERT_TRUE(doc->Append());
      doc->PlaceTemplateEx(t, 0, 0, 300, 500);
    }
    reads[chain] = doc->PageTreeReads();
    ASSERT_TRUE(doc->CloseFile()) << doc->LastError();
    doc->FreePDF();

    // Every placed page draws with the font the root hands down, from one
    // copy of the root's resources: the output does not grow with the pages
    // times what a node hands down.
    QPDF q;
    q.processFile(out.c_str());
    std::vector<QPDFPageObjectHelper> sheets = QPDFPageDocumentHelper(q).getAllPages();
    ASSERT_EQ(sheets.size(), static_cast<size_t>(pages));
    std::set<QPDFObjGen> copies;
    for (QPDFPageObjectHelper& sheet : sheets) {
      QPDFObjectHandle form =
          sheet.getObjectHandle().getKey("/Resources").getKey("/XObject").getKey("/Fm0");
      QPDFObjectHandle resources = form.getDict().getKey("/Resources");
      EXPECT_TRUE(resources.getKey("/Font").getKey("/F1").isDictionary());
      copies.insert(resources.getObjGen());
    }
    EXPECT_EQ(copies.size(), 1u);
    EXPECT_TRUE(copies.begin()->isIndirect());
  }
  // A few looks a page, and a few a node for each key it may hand down.
  EXPECT_LE(reads[0], 20u * (pages + 1));
  EXPECT_LE(reads[900] - reads[0], 5u * 900);
}

// What a node hands down is the same whichever page asks first, and a page
// reads what it would read alone: the media box 1000 nodes up and no
// further, a /Parent loop within 1000 nodes as a loop, beyond as too deep.
TEST(PageTreeReading, WhatANodeHandsDownDoesNotDependOnWhichPageAskedFirst) {
  // Objects: 1 catalog, 2 root, 3-9 the pages, then a ladder of 1500 nodes
  // (the first holds the media box, each next one's /Parent is the one
  // before), a loop of 3 nodes, a tail of 998 nodes into it, and a loop of
  // 1200 nodes.
  const auto ref = [](int n) { return std::to_string(n) + " 0 R"; };
  const int ladder = 10, loop = ladder + 1500, tail = loop + 3, big_loop = tail + 998;
  const std::string kLoop =
      "The page tree loops back on itself (a /Parent leads back to a node it came from).";
  const std::string kTooDeep =
      "The page tree is nested more than 1000 levels deep, too deep to read.";
  const struct {
    const char* name;
    int parent;
    std::string why;  // empty: 300 x 500
  } cases[] = {
      {"1500 nodes below the media box", ladder + 1499, kTooDeep},
      {"1000 nodes below it", ladder + 999, ""},
      {"1001 nodes below it", ladder + 1000, kTooDeep},
      {"in a loop of 3", loop, kLoop},
      {"998 nodes below a loop of 3", tail, kTooDeep},
      {"996 nodes below a loop of 3", tail + 2, kLoop},
      {"in a loop of 1200", big_loop, kTooDeep},
  };
  std::vector<std::string> bodies = {"<< /Type /Catalog /Pages 2 0 R >>",
                                     "<< /Type /Pages /Kids [3 0 R 4 0 R 5 0 R 6 0 R 7 0 R 8 0 R "
                                     "9 0 R] /Count 7 >>"};
  for (const auto& c : cases) bodies.push_back("<< /Type /Page /Parent " + ref(c.parent) + " >>");
  bodies.push_back("<< /Type /Pages /MediaBox [0 0 300 500] >>");
  for (int n = ladder + 1; n < ladder + 1500; ++n)
    bodies.push_back("<< /Type /Pages /Parent " + ref(n - 1) + " >>");
  for (int n = loop; n < loop + 3; ++n)
    bodies.push_back("<< /Type /Pages /Parent " + ref(n == loop + 2 ? loop : n + 1) + " >>");
  for (int n = tail; n < tail + 998; ++n)
    bodies.push_back("<< /Type /Pages /Parent " + ref(n == tail + 997 ? loop : n + 1) + " >>");
  for (int n = big_loop; n < big_loop + 1200; ++n)
    bodies.push_back("<< /Type /Pages /Parent " + ref(n == big_loop + 1199 ? big_loop : n + 1) +
                     " >>");
  TempDir dir;
  const std::string path = dir.fileStd("in.pdf");
  ASSERT_TRUE(fixtures::writeRaw(path, bodies));
  const int n = static_cast<int>(std::size(cases));
  for (bool forward : {true, false}) {
    SCOPED_TRACE(forward ? "first page first" : "last page first");
    std::unique_ptr<pdf::Document> doc = pdf::MakeDocument();
    ASSERT_TRUE(doc->OpenImportFile(path)) << doc->LastError();
    ASSERT_EQ(doc->GetInPageCount(), n);
    for (int i = 0; i < n; ++i) {
      const int page = forward ? i + 1 : n - i;
      const auto& c = cases[page - 1];
      SCOPED_TRACE(c.name);
      const pdf::PageReading read = pdf::ReadPage(*doc, page);
      EXPECT_EQ(read.why, c.why);
      if (c.why.empty()) {
        EXPECT_EQ(read.media, (Rect{0, 0, 300, 500}));
      }
    }
  }
}

}  // namespace
