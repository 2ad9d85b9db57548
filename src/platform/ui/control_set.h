// A member of a control set: controls of one kind that share one name and one
// handler and are told apart by an index fixed when the member is created.
// The handler receives the member and reads its index.
#pragma once

#include <QWidget>

template <class Control>
class ControlSetMember : public Control {
 public:
  ControlSetMember(int index, QWidget* parent = nullptr) : Control(parent), index_(index) {}
  int index() const { return index_; }

 private:
  int index_;
};
