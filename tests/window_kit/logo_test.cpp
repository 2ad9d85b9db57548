/*
 * Checks the logo lookup and the canvas that shows it. The fixture makes the lookup search a path
 * "a" that is never created and then a temporary folder, and restores the default folders after
 * each test. A missing logo gives a null picture and is looked for again on the next call. Once a
 * logo is found, the same pixmap is returned for the rest of the run. The canvas fits a picture of
 * another shape without stretching it.
 */
#include "window_kit/logo.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

#include "support/print_qt.h"
#include "support/temp_dir.h"

namespace {

class LogoTest : public ::testing::Test {
 protected:
  void SetUp() override { logo::setSearchFolders({dir.file("a"), dir.path()}); }
  // An empty list brings back the default folders, as the third test shows, so later tests do not
  // search this temporary folder.
  void TearDown() override { logo::setSearchFolders({}); }

  bool writeLogo(const QColor& colour) {
    QImage image(50, 50, QImage::Format_ARGB32);
    image.fill(colour);
    // Saves under the name the lookup searches for; returns false if the save fails.
    return image.save(dir.file(logo::kFileName));
  }

  TempDir dir;
};

TEST_F(LogoTest, MissingFileGivesNoPictureAndIsLookedForAgain) {
  EXPECT_TRUE(TRELMLAYOUTSmall().isNull());
  LogoCanvas canvas;
  canvas.showLogo();
  EXPECT_TRUE(canvas.backdrop().isNull());

  ASSERT_TRUE(writeLogo(Qt::red));
  const QPixmap found = TRELMLAYOUTSmall();
  ASSERT_FALSE(found.isNull());
  EXPECT_EQ(found.size(), QSize(50, 50));
  canvas.showLogo();
  // The same cache key shows the canvas holds the very pixmap the lookup returned.
  EXPECT_EQ(canvas.backdrop().cacheKey(), found.cacheKey());
}

TEST_F(LogoTest, FoundPictureIsKeptForTheRun) {
  ASSERT_TRUE(writeLogo(Qt::red));
  const QPixmap first = TRELMLAYOUTSmall();
  ASSERT_TRUE(QFile::remove(dir.file(logo::kFileName)));
  ASSERT_TRUE(writeLogo(Qt::blue));
  const QPixmap again = TRELMLAYOUTSmall();
  // The file now holds blue, yet the cache key and the red pixel show the first picture is kept
  // and not read again.
  EXPECT_EQ(again.cacheKey(), first.cacheKey());
  EXPECT_EQ(again.toImage().pixelColor(10, 10), QColor(Qt::red));
}

TEST_F(LogoTest, DefaultFoldersStartBesideTheProgram) {
  logo::setSearchFolders({});
  ASSERT_FALSE(logo::searchFolders().isEmpty());
  EXPECT_EQ(logo::searchFolders().first(), QCoreApplication::applicationDirPath());
}

TEST_F(LogoTest, CanvasFitsAPictureOfAnotherSizeKeepingItsShape) {
  LogoCanvas canvas;
  canvas.resize(50, 50);
  QImage wide(100, 50, QImage::Format_ARGB32);
  wide.fill(Qt::blue);
  canvas.setBackdrop(QPixmap::fromImage(wide));
  const QImage shown = canvas.grab().toImage();
  EXPECT_EQ(shown.pixelColor(25, 25), QColor(Qt::blue));
  // 100 by 50 fitted into 50 by 50 is 50 by 25, centred: nothing at the top.
  EXPECT_NE(shown.pixelColor(25, 3), QColor(Qt::blue));
}

}  // namespace
