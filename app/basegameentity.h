#pragma once
// BaseGameEntity_cl: the common base of the game's engine entity classes. Its
// per-frame callbacks switch themselves off; derived classes add a physics
// set-up and the physics object they own.
#include "engine/scene/visbaseentity.h"

class PHObject;

class BaseGameEntity_cl : public VisBaseEntity_cl {
  V_DECLARE_CLASS(BaseGameEntity_cl)
 public:
  BaseGameEntity_cl() = default;
  ~BaseGameEntity_cl() override = default;

  void MessageFunction(int id, intptr_t paramA, intptr_t paramB) override;
  void PreThinkFunction() override;
  void ThinkFunction() override;

  // Builds the entity's physics object (called once it is placed).
  virtual void CreatePhysics() {}
  virtual PHObject* GetPhysicsObject() { return nullptr; }

  // The class's variable list for its plug-in descriptor: the engine's base list.
  static void BuildVarList(VARIABLE_LIST* list);
  static void DestroyVarList(VARIABLE_LIST* list);
};

// Reads an object of the class (or a derived one) from the archive; null when
// the stored object is of another class.
VArchive& operator>>(VArchive& archive, BaseGameEntity_cl*& entity);
