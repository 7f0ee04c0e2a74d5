#pragma once
// The host's changes of a selection that its clients repeat: an object leaves the selection,
// or joins it in place of a previous one.
#include "net/mpevent.h"

class MPRemoveFromSelectionEvent : public MPEvent {
 public:
  static constexpr int kType = 94;
  explicit MPRemoveFromSelectionEvent(int object = -1) : MPEvent(kType), mObject(object) {}
  const char* GetName() const override { return "MPRemoveFromSelectionEvent"; }
  // A client deselects the object when it exists.
  void Execute(int sender) override;
  bool Write(Archive& stream) override;
  bool Read(Archive& stream) override;

  int mObject;
};

class MPAddToSelectionHintEvent : public MPEvent {
 public:
  static constexpr int kType = 95;
  MPAddToSelectionHintEvent(int object = -1, int previous = -1)
      : MPEvent(kType), mObject(object), mPrevious(previous) {}
  const char* GetName() const override { return "MPAddToSelectionHintEvent"; }
  // A client selects the object in place of the previous one (the selection holds exactly
  // it), or without one when its selection is empty.
  void Execute(int sender) override;
  bool Write(Archive& stream) override;
  bool Read(Archive& stream) override;

  int mObject;
  int mPrevious;
};
