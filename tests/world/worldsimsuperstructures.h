#pragma once
// The world driver's view of the vehicles' superstructure controllers: the
// one-step operations its drv_call runs once a step, as the unit actions
// will call them, and the controller's state its drv_list prints.
//
//   crane (1)        aim id [water] | grip id | lowerhook z | take id | release
//                    | lift h | liftclear | carry x y z | lower | preparestow
//                    | stow | supports 0|1 | ready
//   ladder (6)       install 0|1 | extend d | elevate deg | turn deg (these
//                    three never report success: they run every step given)
//                    | occupant id | target id
//   roof cannons (8, 10, 11)  target id | auto 0|1
//   water cannon (18)         water 0|1
//   aircraft (9)              droppoint x y z
//   light mast (7)            light 0|1
//   decontamination (5)       start
//
// An id names a scene object. An unknown operation, or one of another
// controller, is refused with the reason. The vehicle commands of
// tests/world/vehiclesim.h call these for the operations they do not know
// themselves, and print the state in their drv_list.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "actions/eactionlist.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "units/vehiclerolebkf.h"
#include "units/vehiclerolecannon.h"
#include "units/vehicleroledekonp.h"
#include "units/vehicleroledlk.h"
#include "units/vehiclerolegtf.h"
#include "units/vehiclerolelf.h"
#include "units/vehiclerolerw.h"
#include "units/vehicleroletransevac.h"
#include "units/vehiclerolewaw.h"
#include "world/escene.h"

