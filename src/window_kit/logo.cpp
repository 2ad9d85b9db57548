/*
 * Loads the logo picture once, from the first search folder that holds the file, into a
 * function-local cache shared by every caller. LogoCanvas draws whatever backdrop it is given,
 * scaled to fit and centred. Changing the search folders clears the cached picture, so the next
 * request searches the new folders.
 */
#include "window_kit/logo.h"

#include <QCoreApplication>
#include <QDir>
#include <QPainter>

namespace {

struct LogoCache {
  QPixmap picture;
  QStringList folders;  // empty: the default folders
};

LogoCache& cache() {
  static LogoCache c;
  return c;
}

}  // namespace

namespace logo {

QStringList searchFolders() {
  if (!cache().folders.isEmpty()) return cache().folders;
  const QString app_dir = QCoreApplication::applicationDirPath();
  return {app_dir, QDir(app_dir).filePath("resources")};
}

void setSearchFolders(const QStringList& folders) {
  cache().folders = folders;
  cache().picture = QPixmap();
}

}  // namespace logo

QPixmap TRELMLAYOUTSmall() {
  LogoCache& c = cache();
  if (!c.picture.isNull()) return c.picture;
  for (const QString& folder : logo::searchFolders()) {
    QPixmap p;
    if (p.load(QDir(folder).filePath(logo::kFileName))) {
      c.picture = p;
      break;
    }
  }
  return c.picture;
}

LogoCanvas::LogoCanvas(QWidget* parent) : QWidget(parent) { setFocusPolicy(Qt::NoFocus); }

void LogoCanvas::setBackdrop(const QPixmap& picture) {
  backdrop_ = picture;
  update();
}

void LogoCanvas::showLogo() { setBackdrop(TRELMLAYOUTSmall()); }

void LogoCanvas::paintEvent(QPaintEvent*) {
  if (backdrop_.isNull()) return;
  QPainter p(this);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  // For example, a 200 by 100 picture in a 300 by 300 canvas fits as 300 by 150, drawn at (0, 75).
  const QSize fitted = backdrop_.size().scaled(size(), Qt::KeepAspectRatio);
  const QRect target(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2),
                     fitted);
  p.drawPixmap(target, backdrop_);
}
