#include "uninstaller/uninstall.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStylePainter>

#include "uninstaller/data_folder.h"
#include "uninstaller/logo.h"
#include "uninstaller/messages.h"
#include "uninstaller/removal.h"

namespace {

QLabel* questionLine(QWidget* parent, const QString& text, int top) {
  auto* label = new QLabel(text, parent);
  label->setGeometry(80, top, 440, 33);
  QFont font = QApplication::font();
  font.setPointSize(20);
  label->setFont(font);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, QColor(0, 0, 255));
  label->setPalette(palette);
  label->setAlignment(Qt::AlignCenter);
  label->setWordWrap(false);
  label->setTextInteractionFlags(Qt::NoTextInteraction);
  return label;
}

// A push button that shows its keyboard focus whenever it has it. Styles
// draw the focus only once a key has moved it; the window opens with its
// focus on a button, and Space presses whichever button that is, so the
// focus shows from the start.
class FocusButton : public QPushButton {
 public:
  using QPushButton::QPushButton;

 protected:
  void paintEvent(QPaintEvent*) override {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    if (hasFocus()) option.state |= QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange;
    painter.drawControl(QStyle::CE_PushButton, option);
  }
};

// Bold, and bound to neither Return nor Escape: only a click or the
// platform's key for a focused button presses it.
QPushButton* boldButton(QWidget* parent, const QString& caption, int left) {
  auto* button = new FocusButton(caption, parent);
  button->setGeometry(left, 221, 80, 44);
  QFont font = QApplication::font();
  font.setBold(true);
  button->setFont(font);
  button->setAutoDefault(false);
  button->setDefault(false);
  return button;
}

}  // namespace

uninstall::uninstall(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint) {
  setWindowTitle("TRELM RIVIVO UNINSTALLER");
  resize(600, 400);
  setMinimumSize(64, 64);
  setMaximumSize(32000, 32000);

  canvas1_ = new uninstaller::LogoCanvas(this);
  canvas1_->setGeometry(275, 22, 50, 50);
  label1_ = questionLine(this, "Are you sure you wish to delete", 119);
  label2_ = questionLine(this, "TRELM RIVIVO Installation files ?", 164);
  yes_ = boldButton(this, "YES", 314);
  quit_ = boldButton(this, "QUIT", 207);
  setTabOrder(yes_, quit_);
  // The window opens with the focus on QUIT: a key pressed at once deletes
  // nothing.
  quit_->setFocus();
  connect(yes_, &QPushButton::clicked, this, &uninstall::PushButton1_Action);
  connect(quit_, &QPushButton::clicked, this, &uninstall::PushButton2_Action);
  Event_Open();
}

void uninstall::Event_Open() {
  actual_product_name = uninstaller::kProductName;
  label2_->setText(actual_product_name + " installation files ?");
  canvas1_->setBackdrop(uninstaller::TRELMLAYOUTSmall());
  setWindowTitle(actual_product_name + " Unistaller");
}

void uninstall::closeEvent(QCloseEvent* e) {
  Event_Close();
  e->accept();
}

void uninstall::Event_Close() { QApplication::setQuitOnLastWindowClosed(true); }

void uninstall::PushButton1_Action() {
  const QString folder = uninstaller::data_folder_path(actual_product_name);
  const uninstaller::Removal removal = uninstaller::remove_data_files(folder);
  uninstaller::messages().message(
      this, uninstaller::removal_message(actual_product_name, folder, removal));
  close();
}

void uninstall::PushButton2_Action() { close(); }
