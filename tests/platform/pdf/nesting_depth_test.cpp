// The depth check before a page is copied: depths as qpdf's copy descends
// them, and each object walked once for all pages of an input.
#include "platform/pdf/nesting_depth.h"

#include <gtest/gtest.h>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <string>

namespace {

constexpr int kLimit = 1000;

QPDFObjectHandle Parse(const std::string& text) { return QPDFObjectHandle::parse(text); }

// A chain of n indirect dictionaries, each holding the next (the last holds
// `last`, or nothing); its height is n plus that of `last`.
QPDFObjectHandle Chain(QPDF& q, int n, QPDFObjectHandle last = {}) {
  QPDFObjectHandle top = last.isInitialized() ? last : q.makeIndirectObject(Parse("<< >>"));
  for (int i = last.isInitialized() ? 0 : 1; i < n; ++i) {
    QPDFObjectHandle d = QPDFObjectHandle::newDictionary();
    d.replaceKey("/Next", top);
    top = q.makeIndirectObject(d);
  }
  return top;
}

TEST(NestingDepthsTest, MeasuresAsTheCopyDescends) {
  QPDF q;
  q.emptyPDF();
  QPDFObjectHandle none = QPDFObjectHandle::newNull();
  QPDFObjectHandle loop_a = q.makeIndirectObject(QPDFObjectHandle::newDictionary());
  QPDFObjectHandle loop_b = q.makeIndirectObject(QPDFObjectHandle::newDictionary());
  loop_a.replaceKey("/B", loop_b);
  loop_b.replaceKey("/A", loop_a);
  QPDFObjectHandle direct = QPDFObjectHandle::newArray();
  for (int i = 1; i < 5000; ++i) direct = QPDFObjectHandle::newArray({direct});
  QPDFObjectHandle stream = QPDFObjectHandle::newStream(&q, "0 0 m");
  stream.getDict().replaceKey("/Resources", Parse("<< /Font << /F1 << /Type /Font >> >> >>"));
  const struct {
    const char* name;
    QPDFObjectHandle value;
    int height;  // above kLimit: refused
  } cases[] = {
      {"nothing", none, 1},
      {"a number", Parse("12"), 1},
      {"an empty array", Parse("[]"), 1},
      {"direct dictionaries", Parse("<< /A << /B [1 2 << /C 3 >>] >> >>"), 5},
      {"a stream's dictionary", stream, 5},
      {"a chain within the limit", Chain(q, kLimit), kLimit},
      {"a chain beyond it", Chain(q, 100000), kLimit + 1},
      {"direct arrays beyond it", direct, kLimit + 1},
      {"a loop", loop_a, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    pdf::NestingDepths depths(kLimit);
    EXPECT_EQ(depths.Height(c.value, none, "/Contents"), c.height);
  }
}

// What one page measured stays measured for the next, but never hides the
// depth of a longer way to it.
TEST(NestingDepthsTest, AMeasuredObjectCountsItsFullHeightUnderNewData) {
  QPDF q;
  q.emptyPDF();
  pdf::NestingDepths depths(kLimit);
  const QPDFObjectHandle page = q.makeIndirectObject(QPDFObjectHandle::newDictionary());
  QPDFObjectHandle shared = Chain(q, 600);
  EXPECT_EQ(depths.Height(shared, page, "/Resources"), 600);
  EXPECT_EQ(depths.Height(Chain(q, 300, shared), page, "/Resources"), 900);
  EXPECT_GT(depths.Height(Chain(q, 500, shared), page, "/Resources"), kLimit);
  // A chain refused half-way leaves nothing half-measured behind.
  QPDFObjectHandle deep = Chain(q, 2000);
  EXPECT_GT(depths.Height(deep, page, "/Resources"), kLimit);
  EXPECT_GT(depths.Height(deep, page, "/Resources"), kLimit);
  EXPECT_GT(depths.Height(deep.getKey("/Next"), page, "/Resources"), kLimit);
}

// Pages that share their resources, as one object or inherited from the page
// tree, have them walked for the first page only: each later page adds just
// its own content stream.
TEST(NestingDepthsTest, ResourcesPagesShareAreWalkedOnce) {
  for (bool inherited : {false, true}) {
    SCOPED_TRACE(inherited ? "inherited from the page tree" : "one indirect object");
    QPDF q;
    q.emptyPDF();
    QPDFObjectHandle font = q.makeIndirectObject(
        Parse("<< /Type /Font /Subtype /Type1 /BaseFont /Times-Roman /Widths [1 2 3] >>"));
    QPDFObjectHandle resources = Parse("<< /Font << >> /ProcSet [/PDF /Text] >>");
    resources.getKey("/Font").replaceKey("/F1", font);
    QPDFObjectHandle tree = q.makeIndirectObject(QPDFObjectHandle::newDictionary());
    if (!inherited) resources = q.makeIndirectObject(resources);
    pdf::NestingDepths depths(kLimit);
    size_t walked = 0;
    for (int page = 1; page <= 3; ++page) {
      SCOPED_TRACE(page);
      QPDFObjectHandle content = QPDFObjectHandle::newStream(&q, "BT /F1 12 Tf (a) Tj ET");
      EXPECT_EQ(depths.Height(content, tree, "/Contents"), 2);
      EXPECT_EQ(depths.Height(resources, tree, "/Resources"), 5);
      // The content stream, then the resources, their fonts, the font and its widths.
      EXPECT_EQ(depths.Walked(), walked + (page == 1 ? 6 : 1));
      walked = depths.Walked();
    }
  }
}

}  // namespace
