#include "window_kit/fixed_page.h"

#include <QEvent>
#include <QStyle>
#include <QStyleOptionTabWidgetFrame>
#include <QTabWidget>

namespace window_kit {
namespace {

// The tab panel, which can tell where its page will lie before it is first
// shown (Qt lays a tab widget's page out only then).
class TabPanel : public QTabWidget {
 public:
  using QTabWidget::QTabWidget;
  // The page's top-left corner in the panel, as the panel lays it out.
  QPoint pageOrigin() const {
    QStyleOptionTabWidgetFrame option;
    initStyleOption(&option);
    return style()->subElementRect(QStyle::SE_TabWidgetTabContents, &option, this).topLeft();
  }
};

}  // namespace

FixedPage::FixedPage(QWidget* window, const char* panel_name, const QRect& place,
                     const QString& caption)
    : QObject(window), window_(window), panel_(new TabPanel(window)), page_(new QWidget) {
  panel_->setObjectName(panel_name);
  panel_->setGeometry(place);
  panel_->addTab(page_, caption);
  panel_->setCurrentIndex(0);
  // The page moves when the panel lays it out: its controls follow.
  page_->parentWidget()->installEventFilter(this);
}

QPoint FixedPage::origin() const {
  if (panel_->isVisible()) return page_->mapTo(window_, QPoint(0, 0));
  return panel_->pos() + static_cast<const TabPanel*>(panel_)->pageOrigin();
}

void FixedPage::place(QWidget* control, const char* name, const QRect& place) {
  control->setParent(page_);
  control->setObjectName(name);
  remember(control, place);
}

void FixedPage::remember(QWidget* control, const QRect& place) {
  places_.insert(control, place);
  control->setGeometry(place.translated(-origin()));
}

bool FixedPage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == page_->parentWidget() &&
      (event->type() == QEvent::Move || event->type() == QEvent::Resize)) {
    const QPoint at = origin();
    for (auto it = places_.cbegin(); it != places_.cend(); ++it)
      it.key()->setGeometry(it.value().translated(-at));
  }
  return QObject::eventFilter(watched, event);
}

void FixedPage::add(QWidget* control, const char* name, const char* text, const QRect& place,
                    unsigned look, int text_pt) {
  if (look & ui::kInGroup) {
    // The group moves with the page; its members keep their place in it.
    Q_ASSERT(group_);
    control->setParent(group_);
    control->setObjectName(name);
    control->setGeometry(place.translated(-group_at_));
  } else {
    if (look & ui::kOverPanel) {
      control->setParent(window_);
      control->setObjectName(name);
      control->setGeometry(place);
      control->raise();
    } else {
      this->place(control, name, place);
    }
    group_ = control;
    group_at_ = place.topLeft();
  }
  ui::apply_look(control, text, look, text_pt);
}

}  // namespace window_kit
