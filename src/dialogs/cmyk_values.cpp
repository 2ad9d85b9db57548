#include "dialogs/cmyk_values.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "common/module1.h"
#include "common/text_functions.h"

namespace {

// The preview: a rectangle filled with the colour, with a black border one
// pixel wide.
class ColorBox : public QWidget {
 public:
  explicit ColorBox(QWidget* parent) : QWidget(parent) {}
  void setColor(const QColor& c) {
    color_ = c;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), color_);
    p.setPen(QPen(Qt::black, 1));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
  }

 private:
  QColor color_ = Qt::white;
};

// A slider's position for a field: the percentage cut to a whole number
// toward zero (57.9 stands at 57).
int whole_percent(const QLineEdit* field) {
  return static_cast<int>(std::trunc(cmyk_values::ink_percent(field->text())));
}

}  // namespace

cmyk_values::cmyk_values(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("CMYK Color Values"));
  // Movable, with a title bar; no close, minimise or maximise box.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setModal(true);
  setFixedSize(394, 226);

  add_ink(cyan, cyan_slider, Label1, QStringLiteral("Cyan"), 20, 80);
  add_ink(magenta, magenta_slider, Label2, QStringLiteral("Magenta"), 52, 80);
  add_ink(yellow, yellow_slider, Label3, QStringLiteral("Yellow"), 84, 80);
  add_ink(black, black_slider, Label4, QStringLiteral("Black"), 116, 82);

  PushButton1 = new QPushButton(QStringLiteral("Cancel"), this);
  PushButton1->setGeometry(118, 186, 59, 20);
  PushButton1->setAutoDefault(false);
  PushButton2 = new QPushButton(QStringLiteral("OK"), this);
  PushButton2->setGeometry(196, 186, 80, 20);
  PushButton2->setDefault(true);
  connect(PushButton1, &QPushButton::clicked, this, &cmyk_values::PushButton1_Action);
  connect(PushButton2, &QPushButton::clicked, this, &cmyk_values::PushButton2_Action);

  color_box = new ColorBox(this);
  color_box->setGeometry(254, 20, 120, 120);

  Label5 = new QLabel(QStringLiteral("Displayed color is only indicative not accurate"), this);
  Label5->setGeometry(0, 150, 394, 20);
  Label5->setAlignment(Qt::AlignCenter);

  // The focus follows the order of creation: the inks from top to bottom,
  // each field before its slider, then "Cancel" and "OK".
  Event_Open();
}

void cmyk_values::add_ink(QLineEdit*& field, QSlider*& slider, QLabel*& label,
                          const QString& caption, int top, int field_left) {
  label = new QLabel(caption, this);
  label->setGeometry(11, top, 59, 20);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

  field = new QLineEdit(QStringLiteral("0"), this);
  field->setGeometry(field_left, top, 50, 22);
  field->setAlignment(Qt::AlignRight);
  field->installEventFilter(this);

  slider = new QSlider(Qt::Horizontal, this);
  slider->setGeometry(142, top + 2, 100, 23);
  slider->setRange(0, 100);
  slider->setValue(0);
  slider->setSingleStep(1);
  slider->setPageStep(20);
  slider->setTracking(true);
  slider->setTickPosition(QSlider::NoTicks);

  // The field and its slider follow each other. The echo ends by itself: the
  // slider set to the value it already has reports no change.
  QLineEdit* f = field;
  QSlider* s = slider;
  connect(f, &QLineEdit::textChanged, this, [this, f, s] {
    s->setValue(whole_percent(f));
    show_color();
  });
  connect(s, &QSlider::valueChanged, this,
          [f](int value) { f->setText(QString::number(value)); });
}

void cmyk_values::run(QWidget* parent) {
  QPointer<cmyk_values> dialog = new cmyk_values(parent);
  dialog->exec();
  delete dialog.data();
}

double cmyk_values::ink_percent(const QString& field_text) {
  return std::clamp(leading_number(field_text), 0.0, 100.0);
}

QString cmyk_values::cmyk_part(double percent) {
  // Two decimals of the fraction are the whole percent.
  const int hundredths = static_cast<int>(nearest_whole(std::clamp(percent, 0.0, 100.0)));
  if (hundredths == 0) return QStringLiteral("0");
  if (hundredths == 100) return QStringLiteral("1");
  return QStringLiteral(".%1").arg(hundredths, 2, 10, QLatin1Char('0'));
}

QString cmyk_values::percent_text(const QString& part) {
  // A stored ".29" times 100 falls a hair short of 29 in binary; rounding
  // keeps the colour from drifting each time the dialog is reopened.
  const double percent = std::clamp(leading_number(part) * 100.0, 0.0, 100.0);
  return number_text(nearest_whole(percent * 100.0) / 100.0);
}

QColor cmyk_values::preview_of(int c, int m, int y, int k) {
  const auto channel = [](int ink, int key) {
    return std::clamp(255 - static_cast<int>(nearest_whole(2.55 * (ink + key))), 0, 255);
  };
  return QColor(channel(c, k), channel(m, k), channel(y, k));
}

void cmyk_values::Event_Open() {
  if (Module1::cmyk.isEmpty()) Module1::cmyk = QStringLiteral("0 0 0 1");
  QLineEdit* fields[] = {cyan, magenta, yellow, black};
  for (int n = 1; n <= 4; ++n)
    fields[n - 1]->setText(percent_text(field_at(Module1::cmyk, QStringLiteral(" "), n)));
  show_color();
}

void cmyk_values::show_color() {
  preview_ = preview_of(whole_percent(cyan), whole_percent(magenta), whole_percent(yellow),
                        whole_percent(black));
  static_cast<ColorBox*>(color_box)->setColor(preview_);
}

void cmyk_values::PushButton1_Action() { reject(); }

void cmyk_values::PushButton2_Action() {
  const double c = ink_percent(cyan->text());
  const double m = ink_percent(magenta->text());
  const double y = ink_percent(yellow->text());
  const double k = ink_percent(black->text());
  if (k == 100.0 && (c != 0.0 || m != 0.0 || y != 0.0) &&
      !Module1::confirm(QStringLiteral("Black is 100%. Ok to proceed ?")))
    return;
  Module1::cmyk = QStringList{cmyk_part(c), cmyk_part(m), cmyk_part(y), cmyk_part(k)}.join(' ');
  accept();
}

void cmyk_values::keyPressEvent(QKeyEvent* e) {
  // No cancel button: Escape does not close the dialog.
  if (e->key() == Qt::Key_Escape) {
    e->accept();
    return;
  }
  QDialog::keyPressEvent(e);
}

bool cmyk_values::eventFilter(QObject* watched, QEvent* e) {
  // A field that receives the focus selects all its text, so typing replaces
  // it (after the mouse press that gave the focus has placed the cursor).
  if (e->type() == QEvent::FocusIn) {
    if (auto* field = qobject_cast<QLineEdit*>(watched))
      QTimer::singleShot(0, field, &QLineEdit::selectAll);
  }
  return QDialog::eventFilter(watched, e);
}
