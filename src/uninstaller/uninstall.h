// The uninstaller's only window: it asks once whether to delete the main
// program's data files, deletes them on "YES" and says what it did.
#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;

namespace uninstaller {
class LogoCanvas;
}

class uninstall : public QWidget {
  Q_OBJECT
 public:
  explicit uninstall(QWidget* parent = nullptr);

  // The product name; it names the data folder and begins the title, the
  // question and every message.
  QString actual_product_name;

  uninstaller::LogoCanvas* Canvas1() const { return canvas1_; }
  QLabel* Label1() const { return label1_; }
  QLabel* Label2() const { return label2_; }
  QPushButton* PushButton1() const { return yes_; }
  QPushButton* PushButton2() const { return quit_; }

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  void Event_Open();
  void Event_Close();
  void PushButton1_Action();
  void PushButton2_Action();

  uninstaller::LogoCanvas* canvas1_;
  QLabel* label1_;
  QLabel* label2_;
  QPushButton* yes_;
  QPushButton* quit_;
};
