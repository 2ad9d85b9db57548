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

namespace input_dialogs {

// The preview: a rectangle filled with the colour, with a black border one
// pixel wide.
class ColorBox : public QWidget {
 public:
  explicit ColorBox(QWidget* parent = nullptr) : QWidget(parent) {}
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

namespace {

using ui::in;
using ui::kCentredText;
using ui::kRightText;
using F = CmykValuesForm;

// In creation order, which is the focus order: the inks from top to bottom,
// each field before its slider, then "Cancel" and "OK".
const ui::Placed<F> kDesign[] = {
    {"Label1", in<&F::Label1>, "Cyan", 11, 20, 59, 20, kRightText},
    {"cyan", in<&F::cyan>, "0", 80, 20, 50, 22},
    {"cyan_slider", in<&F::cyan_slider>, "", 142, 22, 100, 23},
    {"Label2", in<&F::Label2>, "Magenta", 11, 52, 59, 20, kRightText},
    {"magenta", in<&F::magenta>, "0", 80, 52, 50, 22},
    {"magenta_slider", in<&F::magenta_slider>, "", 142, 54, 100, 23},
    {"Label3", in<&F::Label3>, "Yellow", 11, 84, 59, 20, kRightText},
    {"yellow", in<&F::yellow>, "0", 80, 84, 50, 22},
    {"yellow_slider", in<&F::yellow_slider>, "", 142, 86, 100, 23},
    {"Label4", in<&F::Label4>, "Black", 11, 116, 59, 20, kRightText},
    {"black", in<&F::black>, "0", 82, 116, 50, 22},
    {"black_slider", in<&F::black_slider>, "", 142, 118, 100, 23},
    {"PushButton1", in<&F::PushButton1>, "Cancel", 118, 186, 59, 20},
    {"PushButton2", in<&F::PushButton2>, "OK", 196, 186, 80, 20},
    {"color_box", in<&F::color_box>, "", 254, 20, 120, 120},
    {"Label5", in<&F::Label5>, "Displayed color is only indicative not accurate", 0, 150, 394, 20,
     kCentredText},
};

}  // namespace

std::span<const ui::Placed<CmykValuesForm>> cmyk_values_design() { return kDesign; }

}  // namespace input_dialogs

namespace {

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

  ui::build_on(this, static_cast<input_dialogs::CmykValuesForm&>(*this),
               input_dialogs::cmyk_values_design());
  follow_each_other(cyan, cyan_slider);
  follow_each_other(magenta, magenta_slider);
  follow_each_other(yellow, yellow_slider);
  follow_each_other(black, black_slider);

  PushButton1->setAutoDefault(false);
  PushButton2->setDefault(true);
  connect(PushButton1, &QPushButton::clicked, this, &cmyk_values::PushButton1_Action);
  connect(PushButton2, &QPushButton::clicked, this, &cmyk_values::PushButton2_Action);

  Event_Open();
}

void cmyk_values::follow_each_other(QLineEdit* field, QSlider* slider) {
  field->installEventFilter(this);

  slider->setOrientation(Qt::Horizontal);
  slider->setRange(0, 100);
  slider->setValue(0);
  slider->setSingleStep(1);
  slider->setPageStep(20);
  slider->setTracking(true);
  slider->setTickPosition(QSlider::NoTicks);

  // The field and its slider follow each other. The echo ends by itself: the
  // slider set to the value it already has reports no change.
  connect(field, &QLineEdit::textChanged, this, [this, field, slider] {
    slider->setValue(whole_percent(field));
    show_color();
  });
  connect(slider, &QSlider::valueChanged, this,
          [field](int value) { field->setText(QString::number(value)); });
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
  color_box->setColor(preview_);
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
