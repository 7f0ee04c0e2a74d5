#pragma once
// The lobby of a session: the host announces its name and the four entries, a client toggles
// its ready flag, the host names the map kind to load, and a client says it has loaded it.
#include "baselib/strings/blwstring.h"
#include "net/mpclientevent.h"
#include "net/mpevent.h"

class MPLobbyAnnouncementEvent : public MPEvent {
 public:
  static constexpr int kType = 69;
  MPLobbyAnnouncementEvent() : MPEvent(kType) {}
  MPLobbyAnnouncementEvent(int entry, bool occupied, const BLWString& name, bool ready)
      : MPEvent(kType), mEntry(entry), mOccupied(occupied), mName(name), mReady(ready) {}
  const char* GetName() const override { return "MPLobbyAnnouncementEvent"; }
  // A client shows the entry; its player slot starts anew and, with a name, is taken.
  void Execute(int sender) override;
  // The name and the ready flag travel only for an occupied entry.
  bool Write(Archive& stream) override;
  bool Read(Archive& stream) override;

  int mEntry = -1;
  bool mOccupied = false;
  BLWString mName;
  bool mReady = false;
};

class MPLobbyServerNameEvent : public MPEvent {
 public:
  static constexpr int kType = 70;
  static constexpr int kMaxServerName = 64;
  explicit MPLobbyServerNameEvent(const BLWString& name = BLWString(u"")) : MPEvent(kType), mServerName(name) {}
  const char* GetName() const override { return "MPLobbyServerNameEvent"; }
  // A client keeps the name and shows the lobby's welcome with it.
  void Execute(int sender) override;
  bool Write(Archive& stream) override;
  bool Read(Archive& stream) override;

  BLWString mServerName;
};

class MPLobbyReadyStateEvent : public MPClientEvent {
 public:
  static constexpr int kType = 71;
  explicit MPLobbyReadyStateEvent(bool ready = false) : MPClientEvent(kType), mReady(ready) {}
  const char* GetName() const override { return "MPLobbyReadyStateEvent"; }
  // The host sets the ready flag of the sender's occupied entry.
  void Execute(int sender) override;
  bool Write(Archive& stream) override;
  bool Read(Archive& stream) override;

  bool mReady;
};

class MPLoadMapEvent : public MPEvent {
 public:
  static constexpr int kType = 72;
  MPLoadMapEvent(int kind = -1, int players = 0) : MPEvent(kType), mKind(kind), mPlayers(players) {}
  const char* GetName() const override { return "MPLoadMapEvent"; }
  // A client loads free play of the kind (1 to 4 players) and tells its host.
  void Execute(int sender) override;
  bool Write(Archive& stream) override;
  bool Read(Archive& stream) override;

  int mKind;
  int mPlayers;
};

class MPMapLoadedEvent : public MPClientEvent {
 public:
  static constexpr int kType = 73;
  MPMapLoadedEvent() : MPClientEvent(kType) {}
  const char* GetName() const override { return "MPMapLoadedEvent"; }
  // The host marks the sender's slot ready.
  void Execute(int sender) override;
  bool Write(Archive&) override { return true; }
  bool Read(Archive&) override { return true; }
};
