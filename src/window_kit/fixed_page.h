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

#include "window_kit/control_set.h"
#include "window_kit/design.h"

class QCheckBox;
class QLabel;
class QTabWidget;

namespace window_kit {

class FixedPage : public QObject {
 public:
  // A tab panel named panel_name on window at `place`, with one page captioned
  // `caption`, shown.
  FixedPage(QWidget* window, const char* panel_name, const QRect& place, const QString& caption);
  FixedPage(QWidget* window, const Panel& panel)
      : FixedPage(window, panel.name, panel.place(), QString::fromUtf8(panel.caption)) {}

  QTabWidget* panel() const { return panel_; }
  QWidget* page() const { return page_; }

  // Puts control on the page under that name at its place in the window's
  // coordinates.
  template <class Control>
  Control* place(Control* control, const char* name, int left, int top, int width, int height) {
    control->setParent(page_);
    control->setObjectName(name);
    remember(control, QRect(left, top, width, height));
    return control;
  }
  // A label; a point size above 0 sets the small sans-serif hints of the
  // design.
  QLabel* label(const char* name, const QString& text, int left, int top, int width, int height,
                int point_size = 0);
  // A text field with that text, standing to the right (numbers and lengths).
  template <class Field>
  Field* field(Field* field, const char* name, const QString& text, int left, int top, int width,
               int height) {
    place(field, name, left, top, width, height);
    field->setText(text);
    field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return field;
  }
  QCheckBox* check(const char* name, const QString& caption, bool ticked, int left, int top,
                   int width, int height);
  // Creates every control of a design in its order, keeps each in its member
  // of form and gives it its name, text, place and look.
  template <class Form>
  void build(Form& form, std::span<const Placed<Form>> design) {
    for (const Placed<Form>& p : design)
      add(p.make(form), p.name, p.text, p.place(), p.look, p.text_px);
    group_ = nullptr;
  }

  // Member `index` of the unit-label control set "unit_label": "mm", 31 by 20.
  ControlSetMember<QLabel>* unit_label(int index, int left, int top, bool shown = true);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void remember(QWidget* control, const QRect& place);
  void add(QWidget* control, const char* name, const char* text, const QRect& place,
           unsigned look, int text_px);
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
