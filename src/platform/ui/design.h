// A fixed window design as one table: every control of a window with its
// name, caption or first text, place and size in the window's coordinates and
// how it looks when created, in creation order. The window builds its
// controls from the table (build_on, or a tab page's builder) and its layout
// test reads the same table, so a place or caption is written once.
//
// Each entry names the form member that keeps the control, as a generated
// form class does: the member's type is the control's class.
#pragma once

#include <QWidget>
#include <array>
#include <cstddef>
#include <span>

#include "platform/ui/control_set.h"

class QLabel;

namespace ui {

// How a control looks when created; combined with |.
enum Look : unsigned {
  kPlain = 0,
  kTicked = 1u << 0,     // a check box ticked, a radio button on
  kHidden = 1u << 1,     // never shown until code shows it
  kDisabled = 1u << 2,   // greyed out
  kReadOnly = 1u << 3,   // a field or text area the user cannot edit
  kLeftText = 1u << 4,   // a field of words rather than numbers: its text stands to the left
  kOverPanel = 1u << 5,  // on the window itself, over the tab panel, rather than on its page
  kNoFocus = 1u << 6,    // never takes the keyboard focus
  // A label's text stands to the right (a caption against the control it
  // names) or centred; otherwise a label's text stands to the left.
  kRightText = 1u << 7,
  kCentredText = 1u << 8,
  // Inside the group control of the nearest entry before it that is not in a
  // group itself (a plain QWidget such as a canvas that groups radio buttons):
  // a group's members follow their group in the table. The place stays in the
  // window's coordinates.
  kInGroup = 1u << 9,
};

// Where a control's text stands in its width: a field's to the right, a
// label's to the left, unless the look says otherwise.
inline Qt::Alignment text_side(unsigned look, Qt::Alignment otherwise) {
  if (look & kLeftText) return Qt::AlignLeft;
  if (look & kRightText) return Qt::AlignRight;
  if (look & kCentredText) return Qt::AlignHCenter;
  return otherwise;
}

template <class Form>
struct Placed {
  const char* name;              // the control's object name
  QWidget* (*make)(Form& form);  // creates the control and keeps it in its member
  // Caption, a field's or text area's first text, a list box's heading, or a
  // popup's rows one a line, the first selected (UTF-8).
  const char* text;
  int left, top, width, height;  // in the window's coordinates
  unsigned look = kPlain;
  // The point size of a small hint's face; 0 keeps the window's font.
  int text_pt = 0;

  QRect place() const { return QRect(left, top, width, height); }
};

// The tab panel that carries a design's page: its name, its page's caption
// and its place in the window.
struct Panel {
  const char* name;
  const char* caption;
  int left, top, width, height;

  QRect place() const { return QRect(left, top, width, height); }
};

namespace design_detail {
template <class Member>
struct MemberOf;
template <class F, class W>
struct MemberOf<W * F::*> {
  using Form = F;
  using Widget = W;
};
template <class F, class W, std::size_t N>
struct MemberOf<std::array<W*, N> F::*> {
  using Form = F;
  using Widget = W;
};
}  // namespace design_detail

// The maker of the control kept in form member `Member`: &in<&Form::name>.
template <auto Member>
QWidget* in(typename design_detail::MemberOf<decltype(Member)>::Form& form) {
  using W = typename design_detail::MemberOf<decltype(Member)>::Widget;
  auto* control = new W;
  form.*Member = control;
  return control;
}

// The maker of member `Index` of a control set kept in the array member
// `Member`: &in_set<&Form::names, 3>. The members of a set share one name.
template <auto Member, int Index>
QWidget* in_set(typename design_detail::MemberOf<decltype(Member)>::Form& form) {
  using W = typename design_detail::MemberOf<decltype(Member)>::Widget;
  auto* control = new ControlSetMember<W>(Index);
  (form.*Member).at(static_cast<std::size_t>(Index)) = control;
  return control;
}

// Gives a created control its text and look: a button's caption and tick, a
// label's or field's text and side, a popup's rows, a list box's heading, a
// text area's text, the hint face, focus, enabled and shown state. The text
// is UTF-8.
void apply_look(QWidget* control, const char* text, unsigned look, int text_pt);

// Builds a design straight on a window without a tab panel: every control a
// child of the window at its place, in the table's order.
template <class Form>
void build_on(QWidget* window, Form& form, std::span<const Placed<Form>> design) {
  for (const Placed<Form>& p : design) {
    QWidget* control = p.make(form);
    control->setParent(window);
    control->setObjectName(p.name);
    control->setGeometry(p.place());
    apply_look(control, p.text, p.look, p.text_pt);
  }
}

}  // namespace ui
