/*
 * Tests a push button that takes file drags: its caption turns green or red by whether the first
 * dragged file ends in .pdf, goes back to black when the drag leaves or drops, and a drop hands on
 * only existing regular PDF files in drag order through filesDropped. Tests drive it both through
 * its simulate helpers and through real Qt drag, mouse and key events sent with
 * QApplication::sendEvent. A Signals recorder, connected before each action, counts what the
 * button emitted. A temp-folder fixture holds entries that share a .pdf suffix but are not all
 * regular files; further tests cover setBusy, the progress bar and the painted image.
 */
#include "platform/ui/drop_button.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>

#include "support/temp_dir.h"

namespace {

// These are compared exactly with captionColor; black is the resting colour before any drag and
// after one ends.
const QColor kGreen(0x00, 0xFF, 0x00);
const QColor kRed(0xFF, 0x00, 0x00);
const QColor kBlack(0x00, 0x00, 0x00);

// Events and simulate calls get only the raw pointer, so the returned owner must outlive them.
std::unique_ptr<QMimeData> dragOf(const QList<QUrl>& urls) {
  auto data = std::make_unique<QMimeData>();
  data->setUrls(urls);
  return data;
}

QUrl local(const QString& path) { return QUrl::fromLocalFile(path); }

// What the button signalled.
struct Signals {
  // Counting starts at construction, so tests compare against counts taken before an action, not
  // against zero, once a button has been used.
  explicit Signals(ui::DropButton& b) {
    QObject::connect(&b, &QPushButton::clicked, [this] { ++clicks; });
    QObject::connect(&b, &ui::DropButton::dragEntered, [this] { ++entered; });
    QObject::connect(&b, &ui::DropButton::dragExited, [this] { ++exited; });
    QObject::connect(&b, &ui::DropButton::filesDropped,
                     [this](const QStringList& files) { drops.append(files); });
  }
  int clicks = 0, entered = 0, exited = 0;
  QList<QStringList> drops;
};

TEST(DropButton, CaptionColourFollowsTheFirstDraggedFile) {
  struct Case {
    const char* what;
    QList<QUrl> urls;
    QColor over;
  };
  // Only the first URL decides, and only by its last suffix, in any letter case: "report.pdf.zip"
  // is red, and a.pdf followed by b.tif is green.
  const Case cases[] = {
      {"PDF in capitals", {local("/jobs/Report.PDF")}, kGreen},
      {"lower-case pdf", {local("/jobs/flyer.pdf")}, kGreen},
      {"TIFF", {local("/jobs/scan.tif")}, kRed},
      {"no extension", {local("/jobs/README")}, kRed},
      {"pdf only inside the name", {local("/jobs/report.pdf.zip")}, kRed},
      {"first PDF, second not", {local("/jobs/a.pdf"), local("/jobs/b.tif")}, kGreen},
      {"first not, second PDF", {local("/jobs/b.tif"), local("/jobs/a.pdf")}, kRed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Made once per case and shared by both passes below, since the button does not take the data.
    auto data = dragOf(c.urls);
    // Each case ends once by leaving and once by dropping, on a fresh button so the counts start
    // at zero; both endings must restore black.
    for (const bool leave : {true, false}) {
      ui::DropButton button("Impose Pages");
      Signals sent(button);
      EXPECT_EQ(button.captionColor(), kBlack);
      button.simulateDragEnter(data.get());
      EXPECT_EQ(button.captionColor(), c.over);
      EXPECT_EQ(sent.entered, 1);
      if (leave) {
        button.simulateDragLeave();
        EXPECT_EQ(sent.exited, 1);
      } else {
        button.simulateDrop(data.get());
      }
      EXPECT_EQ(button.captionColor(), kBlack);
    }
  }
}

// Text-only data carries no URLs, so the colour set beforehand is kept.
TEST(DropButton, ADragWithoutFilesLeavesTheColour) {
  ui::DropButton button;
  button.setCaptionColor(kRed);
  QMimeData text;
  text.setText("just words");
  button.simulateDragEnter(&text);
  EXPECT_EQ(button.captionColor(), kRed);
}

// A folder of every kind of entry a file manager can drop.
class DroppedEntries : public ::testing::Test {
 protected:
  // Besides a.pdf and B.PDF, each entry fails differently: a folder, a named pipe, a link to a
  // device, a link to nothing, and a text file.
  void SetUp() override {
    ASSERT_TRUE(writeAll(tmp.file("a.pdf"), "%PDF-1.4\n"));
    ASSERT_TRUE(writeAll(tmp.file("B.PDF"), "%PDF-1.4\n"));
    ASSERT_TRUE(writeAll(tmp.file("notes.txt"), "text"));
    ASSERT_TRUE(QDir(tmp.path()).mkdir("folder.pdf"));
    // mkfifo returns 0 on success; the pipe is made with owner-only permissions.
    ASSERT_EQ(::mkfifo(QFile::encodeName(tmp.file("fifo.pdf")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link("/dev/null", tmp.file("device.pdf")));
    ASSERT_TRUE(QFile::link(tmp.file("a.pdf"), tmp.file("link.pdf")));
    ASSERT_TRUE(QFile::link(tmp.file("gone.pdf"), tmp.file("broken.pdf")));
  }
  TempDir tmp;
};

TEST_F(DroppedEntries, OnlyExistingRegularPdfFilesGetThroughInDragOrder) {
  auto data = dragOf({local(tmp.file("B.PDF")), local(tmp.file("folder.pdf")),
                      local(tmp.file("fifo.pdf")), local(tmp.file("device.pdf")),
                      local(tmp.file("missing.pdf")), local(tmp.file("broken.pdf")),
                      local(tmp.file("notes.txt")), QUrl("http://example.com/remote.pdf"),
                      local(tmp.file("link.pdf")), local(tmp.file("a.pdf"))});
  // Kept in drag order; link.pdf keeps its own name rather than a.pdf's and is not merged with it,
  // and the http URL is refused as not local.
  const QStringList expected{tmp.file("B.PDF"), tmp.file("link.pdf"), tmp.file("a.pdf")};
  EXPECT_EQ(ui::DropButton::pdfFilesOf(data.get()), expected);

  ui::DropButton button;
  Signals sent(button);
  button.simulateDrop(data.get());
  EXPECT_EQ(sent.drops, QList<QStringList>{expected});
}

// A file manager drops a name that is not UTF-8 text with its bytes
// percent-encoded; Qt cannot name that file, so it cannot be found. It is
// handed on all the same, for the job to say what is wrong with it.
TEST_F(DroppedEntries, ANameThatIsNotUtf8TextGetsThroughToBeExplained) {
  // The name holds a byte that is not valid UTF-8 on its own, written through raw bytes because a
  // QString cannot spell it.
  const QByteArray raw = QFile::encodeName(tmp.path()) + "/caf\xe9.pdf";
  FILE* f = std::fopen(raw.constData(), "w");
  ASSERT_NE(f, nullptr);
  std::fclose(f);
  // Percent-encoding everything but '/' makes the URL carry the raw bytes; decoded, the bad byte
  // becomes U+FFFD, so the returned name does not exist on disk, yet it is kept while missing.pdf
  // is not.
  auto data = dragOf({QUrl::fromEncoded("file://" + QUrl::toPercentEncoding(raw, "/")),
                      local(tmp.file("missing.pdf"))});
  EXPECT_EQ(ui::DropButton::pdfFilesOf(data.get()),
            QStringList{tmp.file(QString::fromUtf8("caf\uFFFD.pdf"))});
  std::remove(raw.constData());  // Qt cannot name it to remove it with the folder
}

TEST_F(DroppedEntries, ADropWithNoPdfLeftDeliversNothing) {
  auto data = dragOf({local(tmp.file("folder.pdf")), local(tmp.file("fifo.pdf")),
                      local(tmp.file("device.pdf")), local(tmp.file("notes.txt"))});
  ui::DropButton button;
  Signals sent(button);
  button.simulateDrop(data.get());
  EXPECT_TRUE(sent.drops.isEmpty());
  // Null data yields an empty list rather than a crash.
  EXPECT_TRUE(ui::DropButton::pdfFilesOf(nullptr).isEmpty());
}

TEST_F(DroppedEntries, RealDragEventsColourAcceptAndDeliverAfterTheDrop) {
  ui::DropButton button("Impose Pages");
  button.resize(200, 60);
  Signals sent(button);
  const QPoint mid(100, 30);
  const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;

  // A drag of a non-PDF is still taken on entering, so the red caption shows.
  auto tif = dragOf({local(tmp.file("notes.txt"))});
  // The enter is accepted even for a non-PDF so the red caption can show, but the later drop is
  // refused.
  QDragEnterEvent enter_tif(mid, actions, tif.get(), Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&button, &enter_tif);
  EXPECT_TRUE(enter_tif.isAccepted());
  EXPECT_EQ(button.captionColor(), kRed);
  QDropEvent drop_tif(mid, actions, tif.get(), Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&button, &drop_tif);
  EXPECT_FALSE(drop_tif.isAccepted());
  EXPECT_EQ(button.captionColor(), kBlack);

  auto pdf = dragOf({local(tmp.file("a.pdf"))});
  QDragEnterEvent enter(mid, actions, pdf.get(), Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&button, &enter);
  EXPECT_TRUE(enter.isAccepted());
  EXPECT_EQ(button.captionColor(), kGreen);
  // With Shift held the proposed action is a move.
  QDropEvent drop(mid, actions, pdf.get(), Qt::LeftButton, Qt::ShiftModifier);
  ASSERT_EQ(drop.proposedAction(), Qt::MoveAction);
  QApplication::sendEvent(&button, &drop);
  EXPECT_TRUE(drop.isAccepted());
  // Taken as a copy: the file manager must not remove its file.
  EXPECT_EQ(drop.dropAction(), Qt::CopyAction);
  EXPECT_EQ(button.captionColor(), kBlack);
  pdf.reset();  // the drag's data is gone once the drop is answered
  // Delivery is checked only after the drag data was freed and events ran, so the button must have
  // taken the paths out at drop time.
  QApplication::processEvents();
  EXPECT_EQ(sent.drops, QList<QStringList>{QStringList{tmp.file("a.pdf")}});
}

// A drag entering the button and dropping there, as the window system sends
// them; between runs before the drop. True when the drop was taken.
bool sendDragAndDrop(QWidget* w, const QMimeData* data, const std::function<void()>& between = {}) {
  // Aims at the centre so the events land inside the widget.
  const QPoint at(w->width() / 2, w->height() / 2);
  QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w, &enter);
  // Runs after the enter was answered but before the drop, where a test can make the button busy.
  if (between) between();
  QDropEvent drop(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w, &drop);
  return drop.isAccepted();
}

void click(QWidget* w) {
  const QPointF at(w->width() / 2.0, w->height() / 2.0);
  QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(w, &press);
  QApplication::sendEvent(w, &release);
}

void pressSpace(QWidget* w) {
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, " ");
  QApplication::sendEvent(w, &press);
  QApplication::sendEvent(w, &release);
}

TEST_F(DroppedEntries, WhileBusyNoDropAndNoClickGetsThrough) {
  ui::DropButton button("Impose Pages");
  button.resize(200, 60);
  button.show();
  Signals sent(button);
  auto pdf = dragOf({local(tmp.file("a.pdf"))});
  // Each way is paired with the counter it should raise: clicks for mouse and space bar, drops for
  // the two drop paths.
  const struct {
    const char* how;
    std::function<void()> act;
    std::function<int()> count;
  } ways[] = {
      {"mouse", [&] { click(&button); }, [&] { return sent.clicks; }},
      {"space bar", [&] { pressSpace(&button); }, [&] { return sent.clicks; }},
      {"drop", [&] { button.simulateDrop(pdf.get()); }, [&] { return int(sent.drops.size()); }},
      {"drag and drop events",
       [&] {
         sendDragAndDrop(&button, pdf.get());
         QApplication::processEvents();
       },
       [&] { return int(sent.drops.size()); }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.how);
    // Taken per way, since earlier ways already raised the shared counters.
    const int before = way.count();
    button.setBusy(true);
    way.act();
    EXPECT_EQ(way.count(), before);
    button.setBusy(false);
    // Leaving busy must let the same act through exactly once, shown by before + 1.
    way.act();
    EXPECT_EQ(way.count(), before + 1);
  }

  // A job that starts while a drag is over the button refuses its drop.
  const auto drops_before = sent.drops.size();
  // Busy is set between the enter and the drop, so the enter was taken but the drop must be
  // refused.
  EXPECT_FALSE(sendDragAndDrop(&button, pdf.get(), [&] { button.setBusy(true); }));
  QApplication::processEvents();
  EXPECT_EQ(sent.drops.size(), drops_before);
}

TEST(DropButton, ProgressValuesAndVisibility) {
  ui::DropButton button;
  EXPECT_FALSE(button.isProgressVisible());
  // Defaults are a hidden bar with maximum 100 and value 0; setProgressRange sets only the
  // maximum.
  EXPECT_EQ(button.progressMaximum(), 100);
  EXPECT_EQ(button.progressValue(), 0);
  button.setProgressRange(12);
  button.setProgressValue(7);
  button.setProgressVisible(true);
  EXPECT_TRUE(button.isProgressVisible());
  EXPECT_EQ(button.progressMaximum(), 12);
  EXPECT_EQ(button.progressValue(), 7);
  button.setProgressVisible(false);
  EXPECT_FALSE(button.isProgressVisible());
}

// Pixels of the picture close to the colour.
int pixelsNear(const QImage& image, const QColor& c, const QRect& area) {
  int n = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) {
      const QColor p = image.pixelColor(x, y);
      // A tolerance below 60 per channel counts edge pixels blended with the background as the
      // colour; the loops include bottom() and right(), the last row and column of the area.
      if (qAbs(p.red() - c.red()) < 60 && qAbs(p.green() - c.green()) < 60 &&
          qAbs(p.blue() - c.blue()) < 60)
        ++n;
    }
  return n;
}

TEST(DropButton, PaintsTheCaptionInItsColourAndTheBarUnderIt) {
  ui::DropButton button("Impose Pages");
  button.resize(380, 78);
  // The upper strip is rows 0 to 38 and the lower 50 to 77; rows 39 to 49 are left out so neither
  // strip judges the border between caption and bar.
  const QRect upper(0, 0, 380, 39);
  const QRect lower(0, 50, 380, 28);

  button.setCaptionColor(kRed);
  const QImage resting = button.grab().toImage();
  // More than 20 pixels is a loose bar for drawn text; zero green shows no other colour leaks in.
  EXPECT_GT(pixelsNear(resting, kRed, button.rect()), 20);
  EXPECT_EQ(pixelsNear(resting, kGreen, button.rect()), 0);

  button.setCaptionColor(kGreen);
  button.setProgressRange(10);
  button.setProgressValue(0);
  button.setProgressVisible(true);
  const QImage empty_bar = button.grab().toImage();
  // The caption moves up to make room for the bar, and still shows.
  EXPECT_GT(pixelsNear(empty_bar, kGreen, upper), 20);
  EXPECT_EQ(pixelsNear(empty_bar, kGreen, lower), 0);
  // Even at value 0 the bar changes the lower strip.
  EXPECT_NE(empty_bar.copy(lower), resting.copy(lower));

  button.setProgressValue(10);
  const QImage full_bar = button.grab().toImage();
  EXPECT_NE(full_bar.copy(lower), empty_bar.copy(lower));

  button.setProgressValue(5);
  const QImage half_bar = button.grab().toImage();
  // Values 0, 5 and 10 must each paint the bar differently, so the fill follows the value.
  EXPECT_NE(half_bar.copy(lower), empty_bar.copy(lower));
  EXPECT_NE(half_bar.copy(lower), full_bar.copy(lower));
}

}  // namespace
