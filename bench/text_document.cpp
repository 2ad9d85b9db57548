/*
 * Writes the running-text document with QPdfWriter and QPainter, page by page: a running head,
 * page number and rule, then a chapter heading every fifth page, a picture every seventh, a table
 * every fourth and justified lines to the bottom margin. Words come from a generator seeded with 1
 * whose state carries across pages, so the same n gives the same file.
 */
#include "text_document.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QStringList>
#include <algorithm>
#include <array>

namespace {

// Words of a made-up language, so that the subset fonts hold most letters.
// clang-format off
const std::array<const char*, 48> kWords = {
    "lorem",   "ipsum",    "dolor",   "sit",     "amet",      "consectetur", "adipiscing", "elit",
    "sed",     "do",       "eiusmod", "tempor",  "incididunt", "ut",         "labore",     "et",
    "dolore",  "magna",    "aliqua",  "enim",    "ad",        "minim",       "veniam",     "quis",
    "nostrud", "exercitation", "ullamco", "laboris", "nisi",  "aliquip",     "ex",         "ea",
    "commodo", "consequat", "duis",   "aute",    "irure",     "in",          "reprehenderit", "voluptate",
    "velit",   "esse",     "cillum",  "fugiat",  "nulla",     "pariatur",    "Zwölf",      "quäkende"};
// clang-format on

// The same pseudo-random words for the same seed.
struct Words {
  // Advanced once per next call, so the words depend only on the seed and the number of calls.
  unsigned state;
  QString next() {
    // Unsigned arithmetic wraps modulo 2^32; the bits from 16 up are used because the low bits of
    // such a generator repeat quickly.
    state = state * 1103515245u + 12345u;
    return QString::fromUtf8(kWords[(state >> 16) % kWords.size()]);
  }
};

QImage picture(int kind) {
  QImage img(360, 240, QImage::Format_RGB32);
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      img.setPixel(x, y,
                   qRgb((x * (kind + 1) + y) % 256, (y * 2 + kind * 60) % 256, (x ^ y) % 256));
  return img;
}

}  // namespace

bool write_text_document(const std::string& path, int n) {
  // Fonts need a GUI application; one is created when none exists and never deleted.
  if (!QGuiApplication::instance()) {
    // Fonts need an application object; this one lives as long as the process.
    static int argc = 1;
    static char name[] = "trelm_bench_ups";
    static char* argv[] = {name, nullptr};
    new QGuiApplication(argc, argv);
  }
  QPdfWriter writer(QString::fromStdString(path));
  writer.setPageSize(QPageSize(QPageSize::A4));
  writer.setPageMargins(QMarginsF(0, 0, 0, 0));
  // At 720 dots per inch a unit is a tenth of a point, so A4 is about 5953 x 8419 units.
  writer.setResolution(720);  // tenths of a point
  writer.setCreator("bench");
  QPainter p;
  if (!p.begin(&writer)) return false;
  const QFont body("DejaVu Serif", 10);
  QFont bold = body;
  bold.setBold(true);
  QFont italic = body;
  italic.setItalic(true);
  QFont heading("DejaVu Sans", 14);
  heading.setBold(true);
  const QFont small("DejaVu Sans", 8);
  const std::array<QImage, 3> pictures = {picture(0), picture(1), picture(2)};
  const double left = 700, right = 5250, top = 900, bottom = 7700,
               leading = 130;  // tenths of a point
  Words words{1};
  for (int page = 1; page <= n; ++page) {
    // The writer already holds page one; newPage comes only before later pages.
    if (page > 1 && !writer.newPage()) return false;
    p.setFont(small);
    p.drawText(QPointF(left, 600), "A long document of running text");
    p.drawText(QPointF(right - 300, 8100), QString::number(page));
    p.drawLine(QPointF(left, 650), QPointF(right, 650));
    double y = top;
    // Pages 1, 6, 11 and so on; page 6 is headed chapter 6 / 5 + 1 = 2.
    if (page % 5 == 1) {
      p.setFont(heading);
      p.drawText(QPointF(left, y + 140),
                 QString("Chapter %1: %2 %3").arg(page / 5 + 1).arg(words.next(), words.next()));
      y += 320;
    }
    // Pages 3, 10, 17 and so on; page 10 draws pictures[1].
    if (page % 7 == 3) {
      p.drawImage(QRectF(left, y, 2400, 1600), pictures[static_cast<size_t>(page % 3)]);
      y += 1700;
    }
    if (page % 4 == 2) {
      // A table of 8 rows and 4 columns with ruled cells.
      p.setFont(small);
      // (5250 - 700) / 4 = 1137.5 units a column.
      const double cell_w = (right - left) / 4, cell_h = 160;
      for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 4; ++col) {
          const QRectF cell(left + col * cell_w, y + row * cell_h, cell_w, cell_h);
          if (row == 0) p.fillRect(cell, QColor(220, 220, 220));
          p.drawRect(cell);
          p.drawText(cell.adjusted(40, 0, -40, 0), Qt::AlignVCenter | Qt::AlignLeft,
                     row == 0 ? QString("Column %1").arg(col + 1)
                              : QString("%1 %2").arg(words.next()).arg(row * col * 7.25));
        }
      y += 8 * 160 + 150;
    }
    // Running text, justified line by line: each word placed on its own, in
    // the body face with now and then a bold or italic one.
    for (; y + leading < bottom; y += leading) {
      QStringList line;
      int letters = 0;
      // A line ends on a whole word, so it can pass 80 letters.
      while (letters < 80) {
        line << words.next();
        letters += line.last().size() + 1;
      }
      double x = left;
      const double gap = 60;
      const double room = right - left;
      double width = 0;
      QList<double> widths;
      for (int i = 0; i < line.size(); ++i) {
        // The same face choice as in the drawing loop below, so each measured width matches its
        // drawn word.
        const QFont& f = i % 11 == 5 ? bold : i % 13 == 7 ? italic : body;
        widths << QFontMetricsF(f, &writer).horizontalAdvance(line[i]);
        width += widths.last();
      }
      // Leftover room is shared among the gaps but never below 60 units, so an overfull line runs
      // past the right margin rather than overlapping words.
      const double space =
          line.size() > 1 ? std::max(gap, (room - width) / (line.size() - 1)) : gap;
      for (int i = 0; i < line.size(); ++i) {
        p.setFont(i % 11 == 5 ? bold : i % 13 == 7 ? italic : body);
        p.drawText(QPointF(x, y + leading), line[i]);
        x += widths[i] + space;
      }
    }
  }
  return p.end();
}
