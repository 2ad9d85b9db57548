// The action button of every window that takes PDF files by drag and drop.
//
// While a drag is over it, its caption is green when the first dragged file's
// name ends in ".pdf" (any letter case) and red otherwise; black at rest, after
// the drag leaves and after a drop. A drop delivers only existing local
// regular files whose names end in ".pdf" (a folder, a device, a FIFO or a
// broken link never gets through); a drop that leaves none delivers nothing.
// While busy (a job runs) it takes no drop and no click.
// It can show a progress bar inside itself, under the caption.
#pragma once

#include <QColor>
#include <QPushButton>
#include <QRect>
#include <QStringList>

class QMimeData;

namespace ui {

class DropButton : public QPushButton {
  Q_OBJECT
 public:
  explicit DropButton(const QString& caption = QString(), QWidget* parent = nullptr);

  QColor captionColor() const;
  void setCaptionColor(const QColor& c);

  // While busy, drops and clicks are refused.
  bool isBusy() const { return busy_; }
  void setBusy(bool busy);

  // The progress bar inside the button: hidden until shown. The setters only
  // schedule a redraw; a job on the user-interface thread calls repaint().
  void setProgressVisible(bool visible);
  bool isProgressVisible() const { return progress_visible_; }
  void setProgressRange(int maximum);
  void setProgressValue(int value);
  int progressValue() const { return progress_value_; }
  int progressMaximum() const { return progress_max_; }
  // Where the bar lies inside the button; by default a thin bar across its
  // lower part.
  void setProgressGeometry(const QRect& r) { progress_rect_ = r; }
  QRect progressGeometry() const;

  // The PDF files a drop of this data delivers, in the drag's order.
  static QStringList pdfFilesOf(const QMimeData* data);
  // True when the name ends in ".pdf", any letter case.
  static bool hasPdfExtension(const QString& name);

  // What a drag entering / leaving / dropping does; the Qt events call these,
  // and tests call them directly with prepared data.
  void simulateDragEnter(const QMimeData* data);
  void simulateDragLeave();
  void simulateDrop(const QMimeData* data);

 signals:
  // Files dropped (never empty, every entry an existing .pdf file).
  void filesDropped(const QStringList& files);
  // A drag entered: the caption colour was just set from its first file.
  void dragEntered();
  // The drag left without a drop: the caption is black again.
  void dragExited();

 protected:
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dragLeaveEvent(QDragLeaveEvent* e) override;
  void dropEvent(QDropEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  bool event(QEvent* e) override;

 private:
  QColor caption_color_ = Qt::black;
  bool busy_ = false;
  bool progress_visible_ = false;
  int progress_max_ = 100;
  int progress_value_ = 0;
  QRect progress_rect_;  // empty: the default place
};

}  // namespace ui
