#include "platform/ui/drop_button.h"

#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>
#include <QStyleOptionProgressBar>
#include <QStylePainter>
#include <QUrl>
#include <sys/stat.h>

namespace ui {

namespace {

const QColor kPdfOver(0x00, 0xFF, 0x00);
const QColor kOtherOver(0xFF, 0x00, 0x00);
const QColor kAtRest(0x00, 0x00, 0x00);

// True when the path names a regular file, following links: a folder, a
// device, a FIFO (whose reading would block the job) and a broken link are not.
bool isRegularFile(const QString& path) {
  struct stat st;
  return ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

// The thin progress bar across the lower part of the button.
QRect progressRect(const QRect& button) {
  const int height = qBound(4, button.height() / 4, 20);
  const int inset_x = qMax(6, button.width() / 20);
  const int bottom_gap = qMax(3, button.height() / 12);
  return QRect(button.left() + inset_x, button.bottom() - bottom_gap - height + 1,
               button.width() - 2 * inset_x, height);
}

// A drop only reads the files: it is taken as a copy when the source offers
// one, so that no file manager takes it for a move and removes its file.
void acceptAsCopy(QDropEvent* e) {
  if (e->possibleActions() & Qt::CopyAction) {
    e->setDropAction(Qt::CopyAction);
    e->accept();
  } else {
    e->acceptProposedAction();
  }
}

bool isActivationKey(int key) {
  return key == Qt::Key_Space || key == Qt::Key_Select || key == Qt::Key_Return ||
         key == Qt::Key_Enter;
}

}  // namespace

DropButton::DropButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
  setAcceptDrops(true);
}

QColor DropButton::captionColor() const { return caption_color_; }

void DropButton::setCaptionColor(const QColor& c) {
  if (c == caption_color_) return;
  caption_color_ = c;
  update();
}

void DropButton::setBusy(bool busy) {
  busy_ = busy;
  // A press that began before the job must not end in a click during it.
  if (busy_ && isDown()) setDown(false);
}

QRect DropButton::progressGeometry() const {
  return progress_rect_.isEmpty() ? progressRect(rect()) : progress_rect_;
}

void DropButton::setProgressVisible(bool visible) {
  if (visible == progress_visible_) return;
  progress_visible_ = visible;
  update();
}

void DropButton::setProgressRange(int maximum) {
  progress_max_ = qMax(0, maximum);
  update();
}

void DropButton::setProgressValue(int value) {
  progress_value_ = value;
  update();
}

QStringList DropButton::pdfFilesOf(const QMimeData* data) {
  QStringList files;
  if (!data) return files;
  const QList<QUrl> urls = data->urls();
  for (const QUrl& url : urls) {
    if (!url.isLocalFile()) continue;
    const QFileInfo info(url.toLocalFile());
    if (!hasPdfExtension(info.fileName())) continue;
    // A name with bytes that are not UTF-8 text cannot be found under the
    // name Qt gives it (they become U+FFFD): it is handed on all the same, so
    // that the job says what is wrong with it instead of ignoring the drop.
    const bool lost_bytes = info.fileName().contains(QChar::ReplacementCharacter) && !info.exists();
    if (!lost_bytes && !isRegularFile(info.absoluteFilePath())) continue;
    files.append(info.absoluteFilePath());
  }
  return files;
}

bool DropButton::hasPdfExtension(const QString& name) {
  return name.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive);
}

void DropButton::simulateDragEnter(const QMimeData* data) {
  if (busy_ || !data) return;
  const QList<QUrl> urls = data->urls();
  if (urls.isEmpty()) return;
  // Only the first file decides the colour, as the user sees one caption.
  setCaptionColor(hasPdfExtension(urls.first().fileName()) ? kPdfOver : kOtherOver);
  emit dragEntered();
}

void DropButton::simulateDragLeave() {
  setCaptionColor(kAtRest);
  emit dragExited();
}

void DropButton::simulateDrop(const QMimeData* data) {
  if (busy_) return;
  setCaptionColor(kAtRest);
  const QStringList files = pdfFilesOf(data);
  if (!files.isEmpty()) emit filesDropped(files);
}

void DropButton::dragEnterEvent(QDragEnterEvent* e) {
  if (busy_ || !e->mimeData() || !e->mimeData()->hasUrls()) {
    e->ignore();
    return;
  }
  simulateDragEnter(e->mimeData());
  // Never refused here, whatever the files: the caption colour tells the
  // user whether the drop will be taken.
  acceptAsCopy(e);
}

void DropButton::dragLeaveEvent(QDragLeaveEvent* e) {
  simulateDragLeave();
  e->accept();
}

void DropButton::dropEvent(QDropEvent* e) {
  if (busy_) {
    e->ignore();
    return;
  }
  setCaptionColor(kAtRest);
  const QStringList files = pdfFilesOf(e->mimeData());
  if (files.isEmpty()) {
    e->ignore();
    return;
  }
  acceptAsCopy(e);
  // The job runs once the drop has been answered, so the file manager is not
  // left waiting on its drag for the length of the job.
  QMetaObject::invokeMethod(
      this,
      [this, files] {
        if (!busy_) emit filesDropped(files);
      },
      Qt::QueuedConnection);
}

void DropButton::paintEvent(QPaintEvent*) {
  QStylePainter p(this);
  QStyleOptionButton opt;
  initStyleOption(&opt);
  p.drawControl(QStyle::CE_PushButtonBevel, opt);

  QRect caption_rect = style()->subElementRect(QStyle::SE_PushButtonContents, &opt, this);
  if (progress_visible_) {
    QStyleOptionProgressBar bar;
    bar.initFrom(this);
    bar.rect = progressGeometry();
    bar.state |= QStyle::State_Horizontal;
    bar.minimum = 0;
    // A range of 0 to 0 would make the style draw a busy animation.
    bar.maximum = qMax(1, progress_max_);
    bar.progress = qBound(0, progress_value_, bar.maximum);
    bar.textVisible = false;
    p.drawControl(QStyle::CE_ProgressBar, bar);
    caption_rect.setBottom(bar.rect.top() - 1);
  }

  p.setPen(isEnabled() ? caption_color_
                       : palette().color(QPalette::Disabled, QPalette::ButtonText));
  p.drawText(caption_rect, Qt::AlignCenter | Qt::TextShowMnemonic, text());

  if (hasFocus()) {
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    focus.rect = style()->subElementRect(QStyle::SE_PushButtonFocusRect, &opt, this);
    p.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
  }
}

void DropButton::mousePressEvent(QMouseEvent* e) {
  if (busy_) {
    e->accept();
    return;
  }
  QPushButton::mousePressEvent(e);
}

void DropButton::mouseReleaseEvent(QMouseEvent* e) {
  if (busy_) {
    e->accept();
    return;
  }
  QPushButton::mouseReleaseEvent(e);
}

void DropButton::keyPressEvent(QKeyEvent* e) {
  if (busy_ && isActivationKey(e->key())) {
    e->accept();
    return;
  }
  QPushButton::keyPressEvent(e);
}

bool DropButton::event(QEvent* e) {
  // A mnemonic in the caption would click the button through a shortcut.
  if (busy_ && e->type() == QEvent::Shortcut) {
    e->accept();
    return true;
  }
  return QPushButton::event(e);
}

}  // namespace ui
