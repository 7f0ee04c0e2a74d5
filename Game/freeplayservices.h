#pragma once
// What the game session asks of free play, which stands above it: a new
// free-play controller (the running mission of a free play), its start for a
// kind, its pause, and the scoring of the players' command statistics. Free
// play fills the entries; while they are empty there is no free play.
class Archive;
class EActor;
class EGenericObject;
class EMission;
class VisVector_cl;

struct FreeplayServices {
  // A new free-play controller, owned by the caller.
  EMission* (*create)() = nullptr;
  // The controller reads the kind's parameter file and schedules its events.
  void (*start)(EMission* freeplay, int kind) = nullptr;
  void (*pause)(EMission* freeplay, bool paused) = nullptr;
  // The score weight of a command statistic and the threshold that leaves a
  // level, of the running free play.
  int (*scoreWeight)(int statistic) = nullptr;
  double (*levelThreshold)(int level) = nullptr;
  // The developer's instant win: every running event in state 3 ends (timer 0, finished).
  void (*finishRunningEvents)(EMission* freeplay) = nullptr;
  // The free play's save block; the read prepares the controller for the kind first.
  bool (*serializeTo)(EMission* freeplay, Archive& archive) = nullptr;
  bool (*serializeFrom)(EMission* freeplay, Archive& archive, int kind) = nullptr;
  // A vehicle was hit by a kind of energy from a source (a shot by the squad
  // at a vehicle without gangsters lowers the rating).
  void (*vehicleHit)(EMission* freeplay, EGenericObject* vehicle, EActor* source, int kind) = nullptr;
  // The seconds of a multiplayer alarm turn.
  float (*turnTime)(EMission* freeplay) = nullptr;
  // An incident of the run id shows itself at the position (a thief drives off).
  void (*announceIncident)(EMission* freeplay, int runId, const VisVector_cl& position) = nullptr;
};

void SetFreeplayServices(const FreeplayServices& services);
const FreeplayServices& GetFreeplayServices();
