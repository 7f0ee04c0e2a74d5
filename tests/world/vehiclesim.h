#pragma once
// The vehicle commands of the world drivers: the vehicles of a loaded map,
// run in the game's fixed steps, one drawn frame a step. Each answer is one
// or more lines returned as text.
//
//   drv_list [id...]         every vehicle (or those named): type,
//                            controller, pose, speed, energy, flags, seats,
//                            the controller's state (a train's sound too),
//                            the wheels' roll and the distance driven
//   drv_spawn kind x y [h]   a vehicle of a bundled prototype (car, taxi, bus,
//                            delivery, rtw, police, asf, locomotive, waggon)
//                            placed there, turned to the heading h
//   drv_couple loco waggon   the waggon coupled to the locomotive
//   drv_move id x y          the vehicle drives there
//   drv_energy id e          damage down to the energy e
//   drv_damage id kind a     energy of the kind and amount received
//   drv_door id open|close type   a door of the action type opened or closed
//   drv_host 1|0             a host session with connected clients (game
//                            mode 3) from now on, its events to the clients
//                            counted by name; 0 ends it and tells the counts
//   drv_call id op [args] [n]     a controller operation, once a step for n
//                            steps (1): crew k (k firefighters seated),
//                            out (the occupants ordered out), brake (the
//                            train brakes), siren, update (the controller's
//                            update), and the superstructure controllers'
//                            steps of tests/world/worldsimsuperstructures.h,
//                            which end early once they succeed and keep a
//                            wait in the vehicle's queue meanwhile
//
// The bundled vehicles with superstructures spawn by their short names too
// (bkf, dlk, tlf, lpf, lf, gtf, rw, dekonp, waw, transevac), and the
// helicopters and the getaway car by theirs (heli, rescueheli, getaway).
//
// With the vehicles' frame (AfterStep) each vehicle's entity follows its
// step and the distance it moved is summed (backwards negative), so that the
// wheels' roll can be compared with it.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "actions/eaction.h"
#include "audio/ahelper.h"
#include "audio/asample.h"
#include "audio/asampleslot.h"
#include "net/mpevent.h"
#include "tests/world/firesim.h"
#include "tests/world/worldsimsuperstructures.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "units/vehiclerolebus.h"
#include "units/vehicleroledrivercar.h"
#include "units/vehicleroletaxi.h"
#include "units/vehicletype.h"
#include "world/eprototypemanager.h"
#include "world/efireobject.h"
#include "world/epath.h"
#include "world/escene.h"
#include "world/scenelink.h"

