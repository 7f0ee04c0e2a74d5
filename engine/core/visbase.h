#pragma once
// Base of engine scene objects: run-time type and message handling.

#include <cstdint>

#include "engine/core/vtypedobject.h"

class VisBase_cl : public VTypedObject {
  V_DECLARE_CLASS(VisBase_cl)
 public:
  // Called with messages sent by SendMsg.
  virtual void MessageFunction(int id, intptr_t paramA, intptr_t paramB);
  // Delivers a message to 'target' at once (nothing for null).
  static void SendMsg(VisBase_cl* target, int id, intptr_t paramA, intptr_t paramB);
};
