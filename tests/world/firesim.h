#pragma once
// The fire and energy commands of the world drivers: fires, water jets and
// force fields of a loaded map, run in the game's fixed steps. Each answer is
// one or more lines returned as text.
//
//   ignite id              the fire starts burning (when the mission lets it)
//   settemp id t           its temperature set to t
//   water fire id amount   water on it: amount of heat taken at its next run
//   extinguish id          put out at once, whatever the mission says
//   fires                  every fire: state, temperature, energy, runs
//   jet x y z tx ty tz a   a water jet from the point to the target at the
//                          launch angle a (degrees), grown to its full reach
//   forces                 the force fields and volumes with what they reach
//   object id              an object's position, burn state and fire children
//   spots                  the scene's blood and dirt spots and prints
//
// A step runs the fire round robin's share (counting each fire's runs), then
// the force step; the caller's object updates follow.
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/registrations/gameregistrations.h"
#include "physics/phphysicsobject.h"
#include "world/ebloodspot.h"
#include "world/edirtspot.h"
#include "world/efireobject.h"
#include "world/egenericobject.h"
#include "world/egroundprint.h"
#include "world/escene.h"
#include "world/ewaterjet.h"
#include "world/forcefield.h"
#include "world/forcevolume.h"
#include "world/material.h"
#include "world/scenelink.h"