namespace vehiclesim {

using firesim::D;
using firesim::Format;

inline const char16_t* VehiclePrototypeFile(const std::string& kind) {
  if (kind == "car") return u"mod:Prototypes/Vehicles/Civil/car.z4p";
  if (kind == "taxi") return u"mod:Prototypes/Vehicles/Civil/taxi.z4p";
  if (kind == "bus") return u"mod:Prototypes/Vehicles/Civil/bus.z4p";
  if (kind == "delivery") return u"mod:Prototypes/Vehicles/Civil/deliverycar.z4p";
  if (kind == "rtw") return u"mod:Prototypes/Vehicles/Ambulance/rtw.z4p";
  if (kind == "police") return u"mod:Prototypes/Vehicles/Police/police.z4p";
  if (kind == "asf") return u"mod:Prototypes/Vehicles/Fire Department/asf.z4p";
  if (kind == "locomotive") return u"mod:Prototypes/Vehicles/Train/locomotive.z4p";
  if (kind == "waggon") return u"mod:Prototypes/Vehicles/Train/waggon.z4p";
  return worldsim::SuperstructureVehicleFile(kind);
}

// Degrees about the vertical of a rotation's forward axis.
inline float Heading(const VisMatrix3x3_cl& m) {
  float h = std::atan2(m(1, 0), m(0, 0)) * 57.29578f;
  return h < 0.0f ? h + 360.0f : h;
}

// The roll of a wheel side in degrees, 0 to 360.
inline float Roll(const VisMatrix3x3_cl& m) {
  float r = std::atan2(m(0, 2), m(0, 0)) * 57.29578f;
  return r < 0.0f ? r + 360.0f : r;
}

class VehicleCommands {
 public:
  // The vehicles' frame after the step: each entity follows its vehicle, the
  // distance it moved is summed; then the controller operations asked for.
  void AfterStep() {
    if (gScene == nullptr) return;
    const float step = GetSceneLink().StepLength();
    for (auto* n = gScene->mVehicles.First(); n != nullptr; n = gScene->mVehicles.Next(n)) {
      auto* vehicle = static_cast<EVehicle*>(n->value);
      if (vehicle == nullptr || vehicle->mEntity == nullptr) continue;
      const VisVector_cl before = vehicle->mEntity->GetPosition();
      vehicle->InterpolateEntityTransform(step);
      const VisVector_cl moved = vehicle->mEntity->GetPosition() - before;
      // Backwards (a vehicle reversing on its route) counts against the roll.
      const VisVector_cl forward = vehicle->mRotation.GetColumn(0);
      const bool backwards = moved.x * forward.x + moved.y * forward.y + moved.z * forward.z < 0.0f;
      mDriven[vehicle->mID] += backwards ? -moved.GetLength() : moved.GetLength();
      const float height = vehicle->mEntity->GetPosition().z - vehicle->mPosition.z;
      if (height > mTop[vehicle->mID]) mTop[vehicle->mID] = height;
    }
    for (auto it = mCalls.begin(); it != mCalls.end();) {
      std::string ignored;
      bool finished = false;
      Call(it->id, it->words, ignored, &finished);
      if (--it->steps <= 0 || finished) {
        if (it->waits) ReleaseWait(it->id);
        it = mCalls.erase(it);
      } else {
        ++it;
      }
    }
  }

  // What a save keeps beside the world stream, and what a load brings back.
  void Remember() {
    mSavedDriven = mDriven;
    mSavedTop = mTop;
    mSavedCalls = mCalls;
  }
  void Recall() {
    mDriven = mSavedDriven;
    mTop = mSavedTop;
    mCalls = mSavedCalls;
  }

