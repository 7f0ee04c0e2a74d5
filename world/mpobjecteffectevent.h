#pragma once
// The object effect events that a host sends its clients: particle effects
// started, stopped, paused and resumed, sounds attached and detached, a child
// model switched, the prototype changed. Each names the object by id; a
// client looks it up and runs the object's operation of the same name there,
// where, not being a host, it sends nothing further.
#include "baselib/strings/blwstring.h"
#include "net/mpevent.h"

class EGenericObject;

class MPObjectEffectEvent : public MPEvent {
 public:
  MPObjectEffectEvent(int type, int objectId) : MPEvent(type), mObjectId(objectId) {}

  // Only on a client, from the host; an unknown object does nothing.
  void Execute(int sender) override;
  bool Write(Archive& stream) override;
  bool Read(Archive& stream) override;

  int mObjectId = -1;

 protected:
  // The operation on the object.
  virtual void Apply(EGenericObject& object) = 0;
};

class MPStartParticleEffectEvent : public MPObjectEffectEvent {
 public:
  static constexpr int kType = 36;
  explicit MPStartParticleEffectEvent(int objectId = -1) : MPObjectEffectEvent(kType, objectId) {}
  const char* GetName() const override { return "MPStartParticleEffectEvent"; }

 protected:
  void Apply(EGenericObject& object) override;
};

class MPStopParticleEffectEvent : public MPObjectEffectEvent {
 public:
  static constexpr int kType = 37;
  explicit MPStopParticleEffectEvent(int objectId = -1) : MPObjectEffectEvent(kType, objectId) {}
  const char* GetName() const override { return "MPStopParticleEffectEvent"; }

 protected:
  void Apply(EGenericObject& object) override;
};

class MPPauseParticleEffectEvent : public MPObjectEffectEvent {
 public:
  static constexpr int kType = 96;
  explicit MPPauseParticleEffectEvent(int objectId = -1) : MPObjectEffectEvent(kType, objectId) {}
  const char* GetName() const override { return "MPPauseParticleEffectEvent"; }

 protected:
  void Apply(EGenericObject& object) override;
};

class MPResumeParticleEffectEvent : public MPObjectEffectEvent {
 public:
  static constexpr int kType = 97;
  explicit MPResumeParticleEffectEvent(int objectId = -1) : MPObjectEffectEvent(kType, objectId) {}
  const char* GetName() const override { return "MPResumeParticleEffectEvent"; }

 protected:
  void Apply(EGenericObject& object) override;
};

// The sound events carry the handle after the object id.
class MPAttachSoundEvent : public MPObjectEffectEvent {
 public:
  static constexpr int kType = 82;
  MPAttachSoundEvent(int objectId = -1, int handle = 0) : MPObjectEffectEvent(kType, objectId), mHandle(handle) {}
  const char* GetName() const override { return "MPAttachSoundEvent"; }
  bool Write(Archive& stream) override;
  bool Read(Archive& stream) override;

  int mHandle;

 protected:
  void Apply(EGenericObject& object) override;
};

class MPUnattachSoundEvent : public MPObjectEffectEvent {
 public:
  static constexpr int kType = 83;
  MPUnattachSoundEvent(int objectId = -1, int handle = 0) : MPObjectEffectEvent(kType, objectId), mHandle(handle) {}
  const char* GetName() const override { return "MPUnattachSoundEvent"; }
  bool Write(Archive& stream) override;
  bool Read(Archive& stream) override;

  int mHandle;

 protected:
  void Apply(EGenericObject& object) override;
};

// Object id, child id, enabled byte.
class MPChildEnabledEvent : public MPObjectEffectEvent {
 public:
  static constexpr int kType = 100;
  MPChildEnabledEvent(int objectId = -1, int childId = 0, bool enabled = false)
      : MPObjectEffectEvent(kType, objectId), mChildId(childId), mEnabled(enabled) {}
  const char* GetName() const override { return "MPChildEnabledEvent"; }
  bool Write(Archive& stream) override;
  bool Read(Archive& stream) override;

  int mChildId;
  bool mEnabled;

 protected:
  void Apply(EGenericObject& object) override;
};

// Object id and the prototype's file name.
class MPChangePrototypeEvent : public MPObjectEffectEvent {
 public:
  static constexpr int kType = 75;
  MPChangePrototypeEvent(int objectId = -1, const BLWString& fileName = BLWString(u""))
      : MPObjectEffectEvent(kType, objectId), mFileName(fileName) {}
  const char* GetName() const override { return "MPChangePrototypeEvent"; }
  bool Write(Archive& stream) override;
  bool Read(Archive& stream) override;

  BLWString mFileName;

 protected:
  void Apply(EGenericObject& object) override;
};
