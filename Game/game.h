#pragma once
// The central game session object: mode, players, score, missions and the
// per-frame and fixed-step updates. One exists while a game runs; the game
// start stores it in gGame.
#include "audio/unitvoices.h"
#include "baselib/strings/blwstring.h"
#include "gfx/particlemanager.h"

class ConfigVar;
class EMission;
class BLString;
struct PHContactEvent;

namespace VI3 {

// The game hears of the particle manager's effects: a removed effect with a network id is
// removed on the clients too.
class Game : public ParticleEffectListener {
 public:
  // Game modes. Modes 2, 5 and 9 to 12 are known only by their side (host or
  // client) and whether a match runs; their names keep the number.
  enum Mode : int {
    kSinglePlayer = 0,
    kHostStarting = 1,
    kHost2 = 2,
    kHostMatch = 3,
    kClientStarting = 4,
    kClient5 = 5,
    kClientMatch = 6,
    kHostLobby = 7,
    kClientLobby = 8,
    kHostMatch9 = 9,
    kClientMatch10 = 10,
    kClientMatch11 = 11,
    kHostMatch12 = 12,
  };

  Game();
  ~Game() override;
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // Nothing; a removed effect with a network id queues its removal for the clients in the host
  // modes 3, 7, 9 and 12.
  void OnEffectCreated(ParticleEffect* effect) override;
  void OnEffectDestroyed(ParticleEffect* effect) override;

  // The per-frame update; runs one fixed step only when firstFrame is true,
  // the route finder's time slice while the simulation runs, and the
  // performance monitor's frame step.
  void Update(bool firstFrame);
  // One fixed game step; tells the performance monitor that it ran.
  void UpdateSession();
  // The fixed step's fires: the cycle's phase advances and the registered
  // fires of its share run; then the force fields and volumes act.
  void UpdateFireRoundRobin();
  void UpdateForces();
  // Whether the fixed steps run: single player or a running match.
  bool IsSimulationRunning() const { return IsSimulationMode(mGameMode); }

  // Seconds of one fixed step: 1 / z4_tickspersecond / z4_gamespeed, divided
  // by the time scale.
  double GetStepLength() const;
  // 1.0, except on a client that runs ahead of the host's last released step:
  // 1 - 0.75 x with x = (d - 5) / 15 clamped to 0..1, d steps ahead.
  double GetTimeScale() const;

  bool LoadMap(const BLWString& mapFile);
  void EndGame(bool quit);
  void PrepareLoad();

  // Network receive and send of a multiplayer session.
  void NetPoll();
  void NetSend();

  Mode GetGameMode() const { return mGameMode; }
  void SetGameMode(Mode mode) { mGameMode = mode; }
  bool IsMultiplayerMode() const { return IsMultiplayerMode(mGameMode); }
  bool IsServerMode() const { return IsServerMode(mGameMode); }
  bool IsClientMode() const { return IsClientMode(mGameMode); }
  bool IsMatchMode() const;

  // The mode predicates on a mode number.
  static bool IsMultiplayerMode(int mode);    // 1 to 12
  static bool IsServerMode(int mode);         // the host modes 1, 2, 3, 7, 9, 12
  static bool IsServerSessionMode(int mode);  // a host with a live session: 3, 7, 9, 12
  static bool IsClientMode(int mode);         // 4, 5, 6, 8, 10, 11
  static bool IsClientMatchMode(int mode);    // 6, 10, 11
  static bool IsReplicaMode(int mode);        // 1, 2, 4, 5, 6, 8, 10 and above 12
  static bool IsSimulationMode(int mode);     // 0, 3, 6, 9, 10, 11, 12

  int GetLocalPlayerIndex() const { return mLocalPlayer; }
  // Round-trip time of a player in milliseconds; 0 without a connection.
  int GetPlayerPing(int player) const;

  // The running mission; null while none runs.
  EMission* GetMission() const { return mMission; }
  void SetMission(EMission* mission) { mMission = mission; }
  // The running mission's number (the campaign mission index), -1 for none.
  int GetMissionIndex() const;
  bool IsFreeplay() const { return mFreeplay; }
  // 0 endless, 1 challenge, 2 campaign free play, 3 endless multiplayer,
  // 4 multiplayer challenge.
  int GetFreeplayKind() const { return mFreeplayKind; }
  // Fixed steps run since the session began.
  int GetStepCounter() const { return mStepCounter; }

  // The handler of the input action "EAC": sets cheat_alwaysclassified,
  // cheat_developerkeys, cheat_mastermode, cheat_endlessmoney, cheat_zoraze
  // and cheat_sharpshooterphysic to true.
  static void EACHandler(float value);

  // The units' command replies and the persons' screams, owned by the game; read at its
  // construction and again when the modification changes.
  UnitVoices& GetCommandVoices() { return mCommandVoices; }
  UnitVoices& GetScreamVoices() { return mScreamVoices; }
  void LoadUnitVoices();

  // The physics layer's contact events, while this game exists.
  static void OnPhysicsContact(void* game, const PHContactEvent& event);
  // The change handler of z4_gamespeed: the engine timer's slow motion and
  // the physics clock follow the game speed.
  static bool OnGameSpeedChange(ConfigVar& var, int phase, const BLString& text);

  // On a client, the host's last released step (-1 for none).
  void SetHostStep(int step) { mHostStep = step; }
  void SetStepCounter(int steps) { mStepCounter = steps; }
  // Free play of the kind runs (false: none).
  void SetFreeplay(bool freeplay, int kind) {
    mFreeplay = freeplay;
    mFreeplayKind = kind;
  }

 private:
  Mode mGameMode = kSinglePlayer;
  int mLocalPlayer = 0;
  EMission* mMission = nullptr;  // the mission of gMission; deleted through it
  bool mFreeplay = false;
  int mFreeplayKind = 0;
  int mStepCounter = 0;
  int mFirePhase = 0;
  int mHostStep = -1;
  UnitVoices mCommandVoices;
  UnitVoices mScreamVoices;
};

}  // namespace VI3

// The game; null while no game exists.
extern VI3::Game* gGame;