  // True when the words were a vehicle command; its answer in out.
  bool Run(const std::vector<std::string>& w, std::string& out) {
    if (w.empty() || w[0].rfind("drv_", 0) != 0) return false;
    const std::string& c = w[0];
    if (c == "drv_list") {
      // With ids only those vehicles, in the scene's order.
      for (auto* n = gScene->mVehicles.First(); n != nullptr; n = gScene->mVehicles.Next(n))
        if (w.size() == 1 || std::find(w.begin() + 1, w.end(), std::to_string(n->value->mID)) != w.end())
          out += Describe(*static_cast<EVehicle*>(n->value));
    } else if (c == "drv_spawn" && w.size() >= 4) {
      out = Spawn(w);
    } else if (c == "drv_crate") {
      out = worldsim::SpawnCrate(w);
    } else if (c == "drv_couple" && w.size() == 3) {
      EVehicle* loco = Vehicle(w[1]);
      EVehicle* waggon = Vehicle(w[2]);
      const bool ok = loco != nullptr && loco->AddTrainWaggon(waggon);
      out = Format("drv_couple %s %s: %s, %d waggons\n", w[1].c_str(), w[2].c_str(), ok ? "coupled" : "refused",
                   loco != nullptr ? loco->mNumWaggons : 0);
    } else if (c == "drv_move" && w.size() == 4) {
      EVehicle* v = Vehicle(w[1]);
      if (v == nullptr) return Unknown(w[1], out);
      const VisVector_cl target(float(std::atof(w[2].c_str())), float(std::atof(w[3].c_str())), 0.0f);
      v->SetObjectPath(nullptr, true, 0.0f, false);
      v->PushActionMove(ACTION_NEWLIST, target, true);
      out = Format("drv_move %d: to %.0f %.0f\n", v->mID, D(target.x), D(target.y));
    } else if (c == "drv_energy" && w.size() == 3) {
      EVehicle* v = Vehicle(w[1]);
      if (v == nullptr) return Unknown(w[1], out);
      v->Damage(v->mEnergy - float(std::atof(w[2].c_str())));
      out = Format("drv_energy %d: energy %.0f, %s\n", v->mID, D(v->mEnergy), v->mSmoking ? "smoking" : "not smoking");
    } else if (c == "drv_damage" && w.size() == 4) {
      EVehicle* v = Vehicle(w[1]);
      if (v == nullptr) return Unknown(w[1], out);
      v->ReceiveEnergy(std::atoi(w[2].c_str()), float(std::atof(w[3].c_str())), nullptr);
      out = Format("drv_damage %d: energy %.0f\n", v->mID, D(v->mEnergy));
    } else if (c == "drv_door" && w.size() == 4) {
      EVehicle* v = Vehicle(w[1]);
      if (v == nullptr) return Unknown(w[1], out);
      const int type = std::atoi(w[3].c_str());
      const bool ok = w[2] == "open" ? v->PlayAnimOpenDoor(type, 1.0f, nullptr) : v->PlayAnimCloseDoor(type, 1.0f, nullptr);
      out = Format("drv_door %d: %s %s, %s\n", v->mID, w[2].c_str(), ok ? "done" : "refused",
                   v->IsAnyDoorOpen() ? "a door open" : "all doors closed");
    } else if (c == "drv_host" && w.size() == 2) {
      out = Host(w[1] == "1");
    } else if (c == "drv_call" && w.size() >= 3) {
      EVehicle* v = Vehicle(w[1]);
      if (v == nullptr) return Unknown(w[1], out);
      std::vector<std::string> words(w.begin() + 2, w.end());
      int steps = 1;
      // A last number after the operation's own argument is the step count.
      const bool counted = words.size() >= 2 && (words[0] != "crew" || words.size() >= 3);
      if (counted) {
        steps = std::max(1, std::atoi(words.back().c_str()));
        words.pop_back();
      }
      bool finished = false, superstructure = false;
      if (!Call(v->mID, words, out, &finished, &superstructure)) return true;
      // A superstructure step stands in for its unit action: a wait holds the
      // queue (an idle crane folds itself back) until the call ends.
      if (steps > 1 && !finished) {
        const bool waits = superstructure && v->IsIdle();
        if (waits) v->PushActionWait(ACTION_NEWLIST, 1.0e9f);
        mCalls.push_back({v->mID, words, steps - 1, waits});
      }
    } else {
      out = "?" + c + ": unknown or wrong arguments\n";
    }
    return true;
  }

 private:
  struct PendingCall {
    int id;
    std::vector<std::string> words;
    int steps;
    bool waits = false;  // the call put a wait into the vehicle's queue
  };

  static void ReleaseWait(int id) {
    EActor* actor = gScene != nullptr ? gScene->GetActor(id) : nullptr;
    if (actor != nullptr && actor->mType == ACTOR_VEHICLE) static_cast<EVehicle*>(actor)->mActions.Clear();
  }

  // The events a host session queued for its clients, by name.
  static std::map<std::string, int>& HostEvents() {
    static std::map<std::string, int> events;
    return events;
  }

  static std::string Host(bool on) {
    SceneLink& link = GetSceneLink();
    static int (*mode)() = nullptr;
    std::string out;
    if (on && mode == nullptr) {
      mode = link.gameMode;
      link.gameMode = [] { return 3; };
      link.queueEventForClients = [](MPEvent* event) {
        if (event != nullptr) ++HostEvents()[event->GetName()];
        delete event;
      };
      HostEvents().clear();
      out = "drv_host: a host session\n";
    } else if (!on && mode != nullptr) {
      link.gameMode = mode;
      link.queueEventForClients = nullptr;
      mode = nullptr;
      out = "drv_host: ended,";
      for (const auto& [name, count] : HostEvents()) out += Format(" %s %d", name.c_str(), count);
      out += HostEvents().empty() ? " no events\n" : "\n";
    } else {
      out = "?drv_host: already so\n";
    }
    return out;
  }