namespace worldsim {

inline float Number(const std::vector<std::string>& w, size_t i) {
  return i < w.size() ? static_cast<float>(std::atof(w[i].c_str())) : 0.0f;
}

inline EGenericObject* ObjectArg(const std::vector<std::string>& w, size_t i) {
  return i < w.size() && gScene != nullptr ? gScene->GetObject(std::atoi(w[i].c_str())) : nullptr;
}

inline VisVector_cl PointArg(const std::vector<std::string>& w, size_t i) {
  return VisVector_cl(Number(w, i), Number(w, i + 1), Number(w, i + 2));
}

// One step of the operation w[0] with its arguments. False (with the reason
// in error) when the controller has no such operation or an argument is
// missing; otherwise done holds the step's answer.
inline bool CallSuperstructure(EVehicle& vehicle, const std::vector<std::string>& w, bool& done, std::string& error) {
  done = false;
  if (w.empty()) {
    error = "no operation";
    return false;
  }
  const std::string& op = w[0];
  VehicleRole* role = vehicle.GetRole();
  const int type = vehicle.GetVehicleType();
  auto needs = [&](size_t count) {
    if (w.size() > count) return true;
    error = op + " needs " + std::to_string(count) + " argument(s)";
    return false;
  };
  auto object = [&](size_t i) {
    EGenericObject* found = ObjectArg(w, i);
    if (found == nullptr) error = "no object " + (i < w.size() ? w[i] : std::string("?"));
    return found;
  };
  if (type == VehicleRoleBKF::kType) {
    auto& crane = *static_cast<VehicleRoleBKF*>(role);
    if (op == "aim" && needs(1)) {
      EGenericObject* target = object(1);
      if (target == nullptr) return false;
      done = crane.AimAt(target, w.size() > 2 && w[2] == "water");
    } else if (op == "grip" && needs(1)) {
      EGenericObject* target = object(1);
      if (target == nullptr) return false;
      VisVector_cl at;
      crane.GetHookTarget(1, target, at);
      done = crane.LowerHookTo(at.z);
    } else if (op == "lowerhook" && needs(1)) {
      done = crane.LowerHookTo(Number(w, 1));
    } else if (op == "take" && needs(1)) {
      EGenericObject* target = object(1);
      if (target == nullptr) return false;
      crane.SetCarriedObject(target);
      done = crane.GetCarriedObject() == target;
    } else if (op == "release") {
      crane.SetCarriedObject(nullptr);
      done = true;
    } else if (op == "lift" && needs(1)) {
      done = crane.LiftLoad(Number(w, 1));
    } else if (op == "liftclear") {
      VisVector_cl at = vehicle.mPosition + VisVector_cl(0, 0, 220);
      if (EGenericObject* load = crane.GetCarriedObject()) crane.GetHookTarget(2, load, at);
      done = crane.LiftLoad(at.z);
    } else if (op == "carry" && needs(3)) {
      VisVector_cl point = PointArg(w, 1);
      done = crane.CarryTowards(point);
    } else if (op == "lower") {
      done = crane.LowerLoad();
    } else if (op == "preparestow") {
      done = crane.PrepareStow();
    } else if (op == "stow") {
      done = crane.Stow();
    } else if (op == "supports" && needs(1)) {
      crane.mSupportsOut = w[1] == "1";
      done = true;
    } else if (op == "ready") {
      done = crane.IsReady();
    } else {
      if (error.empty()) error = "the crane has no operation " + op;
      return false;
    }
    return true;
  }
  if (type == VehicleRoleDLK::kType) {
    auto& ladder = *static_cast<VehicleRoleDLK*>(role);
    // The motion steps have no goal of their own: done stays false, so that
    // the driver runs them for all the steps it was given.
    if (op == "install" && needs(1)) {
      ladder.SetInstalled(w[1] == "1");
    } else if (op == "extend" && needs(1)) {
      ladder.Extend(Number(w, 1));
      return true;
    } else if (op == "elevate" && needs(1)) {
      ladder.Elevate(Number(w, 1));
      return true;
    } else if (op == "turn" && needs(1)) {
      ladder.Turn(Number(w, 1));
      return true;
    } else if (op == "occupant" && needs(1)) {
      EGenericObject* person = object(1);
      if (person == nullptr || person->mType != ACTOR_PERSON) {
        if (error.empty()) error = "no person " + w[1];
        return false;
      }
      ladder.SetOccupant(static_cast<EPerson*>(person));
    } else if (op == "target" && needs(1)) {
      ladder.SetTargetObject(ObjectArg(w, 1));
    } else {
      if (error.empty()) error = "the ladder has no operation " + op;
      return false;
    }
    done = true;
    return true;
  }
  if (type == 8 || type == 10 || type == 11) {
    auto& cannon = *static_cast<VehicleRoleCannon*>(role);
    if (op == "target" && needs(1)) {
      cannon.SetTarget(ObjectArg(w, 1), -1);
      done = cannon.GetTarget() != nullptr;
    } else if (op == "auto" && needs(1)) {
      cannon.mAutoTarget = w[1] == "1";
      done = true;
    } else {
      if (error.empty()) error = "the cannon has no operation " + op;
      return false;
    }
    return true;
  }
  if (type == 18 && op == "water" && needs(1)) {
    static_cast<VehicleRoleWAW*>(role)->SetWaterOn(w[1] == "1");
    done = true;
    return true;
  }
  if (type == 9 && op == "droppoint" && needs(3)) {
    static_cast<VehicleRoleLF*>(role)->mDropPoint = PointArg(w, 1);
    done = true;
    return true;
  }
  if (type == 7 && op == "light" && needs(1)) {
    static_cast<VehicleRoleRW*>(role)->SetLightOn(w[1] == "1");
    done = true;
    return true;
  }
  if (type == 5 && op == "start") {
    static_cast<VehicleRoleDekonP*>(role)->StartDecontamination();
    done = true;
    return true;
  }
  if (error.empty()) error = "vehicle type " + std::to_string(type) + " has no operation " + op;
  return false;
}

// drv_call's loop: the operation once a step, the step between two calls,
// for at most steps steps or until it reports success. While it runs a wait
// stands in the vehicle's queue, as the unit action would (an idle crane
// folds itself back). The steps taken up to success, 0 when it did not
// succeed, -1 for a refusal (the reason in error).
template <class StepFn>
int RunSuperstructureCall(EVehicle& vehicle, const std::vector<std::string>& w, int steps, StepFn step,
                          std::string& error) {
  const bool queued = vehicle.IsIdle();
  if (queued) vehicle.PushActionWait(ACTION_NEWLIST, 1.0e9f);
  int taken = 0;
  for (int i = 1; i <= steps; ++i) {
    bool done = false;
    if (!CallSuperstructure(vehicle, w, done, error)) {
      taken = -1;
      break;
    }
    step();
    if (done) {
      taken = i;
      break;
    }
  }
  if (queued) vehicle.mActions.Clear();
  return taken;
}

inline std::string StateLine(const char* format, double a = 0, double b = 0, double c = 0, double d = 0, double e = 0,
                          double f = 0) {
  char text[256];
  std::snprintf(text, sizeof text, format, a, b, c, d, e, f);
  return text;
}

inline int IdOf(const EActor* actor) { return actor != nullptr ? actor->mID : -1; }

// The controller's state as drv_list prints it; empty for a vehicle whose
// controller has no superstructure.
inline std::string SuperstructureState(const EVehicle& vehicle) {
  VehicleRole* role = const_cast<EVehicle&>(vehicle).GetRole();
  if (role == nullptr) return "";
  switch (vehicle.GetVehicleType()) {
    case VehicleRoleBKF::kType: {
      auto& c = *static_cast<VehicleRoleBKF*>(role);
      return StateLine("yaw %.1f pitch %.1f extension %.1f rope %.1f", c.mYaw, c.mPitch, c.mExtension, c.mRope) +
             StateLine(" load %.0f busy %.0f aborted %.0f supports %.0f ready %.0f", IdOf(c.GetCarriedObject()), c.mBusy,
                    c.mAborted, c.mSupportsOut, c.IsReady());
    }
    case VehicleRoleDLK::kType: {
      auto& l = *static_cast<VehicleRoleDLK*>(role);
      return StateLine("installed %.0f raised %.0f elevation %.1f turn %.1f extension %.1f", l.mInstalled, l.mRaised,
                    l.mElevation, l.mTurn, l.mExtension) +
             StateLine(" occupant %.0f cannon target %.0f", IdOf(l.GetOccupant()), IdOf(l.GetCannonTarget()));
    }
    case 8:
    case 10:
    case 11: {
      auto& c = *static_cast<VehicleRoleCannon*>(role);
      return StateLine("target %.0f aimed %.0f elevation %.1f auto %.0f", IdOf(c.GetTarget()), c.mAimed, c.mElevation,
                    c.mAutoTarget);
    }
    case 18: {
      auto& w = *static_cast<VehicleRoleWAW*>(role);
      return StateLine("water %.0f target %.0f", w.mWaterOn, IdOf(w.GetTarget()));
    }
    case 9: {
      auto& f = *static_cast<VehicleRoleLF*>(role);
      return StateLine("drop point %.0f %.0f %.0f dropped %.0f", f.mDropPoint.x, f.mDropPoint.y, f.mDropPoint.z,
                    f.mDropped);
    }
    case 7: return StateLine("light %.0f", static_cast<VehicleRoleRW*>(role)->mLightOn);
    case 5: {
      auto& d = *static_cast<VehicleRoleDekonP*>(role);
      return StateLine("cycle %.2f decontaminating %.0f", d.mCycleTime, d.mDecontaminating);
    }
    case 200: {
      auto& g = *static_cast<VehicleRoleGTF*>(role);
      return StateLine("connectors free %.0f used %.0f", g.GetNumFreeConnectors(), g.GetNumUsedConnectors());
    }
    case 400: {
      auto& t = *static_cast<VehicleRoleTransEvac*>(role);
      return StateLine("vehicles %.0f persons %.0f", t.GetNumVehicles(), t.GetNumPersons());
    }
    default: return "";
  }
}

// The bundled vehicles with superstructures by a short name.
inline const char16_t* SuperstructureVehicleFile(const std::string& kind) {
  if (kind == "bkf") return u"mod:Prototypes/Vehicles/THW/bkf.z4p";
  if (kind == "dlk") return u"mod:Prototypes/Vehicles/Fire Department/dlk.z4p";
  if (kind == "tlf") return u"mod:Prototypes/Vehicles/Fire Department/tlf.z4p";
  if (kind == "lpf") return u"mod:Prototypes/Vehicles/Fire Department/lpf.z4p";
  if (kind == "lf") return u"mod:Prototypes/Vehicles/Fire Department/lf.z4p";
  if (kind == "gtf") return u"mod:Prototypes/Vehicles/Fire Department/gtf.z4p";
  if (kind == "rw") return u"mod:Prototypes/Vehicles/Fire Department/rw.z4p";
  if (kind == "dekonp") return u"mod:Prototypes/Vehicles/Fire Department/dekonp.z4p";
  if (kind == "waw") return u"mod:Prototypes/Vehicles/Police/waw.z4p";
  if (kind == "transevac") return u"mod:Prototypes/Vehicles/Ambulance/transevac.z4p";
  return nullptr;
}

}  // namespace worldsim
