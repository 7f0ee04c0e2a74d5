#pragma once
// FreeplayResponder: the replay driver's player. It answers every fire and medical incident with
// a vehicle from the base: what the base lacks it buys through the purchase screen's entry, the
// order goes through the game's order stack and arrives at the map's entry point with its crew,
// the vehicle drives to the incident and the crew leaves it. Firefighters take extinguishers and
// put the fire out; at a patient the doctor treats, the stretcher team carries him into the
// ambulance, and the ambulance takes him to hospital (the map's exit). All of it through the
// units' own actions; the answers move on in the order the incidents started, so that a seed
// repeats its run.
#include <cstdint>
#include <vector>

#include "baselib/strings/blwstring.h"
#include "engine/math/visvector.h"

class EFPEvent;
class EGenericObject;
class EPerson;
class EVehicle;

class FreeplayResponder {
 public:
  // The bundled catalogue's units the answers buy.
  static constexpr const char16_t* kAmbulanceUnit = u"AMBULANCE";
  static constexpr const char16_t* kFireUnit = u"FIRE ENGINE";

  // The answers as they stand, to a file beside a save game (a device path); false when it cannot
  // be written.
  bool Save(const char* path) const;
  // The answers of such a file replace these; false, with a line that says why, when the file is
  // missing, cut short or damaged (the answers then stay as they were).
  bool Load(const char* path);
  // An incident started: fire and medical ones are answered.
  void OnStarted(const EFPEvent& event);
  // One step of the answers.
  void Step();

  int GetAnswered() const { return mAnswered; }

 private:
  enum Phase { kOrder, kArrive, kDrive, kUnload, kWork, kCarry, kLoad, kHome, kDone, kPhases };
  struct Response {
    int runId = -1;
    bool medical = false;
    int patient = -1;
    int target = -1;  // the burning object
    VisVector_cl at;
    Phase phase = kOrder;
    BLWString unit;
    BLWString prototype;
    std::vector<int> before;  // the squad vehicles before the order
    int vehicle = -1;
    std::vector<int> crew;
    int doctor = -1;
    int stretcher = -1;
    int frames = 0;  // in the phase
    int tries = 0;
  };

  bool Order(Response& r);
  void Arrive(Response& r);
  void Drive(Response& r);
  void Unload(Response& r);
  void Work(Response& r);
  void Carry(Response& r);
  void Load(Response& r);
  void Home(Response& r);
  void Enter(Response& r, Phase phase, const char* what);
  void GiveUp(Response& r, const char* why);
  // The crew gets back in; the vehicle goes home without a patient.
  void BackIn(Response& r, const char* what);
  // A vehicle another answer took.
  bool IsClaimed(int vehicle) const;

  std::vector<Response> mResponses;
  int mAnswered = 0;
};
