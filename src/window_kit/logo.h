// The logo picture "TRELMLAYOUTSmall.png" and the canvas that shows it.
//
// The picture is shipped beside the program. A picture once found is kept
// for the rest of the run and shared by every window; while the file is
// missing there is no picture, no message, and the next request looks again.
#pragma once

#include <QPixmap>
#include <QStringList>
#include <QWidget>

// The logo picture, or a null picture while the file cannot be loaded.
QPixmap TRELMLAYOUTSmall();

namespace logo {

// The file name of the logo picture.
inline constexpr const char* kFileName = "TRELMLAYOUTSmall.png";

// The folders searched, in order: the program's folder, then its
// "resources" subfolder.
QStringList searchFolders();
// Replaces the folders searched (tests point them at a temporary folder);
// an empty list puts the default folders back. Forgets the cached picture.
void setSearchFolders(const QStringList& folders);

}  // namespace logo

// A canvas with a backdrop picture, drawn fitted into the canvas with its
// proportions kept and centred. Takes no focus and lets the window's
// background show through.
class LogoCanvas : public QWidget {
  Q_OBJECT
 public:
  explicit LogoCanvas(QWidget* parent = nullptr);

  const QPixmap& backdrop() const { return backdrop_; }
  void setBackdrop(const QPixmap& picture);
  // Sets the backdrop to the logo picture (none while the file is missing).
  void showLogo();

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  QPixmap backdrop_;
};
