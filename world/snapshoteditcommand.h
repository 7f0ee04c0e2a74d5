#pragma once
// SnapshotEditCommand: the undo record of an edit of a force field's or a
// force volume's properties. It holds a copy of the element as it was
// before the edit (an element of no scene, filled by the element's Copy);
// undo and redo swap the copy with the live element, which is rebuilt, so
// each call toggles between the two states.
#include <cstdio>
#include <memory>

#include "world/undocommand.h"

template <class Element>
class SnapshotEditCommand : public UndoCommand {
 public:
  // "<prefix>: <property>" ("<prefix>" without one); size: what the history
  // counts.
  SnapshotEditCommand(Element* element, const char* prefix, const char* property, int size)
      : UndoCommand(Name(prefix, property), element), mElement(element), mCopy(Snapshot(*element)), mSize(size) {}

  bool Undo() override {
    std::unique_ptr<Element> current = Snapshot(*mElement);
    mElement->Copy(*mCopy, true);
    mCopy = std::move(current);
    return true;
  }
  bool Redo() override { return Undo(); }
  int GetSize() const override { return mSize; }

  const Element& GetCopy() const { return *mCopy; }

 private:
  static BLString Name(const char* prefix, const char* property) {
    char name[128];
    const bool named = property != nullptr && property[0] != '\0';
    std::snprintf(name, sizeof name, "%s%s%s", prefix, named ? ": " : "", named ? property : "");
    return BLString(name);
  }
  static std::unique_ptr<Element> Snapshot(const Element& element) {
    auto copy = std::make_unique<Element>();
    copy->mIsTwin = true;
    copy->Copy(element, false);
    return copy;
  }

  Element* mElement;  // the target, not owned
  std::unique_ptr<Element> mCopy;
  int mSize;
};