namespace firesim {

// The fake mission's burning hooks: it lets every fire start and refuses
// every stop when asked to.
inline bool& RefuseStop() {
  static bool refuse = false;
  return refuse;
}

inline void InstallBurningHooks(SceneLink& link, bool refuseStop) {
  RefuseStop() = refuseStop;
  link.missionStartBurning = [](EGenericObject*) { return true; };
  link.missionStopBurning = [](EGenericObject*) { return !RefuseStop(); };
}

inline std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
inline std::string Format(const char* format, ...) {
  char text[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  return text;
}

inline double D(float value) { return static_cast<double>(value); }

class FireCommands {
 public:
  // The round robin's share of this step (runs counted) and the force step.
  void BeforeObjects() {
    if (gScene == nullptr) return;
    const int shares = std::max(1, cvar::z4_firesteps().GetInt());
    mPhase = mPhase + 1 >= shares ? 0 : mPhase + 1;
    // The scene's own walk over the list, each run counted; a fire that
    // joins the list during the walk runs in it when its place comes.
    for (int i = mPhase; i < gScene->mBurningFires.GetCount(); i += shares) {
      EFireObject* fire = gScene->mBurningFires[i];
      if (fire == nullptr) break;
      ++mRuns[fire->mID];
      fire->Think();
    }
    gScene->UpdateForces();
  }

  // A fire command's answer; false when the command is not one of these.
  bool Run(const std::vector<std::string>& w, std::string& out) {
    if (w.empty()) return false;
    const std::string& c = w[0];
    if (c == "ignite" && w.size() == 2) {
      if (EFireObject* fire = Fire(w[1], out)) {
        fire->Burn();
        out += Format("ignite %d: %s\n", fire->mID, fire->mBurning ? "burning" : "refused");
      }
    } else if (c == "settemp" && w.size() == 3) {
      if (EFireObject* fire = Fire(w[1], out)) {
        fire->mTemperature = float(std::atof(w[2].c_str()));
        out += Format("settemp %d: %.1f\n", fire->mID, D(fire->mTemperature));
      }
    } else if (c == "water" && w.size() == 4 && w[1] == "fire") {
      if (EFireObject* fire = Fire(w[2], out)) {
        fire->AddEnergy(-float(std::atof(w[3].c_str())), 1.0f, nullptr);
        out += Format("water %d: heat input %.1f\n", fire->mID, D(fire->mHeatInput));
      }
    } else if (c == "extinguish" && w.size() == 2) {
      if (EFireObject* fire = Fire(w[1], out)) {
        fire->Extinguish();
        out += Format("extinguish %d: %s\n", fire->mID, fire->mBurning ? "burning" : "out");
      }
    } else if (c == "fires" && w.size() == 1) {
      out += Fires();
    } else if (c == "jet" && w.size() == 8) {
      out += Jet(w);
    } else if (c == "forces" && w.size() == 1) {
      out += Forces();
    } else if (c == "object" && w.size() == 2) {
      out += Object(std::atoi(w[1].c_str()));
    } else if (c == "spots" && w.size() == 1) {
      out += Format("spots: %d blood, %d dirt, %d prints\n", gScene->mBloodSpots.GetCount(),
                    gScene->mDirtSpots.GetCount(), gScene->mPrints.GetCount());
    } else {
      return false;
    }
    return true;
  }

  // Every fire of the scene, ordered by id.
  static std::string Fires() {
    std::vector<EFireObject*> fires;
    for (auto* n = gScene->mFireObjects.First(); n != nullptr; n = gScene->mFireObjects.Next(n))
      if (n->value != nullptr) fires.push_back(n->value);
    std::sort(fires.begin(), fires.end(), [](const EFireObject* a, const EFireObject* b) { return a->mID < b->mID; });
    std::string out;
    for (const EFireObject* fire : fires) {
      const char* state = fire->IsBurnedOut() ? "burned out" : fire->mBurning ? "burning" : "idle";
      out += Format("fire %d (%s, owner %d): %s, temperature %.3f, energy %.4f, smut %.3f\n", fire->mID,
                    fire->GetMaterialName().Text(), fire->mOwner != nullptr ? fire->mOwner->mID : -1, state,
                    D(fire->mTemperature), D(fire->mEnergy), D(fire->mSmutTarget));
    }
    return out;
  }

  int Runs(int id) const {
    auto it = mRuns.find(id);
    return it != mRuns.end() ? it->second : 0;
  }
  int Phase() const { return mPhase; }
  // A save keeps what the game keeps beside the scene: the round robin's
  // place and the runs counted.
  void Remember() {
    mSavedPhase = mPhase;
    mSavedRuns = mRuns;
  }
  void Recall() {
    mPhase = mSavedPhase;
    mRuns = mSavedRuns;
    mJet.reset();
  }
  void Reset() {
    mPhase = -1;
    mRuns.clear();
    mJet.reset();
  }

 private:
  static EFireObject* Fire(const std::string& id, std::string& out) {
    EFireObject* fire = gScene->GetFireObject(std::atoi(id.c_str()));
    if (fire == nullptr) out += Format("no fire %s\n", id.c_str());
    return fire;
  }

  std::string Jet(const std::vector<std::string>& w) {
    auto number = [&w](size_t i) { return float(std::atof(w[i].c_str())); };
    mJet = std::make_unique<EWaterJet>(nullptr);
    mJet->SetStart(VisVector_cl(number(1), number(2), number(3)));
    mJet->SetTarget(VisVector_cl(number(4), number(5), number(6)));
    mJet->mLaunchAngle = number(7);
    mJet->SetActive(true);
    // Grown to its whole reach: switched on long ago.
    mJet->mActivationTime = GetSceneLink().GameTime() - 1000.0f;
    mJet->Update();
    float top = mJet->mStart.z;
    for (int i = 0; i < mJet->mPointCount; ++i) top = std::max(top, mJet->mPoints[size_t(i)].z);
    const VisVector_cl end = mJet->mPointCount > 0 ? mJet->mPoints[size_t(mJet->mPointCount - 1)] : mJet->mStart;
    return Format("jet: %d points, hit %d, end (%.0f, %.0f, %.0f), top %.0f\n", mJet->mPointCount,
                  mJet->mHitObject != nullptr ? mJet->mHitObject->mID : -1, D(end.x), D(end.y), D(end.z), D(top));
  }

  static std::string Forces() {
    std::string out;
    for (auto* n = gScene->mForceFields.First(); n != nullptr; n = gScene->mForceFields.Next(n)) {
      const ForceField* field = n->value;
      if (field == nullptr) continue;
      out += Format("field %d: ticks %u of %u, volume \"%s\", reaches %d\n", field->mID, field->mTicks,
                    field->mDuration, field->mForceVolume.ToNarrow().Text(), field->GetAffected().GetCount());
    }
    for (auto* n = gScene->mForceVolumes.First(); n != nullptr; n = gScene->mForceVolumes.Next(n)) {
      const ForceVolume* volume = n->value;
      if (volume == nullptr) continue;
      out += Format("volume %d: reaches %d\n", volume->mID, volume->GetAffected().GetCount());
    }
    if (out.empty()) out = "no force fields or volumes\n";
    return out;
  }

  static std::string Object(int id) {
    EGenericObject* object = gScene->GetObject(id);
    if (object == nullptr) return Format("no object %d\n", id);
    const VisVector_cl at = object->GetPosition();
    std::string out = Format("object %d: at (%.1f, %.1f, %.1f), burn state %d, %d fire children", id, D(at.x), D(at.y),
                             D(at.z), int(object->mBurnStatus), object->mFireChildren.GetCount());
    for (int i = 0; i < object->mFireChildren.GetCount(); ++i)
      if (object->mFireChildren[i] != nullptr) out += Format(" %d", object->mFireChildren[i]->mID);
    if (const PHPhysicsObject* body = object->GetRigidBody()) {
      const VisVector_cl& push = body->GetLastAppliedForce();
      out += Format(", last push (%.1f, %.1f, %.1f)", D(push.x), D(push.y), D(push.z));
    }
    return out + "\n";
  }

  int mPhase = -1;
  std::map<int, int> mRuns;
  int mSavedPhase = -1;
  std::map<int, int> mSavedRuns;
  std::unique_ptr<EWaterJet> mJet;
};

}  // namespace firesim
