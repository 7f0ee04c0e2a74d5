#pragma once
// TargetEntity_cl: a game entity that switches the entities whose object key
// is its Target on and off, passing a position along. Chains of target
// entities switch each other.
#include "app/gameentity.h"

class TargetEntity_cl : public GameEntity_cl {
  V_DECLARE_CLASS(TargetEntity_cl)
 public:
  // Messages between target entities.
  enum { kMessageOn = 0, kMessageOff = 1 };

  TargetEntity_cl() = default;
  ~TargetEntity_cl() override = default;

  void Serialize(VArchive& archive) override;
  VARIABLE_LIST* GetVariableList() override;
  // Message 0 switches on, 1 off; both carry the target position.
  void MessageFunction(int id, intptr_t paramA, intptr_t paramB) override;
  void ThinkFunction() override {}

  virtual void On();
  virtual void Off();
  // Sends every other entity whose object key is Target (ignoring case) the
  // message of the current state with the target position.
  virtual void Fire();

  bool IsOn() const { return mOn; }
  const VisVector_cl& GetTargetPosition() const { return mTargetPosition; }
  void SetTargetPosition(const VisVector_cl& p) { mTargetPosition = p; }
  const char* GetTarget() const { return Target != nullptr ? Target : ""; }

  // The position in two message parameters: each coordinate halved, held to
  // -32767..32767 and cut to 16 bits; x and y in A, z in B. Unpacking doubles
  // them, so a position survives to within 2 units.
  static void PackPosition(const VisVector_cl& p, intptr_t& a, intptr_t& b);
  static VisVector_cl UnpackPosition(intptr_t a, intptr_t b);

  static void BuildVarList(VARIABLE_LIST* list);
  static void DestroyVarList(VARIABLE_LIST* list) { BaseGameEntity_cl::DestroyVarList(list); }

  char* Target = nullptr;  // owned by the variable system

 protected:
  void SerializeTargetEntity(VArchive& archive);

  bool mOn = false;
  VisVector_cl mTargetPosition;
};

VArchive& operator>>(VArchive& archive, TargetEntity_cl*& entity);
