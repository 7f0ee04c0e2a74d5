#pragma once
// Events of the scene's state between host and clients: a client's selection
// (the host changes only the sender's slot), a fire hose laid or taken away,
// the weather state, a blood spot on the ground.
#include <vector>

#include "baselib/strings/blwstring.h"
#include "engine/math/visvector.h"
#include "net/mpclientevent.h"
#include "net/mpevent.h"

class MPSelectionChangedEvent : public MPClientEvent {
 public:
  static constexpr int kType = 9;
  static constexpr int kMaxIds = 16384;
  MPSelectionChangedEvent() : MPClientEvent(kType) {}
  // Filled from a selection list.
  MPSelectionChangedEvent(const int* ids, int count);
  const char* GetName() const override { return "MPSelectionChangedEvent"; }
  // On the host only: the sender's slot takes the selection.
  void Execute(int sender) override;
  bool Write(Archive& stream) override;
  // A count beyond kMaxIds or the bytes left is refused (logged).
  bool Read(Archive& stream) override;

  std::vector<int> mIds;
};

class MPAddFirehoseEvent : public MPEvent {
 public:
  static constexpr int kType = 58;
  MPAddFirehoseEvent() : MPEvent(kType) {}
  const char* GetName() const override { return "MPAddFirehoseEvent"; }
  void Execute(int sender) override;
  bool Write(Archive& stream) override;
  bool Read(Archive& stream) override;

  int mPersonId = -1;
  int mSourceId = -1;
  int mHoseId = -1;
};

class MPRemoveFirehoseEvent : public MPEvent {
 public:
  static constexpr int kType = 59;
  MPRemoveFirehoseEvent() : MPEvent(kType) {}
  const char* GetName() const override { return "MPRemoveFirehoseEvent"; }
  void Execute(int sender) override;
  bool Write(Archive& stream) override;
  bool Read(Archive& stream) override;

  int mHoseId = -1;
};

class MPChangeWeatherEvent : public MPEvent {
 public:
  static constexpr int kType = 78;
  explicit MPChangeWeatherEvent(const BLWString& state = BLWString(u"")) : MPEvent(kType), mState(state) {}
  const char* GetName() const override { return "MPChangeWeatherEvent"; }
  // On a client from its host: the weather takes the state of the name.
  void Execute(int sender) override;
  bool Write(Archive& stream) override;
  bool Read(Archive& stream) override;

  BLWString mState;
};

class MPAddBloodspotEvent : public MPEvent {
 public:
  static constexpr int kType = 81;
  MPAddBloodspotEvent() : MPEvent(kType) {}
  MPAddBloodspotEvent(int ownerId, const VisVector_cl& position, float size, float stayTime, bool appearAtOnce)
      : MPEvent(kType),
        mOwnerId(ownerId),
        mPosition(position),
        mSize(size),
        mStayTime(stayTime),
        mAppearAtOnce(appearAtOnce) {}
  const char* GetName() const override { return "MPAddBloodspotEvent"; }
  // On a client from its host: the spot is placed with the host's values and
  // added to the scene.
  void Execute(int sender) override;
  bool Write(Archive& stream) override;
  // A size or stay time that is negative or no number, or a position that is
  // no number, is refused (logged).
  bool Read(Archive& stream) override;

  int mOwnerId = -1;
  VisVector_cl mPosition;
  float mSize = 0.0f;
  float mStayTime = 0.0f;
  bool mAppearAtOnce = false;
};
