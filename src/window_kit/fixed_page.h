// A fixed window design on a tab panel's page: every control at the place
// and size the design gives in the window's coordinates, also for controls on
// the page. The page's own place depends on the style's tab bar, so every
// page control is placed relative to it, and placed again whenever the page
// moves.
#pragma once

#include <QHash>
#include <QObject>
#include <QRect>
#include <QString>
#include <Qt>
#include <span>

#include "platform/ui/design.h"

class QTabWidget;

namespace window_kit {

class FixedPage : public QObject {
 public:
  // A tab panel named panel_name on window at `place`, with one page captioned
  // `caption`, shown.
  FixedPage(QWidget* window, const char* panel_name, const QRect& place, const QString& caption);
  FixedPage(QWidget* window, const ui::Panel& panel)
      : FixedPage(window, panel.name, panel.place(), QString::fromUtf8(panel.caption)) {}

  QTabWidget* panel() const { return panel_; }
  QWidget* page() const { return page_; }

  // Creates every control of a design in its order, keeps each in its member
  // of form and gives it its name, text, place and look.
  template <class Form>
  void build(Form& form, std::span<const ui::Placed<Form>> design) {
    for (const ui::Placed<Form>& p : design)
      add(p.make(form), p.name, p.text, p.place(), p.look, p.text_pt);
    group_ = nullptr;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Puts control on the page under that name at its place in the window's
  // coordinates.
  void place(QWidget* control, const char* name, const QRect& place);
  void remember(QWidget* control, const QRect& place);
  void add(QWidget* control, const char* name, const char* text, const QRect& place, unsigned look,
           int text_pt);
  // Where the page starts in the window's coordinates.
  QPoint origin() const;

  QWidget* window_;
  QTabWidget* panel_;
  QWidget* page_;
  QHash<QWidget*, QRect> places_;  // window coordinates
  // While a design is built: the latest control not in a group, which holds
  // the kInGroup controls that follow it, and its place in the window.
  QWidget* group_ = nullptr;
  QPoint group_at_;
};

}  // namespace window_kit
