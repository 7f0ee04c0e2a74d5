#pragma once
// The world the free-play benchmarks run in: the registrations and devices over a temporary
// folder, an empty scene, a game on the simulated clock; actors placed and filed in the grid.
#include <memory>

#include "Game/game.h"
#include "app/registrations/baseregistrations.h"
#include "app/registrations/registerall.h"
#include "baselib/threads/timermanager.h"
#include "tests/Game/headlessgame.h"
#include "tests/app/appdevices.h"
#include "tests/support/files.h"
#include "world/egenericobject.h"
#include "world/escene.h"
#include "world/scenegrid.h"

class FreeplayBenchWorld : public HeadlessGame {
 public:
  ~FreeplayBenchWorld() {
    if (gGame != nullptr) gGame->SetMission(nullptr);
  }

  // The object at the point with a small box, filed in the scene grid.
  static void Place(EGenericObject* object, const VisVector_cl& at) {
    object->SetPosition(at);
    gScene->GetSceneGrid().RemoveActor(object, true);
    object->mCentre = at;
    object->mBox = VisBoundingBox_cl(VisVector_cl(at.x - 10.0f, at.y - 10.0f, at.z - 10.0f),
                                     VisVector_cl(at.x + 10.0f, at.y + 10.0f, at.z + 10.0f));
    object->mBoxEmpty = false;
    gScene->GetSceneGrid().AddActor(object);
  }
};
