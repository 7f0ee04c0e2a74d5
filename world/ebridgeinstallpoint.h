#pragma once
// A bridge install point of the map, where a bridge can be laid.
#include "world/eactor.h"

class EBridgeInstallPoint : public EActor {
 public:
  EBridgeInstallPoint() : EActor(ACTOR_BRIDGEINSTALLPOINT) {}
};
