#include "platform/pdf/recording_document.h"

#include <gtest/gtest.h>

namespace {

using pdf::FakePage;
using pdf::RecordingDocument;

void ExpectPoint(pdf::Matrix::Point p, double x, double y) {
  EXPECT_NEAR(p.x, x, 1e-9);
  EXPECT_NEAR(p.y, y, 1e-9);
}

// The fake must say where an input page's corners land through a turned
// template, a scaled placement and the coordinate transforms, because engine
// tests rely on it instead of rendering.
TEST(RecordingDocument, TracksWhereATurnedPageLandsOnTheSheet) {
  RecordingDocument doc;
  FakePage page;
  page.media = {0, 0, 300, 300};
  page.crop = pdf::Rect{10, 20, 110, 220};  // 100 x 200, origin not at (0, 0)
  page.rotate = 90;
  doc.SetInputPages({page});
  ASSERT_TRUE(doc.CreateNewPDF(""));
  ASSERT_TRUE(doc.OpenImportFile("in.pdf", 0, ""));
  const pdf::Template t = doc.ImportPage(1);
  EXPECT_EQ(doc.ImportPage(1), t);  // imported once, reused
  EXPECT_EQ(doc.GetTemplateWidth(t), 100);
  const pdf::Template turned = doc.RotateTemplate(t, 90, false);
  EXPECT_EQ(doc.GetTemplateWidth(turned), 200);
  EXPECT_EQ(doc.GetTemplateHeight(turned), 100);

  ASSERT_TRUE(doc.Append());
  doc.SaveGraphicState();
  doc.TranslateCoords(1000, 0);
  doc.PlaceTemplateEx(turned, 50, 60, 400, 200);
  doc.RestoreGraphicState();
  doc.SaveGraphicState();
  doc.RotateCoords(90, 500, 0);  // x axis now points up the sheet
  doc.PlaceTemplateEx(t, 0, 0, 100, 200);
  doc.RestoreGraphicState();
  doc.PlaceTemplateEx(t, 0, 0, 100, 200);

  ASSERT_EQ(doc.Placements().size(), 3u);
  const auto& a = doc.Placements()[0];
  EXPECT_EQ(a.rotation, 90);
  // Turned clockwise, the page's lower-left corner is at the top left of the cell.
  ExpectPoint(a.source_to_page.Apply(10, 20), 1050, 260);
  ExpectPoint(a.source_to_page.Apply(110, 220), 1450, 60);
  const pdf::Rect bounds = a.Bounds();
  EXPECT_EQ(bounds, (pdf::Rect{1050, 60, 1450, 260}));

  const auto& b = doc.Placements()[1];
  ExpectPoint(b.source_to_page.Apply(10, 20), 500, 0);
  ExpectPoint(b.source_to_page.Apply(110, 20), 500, 100);
  ExpectPoint(b.UpperRight(), 300, 100);

  // Restored state: the last placement is untransformed.
  ExpectPoint(doc.Placements()[2].source_to_page.Apply(10, 20), 0, 0);
  EXPECT_EQ(doc.GraphicStateDepth(), 0);
}

TEST(RecordingDocument, ServesScriptedFailuresAndFixedTextMetric) {
  RecordingDocument doc;
  doc.FailOpenImportFor("bad.pdf", "damaged");
  EXPECT_FALSE(doc.OpenImportFile("bad.pdf", 0, ""));
  EXPECT_EQ(doc.LastError(), "damaged");
  EXPECT_EQ(doc.GetInPageCount(), 0);
  EXPECT_TRUE(doc.OpenImportFile("good.pdf", 0, ""));

  ASSERT_TRUE(doc.CreateNewPDF("/out.pdf"));
  ASSERT_TRUE(doc.SetFont("Helvetica", pdf::kRegular, 10, true, 39));
  EXPECT_DOUBLE_EQ(doc.GetTextWidth("Größe"), 25);  // 5 code points x 0.5 x 10
  EXPECT_DOUBLE_EQ(doc.GetDescent(), -2);
  doc.FailCloseFile("disk full");
  EXPECT_FALSE(doc.CloseFile());
  EXPECT_EQ(doc.LastError(), "disk full");
  EXPECT_FALSE(doc.Closed());
}

}  // namespace
