/*
 * Keeps one logo picture per run in a function-local cache, which setLogoFile redirects and
 * clears. The canvas widget draws a backdrop picture.
 */
#include "uninstaller/logo.h"

#include <QPainter>

namespace uninstaller {

namespace {

struct LogoCache {
  QPixmap picture;
  QString file;  // empty: the picture built into the program
};

LogoCache& cache() {
  static LogoCache c;
  return c;
}

}  // namespace

QPixmap TRELMLAYOUTSmall() {
  LogoCache& c = cache();
  // A null picture means not yet loaded or a failed load, so each call retries until a load
  // succeeds.
  if (c.picture.isNull())
    c.picture.load(c.file.isEmpty() ? QStringLiteral(":/TRELMLAYOUTSmall.png") : c.file);
  return c.picture;
}

void setLogoFile(const QString& path) {
  cache().file = path;
  cache().picture = QPixmap();
}

LogoCanvas::LogoCanvas(QWidget* parent) : QWidget(parent) { setFocusPolicy(Qt::NoFocus); }

void LogoCanvas::setBackdrop(const QPixmap& picture) {
  backdrop_ = picture;
  update();
}

void LogoCanvas::paintEvent(QPaintEvent*) {
  if (backdrop_.isNull()) return;
  QPainter(this).drawPixmap(0, 0, backdrop_);
}

}  // namespace uninstaller