  static EVehicle* Vehicle(const std::string& id) {
    EActor* actor = gScene != nullptr ? gScene->GetActor(std::atoi(id.c_str())) : nullptr;
    return actor != nullptr && actor->mType == ACTOR_VEHICLE ? static_cast<EVehicle*>(actor) : nullptr;
  }

  static bool Unknown(const std::string& id, std::string& out) {
    out = "?no vehicle " + id + "\n";
    return true;
  }

  std::string Spawn(const std::vector<std::string>& w) {
    const char16_t* file = VehiclePrototypeFile(w[1]);
    Prototype* prototype =
        file != nullptr ? EPrototypeManager::GetInstance()->GetPrototype(BLWString(file)) : nullptr;
    EGenericObject* object = prototype != nullptr ? gScene->CreateObject(prototype, -1) : nullptr;
    if (object == nullptr || object->mType != ACTOR_VEHICLE) return "?drv_spawn: no vehicle " + w[1] + "\n";
    const float heading = w.size() > 4 ? float(std::atof(w[4].c_str())) : 0.0f;
    object->SetPositionAndRotation(VisVector_cl(float(std::atof(w[2].c_str())), float(std::atof(w[3].c_str())), 0.0f),
                                   VisMath_cl::EulerToMatrix(heading, 0.0f, 0.0f));
    return Format("drv_spawn %s: %d\n", w[1].c_str(), object->mID);
  }

  // One controller operation; false (with the answer) when unknown. A
  // superstructure step that succeeded sets finished.
  bool Call(int id, const std::vector<std::string>& words, std::string& out, bool* finished = nullptr,
            bool* superstructure = nullptr) {
    EActor* actor = gScene != nullptr ? gScene->GetActor(id) : nullptr;
    if (actor == nullptr || actor->mType != ACTOR_VEHICLE || words.empty()) {
      out = Format("?drv_call %d: no vehicle\n", id);
      return false;
    }
    auto* v = static_cast<EVehicle*>(actor);
    const std::string& op = words[0];
    if (op == "crew" && words.size() == 2) {
      Prototype* fighter = EPrototypeManager::GetInstance()->GetPrototype(
          BLWString(u"mod:Prototypes/Persons/Fire Department/firefighter.z4p"));
      const int count = std::atoi(words[1].c_str());
      for (int i = 0; i < count && fighter != nullptr; ++i) {
        EGenericObject* person = gScene->CreateObject(fighter, -1);
        if (person == nullptr || person->mType != ACTOR_PERSON) break;
        person->SetPosition(v->mPosition);
        v->AddPassenger(static_cast<EPerson*>(person));
      }
    } else if (op == "out") {
      v->OrderOccupantsOut();
    } else if (op == "brake") {
      v->TrainBrake();
    } else if (op == "siren") {
      v->PlaySiren();
    } else if (op == "update") {
      if (v->GetRole() != nullptr) v->GetRole()->Update();
    } else {
      bool done = false;
      std::string error;
      if (!worldsim::CallSuperstructure(*v, words, done, error)) {
        out = Format("?drv_call %d: unknown operation %s (%s)\n", id, op.c_str(), error.c_str());
        return false;
      }
      if (finished != nullptr) *finished = done;
      if (superstructure != nullptr) *superstructure = true;
      out = Format("drv_call %d %s: %s, %s\n", id, op.c_str(), done ? "done" : "not done",
                   worldsim::SuperstructureState(*v).c_str());
      return true;
    }
    out = Format("drv_call %d %s: seats %d/%d\n", id, op.c_str(), v->GetNumPassengers(), v->mMaxPassengers);
    return true;
  }

