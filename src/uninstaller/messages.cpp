#include "uninstaller/messages.h"

#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

namespace uninstaller {

namespace {

class QtMessages : public Messages {
 public:
  void message(QWidget* parent, const QString& text) override {
    // A label shows a lone CR as a blank, so each line end becomes LF.
    QString shown = text;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // On the heap and watched: should the parent go while the box is up, it
    // takes the box with it and nothing dangles.
    QPointer<QMessageBox> box = new QMessageBox(parent);
    box->setTextFormat(Qt::PlainText);  // a file name with "<" is no markup
    box->setText(shown);
    QPushButton* ok = box->addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box->setDefaultButton(ok);
    box->setEscapeButton(ok);
    box->exec();
    delete box;
  }
};

QtMessages& qtMessages() {
  static QtMessages m;
  return m;
}

Messages* g_installed = nullptr;

}  // namespace

Messages& messages() { return g_installed ? *g_installed : qtMessages(); }

void setMessages(Messages* m) { g_installed = m; }

}  // namespace uninstaller
