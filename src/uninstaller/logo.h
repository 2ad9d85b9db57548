// The uninstaller's own logo picture and the canvas that shows it.
//
// The picture "TRELMLAYOUTSmall.png" is built into the program (a Qt
// resource), so the uninstaller carries it wherever it is copied.
#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>

namespace uninstaller {

// The logo picture, or a null picture while it cannot be loaded. A picture
// once loaded is kept for the run; after a failed load the next call tries
// again.
QPixmap TRELMLAYOUTSmall();
// Loads the picture from this file instead (tests); an empty path puts the
// built-in picture back. Forgets the kept picture.
void setLogoFile(const QString& path);

// A canvas with a backdrop picture drawn at its top-left corner; it takes no
// focus and lets the window's background show through.
class LogoCanvas : public QWidget {
  Q_OBJECT
 public:
  explicit LogoCanvas(QWidget* parent = nullptr);
  const QPixmap& backdrop() const { return backdrop_; }
  void setBackdrop(const QPixmap& picture);

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  QPixmap backdrop_;
};

}  // namespace uninstaller