  static std::string ControllerState(const EVehicle& v) {
    const VehicleRole* role = v.GetRole();
    switch (v.GetVehicleType()) {
      case 25: {
        const auto* taxi = static_cast<const VehicleRoleTaxi*>(role);
        return Format("stop %d last %d waiting %d person %d", taxi->mCurrentStopId, taxi->mLastStopId,
                      taxi->mWaiting ? 1 : 0, taxi->mWaitingPersonId);
      }
      case 26: {
        const auto* bus = static_cast<const VehicleRoleBus*>(role);
        return Format("stop %d last %d bus %d count %d person %d", bus->mCurrentStopId, bus->mLastStopId,
                      bus->mBusState, bus->mPersonCount, bus->mWaitingPersonId);
      }
      case VehicleRoleDriverCar::kType: {
        const auto* car = static_cast<const VehicleRoleDriverCar*>(role);
        return Format("halt %d last %d car %d driver %d", car->mCurrentHaltId, car->mLastHaltId, car->mCarState,
                      car->mDriverId);
      }
      default: {
        const std::string superstructure = worldsim::SuperstructureState(v);
        if (!superstructure.empty()) return superstructure;
        return Format("waggons %d%s%s", v.mNumWaggons, v.mTrainBraking ? " braking" : "", TrainSound(v).c_str());
      }
    }
  }

  // " sound <file>" while the train's sound plays.
  static std::string TrainSound(const EVehicle& v) {
    AHelper* sounds = AHelper::GetExisting();
    const int channel = sounds != nullptr && v.mTrainSound > 0 ? sounds->GetChannel(v.mTrainSound) : -1;
    const ASampleSlot* slot = channel >= 0 ? sounds->GetSlot(channel) : nullptr;
    if (slot == nullptr || slot->GetSample() == nullptr || !sounds->IsSamplePlaying(v.mTrainSound)) return std::string();
    const std::string file = slot->GetSample()->GetFileName().ToNarrow().Text();
    return " sound " + file.substr(file.find_last_of("/\\:") + 1);
  }

  std::string Describe(EVehicle& v) {
    const VehicleTypeInfo* info = vehicletype::Find(v.GetVehicleType());
    std::string flags;
    if (v.mMoving) flags += " moving";
    if (v.mParking) flags += " parking";
    if (v.mSmoking) flags += " smoking";
    if (v.mBurning) flags += " burning";
    if (v.mDestroyed) flags += " wreck";
    if (v.mJumping) flags += " jumping";
    if (v.IsAnyDoorOpen()) flags += " door";
    if (flags.empty()) flags = " none";
    std::string seats;
    for (int32_t id : v.mPassengers)
      if (id > 0) seats += " " + std::to_string(id);
    const float height = v.mEntity != nullptr ? v.mEntity->GetPosition().z : v.mPosition.z;
    const EAction* head = v.mActions.GetHead();
    const EFireObject* own = v.GetFireObject();
    const char* fire = own == nullptr ? "none" : (own->mBurning ? "burning" : "idle");
    const std::string path = v.mObjectPath != nullptr ? v.mObjectPath->GetWideName().ToNarrow().Text() : "none";
    return Format("drv %d: type %d %s at %.0f %.0f %.0f heading %.0f speed %.2f path speed %.2f energy %.0f/%.0f flags%s seats %d/%d%s "
                  "state %s action %s path %s fire %s roll %.1f driven %.1f top %.0f\n",
                  v.mID, v.GetVehicleType(), info != nullptr ? info->mScriptName : "?", D(v.mPosition.x),
                  D(v.mPosition.y), D(height), D(Heading(v.mRotation)), D(v.mSpeed), D(v.mPathSpeed), D(v.mEnergy), D(v.mMaxEnergy),
                  flags.c_str(), v.GetNumPassengers(), v.mMaxPassengers, seats.c_str(), ControllerState(v).c_str(),
                  head != nullptr ? head->GetClassName() : "none", path.c_str(), fire, D(Roll(v.mRollPlusSide)),
                  D(mDriven[v.mID]), D(mTop[v.mID]));
  }

  std::map<int, float> mDriven, mSavedDriven;
  // The highest the entity stood above the vehicle (a wreck's jump).
  std::map<int, float> mTop, mSavedTop;
  std::vector<PendingCall> mCalls, mSavedCalls;
};

}  // namespace vehiclesim
