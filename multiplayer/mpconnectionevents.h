#pragma once
// The events of a session's connection: the host gives a new client its player index, the
// client says hello (name, password, modification, content checksum, version), the host refuses
// a client with a reason, and the clients hear that a player left.
#include <cstdint>

#include "baselib/strings/blstring.h"
#include "baselib/strings/blwstring.h"
#include "net/mpclientevent.h"
#include "net/mpevent.h"

class MPSetClientIdEvent : public MPEvent {
 public:
  static constexpr int kType = 0;
  explicit MPSetClientIdEvent(int player = -1) : MPEvent(kType), mPlayer(player) {}
  const char* GetName() const override { return "MPSetClientIdEvent"; }
  // A client takes the index as its local player (1 to 3 only).
  void Execute(int sender) override;
  bool Write(Archive& stream) override;
  bool Read(Archive& stream) override;

  int mPlayer;
};

class MPHelloEvent : public MPClientEvent {
 public:
  static constexpr int kType = 67;
  MPHelloEvent() : MPClientEvent(kType) {}
  const char* GetName() const override { return "MPHelloEvent"; }
  // The host checks version, modification, checksum, password and name in that order and
  // refuses the sender at the first that fails; else the sender's slot takes the name.
  void Execute(int sender) override;
  bool Write(Archive& stream) override;
  bool Read(Archive& stream) override;
  // The text id of the first failed check, null when the hello is admitted.
  const char* Check(int sender) const;

  BLWString mPlayerName;
  BLWString mPassword;  // never logged
  BLWString mModification;
  uint32_t mChecksum = 0;
  BLString mVersionMajor;
  BLString mVersionMinor;
  BLString mVersionType;
};

class MPDisconnectionReasonEvent : public MPEvent {
 public:
  static constexpr int kType = 68;
  static constexpr int kMaxTextId = 255;
  explicit MPDisconnectionReasonEvent(const char* textId = "") : MPEvent(kType), mTextId(textId) {}
  const char* GetName() const override { return "MPDisconnectionReasonEvent"; }
  // A client logs the reason and ends its game.
  void Execute(int sender) override;
  bool Write(Archive& stream) override;
  bool Read(Archive& stream) override;

  BLString mTextId;
};

class MPOnPlayerDisconnectedEvent : public MPEvent {
 public:
  static constexpr int kType = 27;
  MPOnPlayerDisconnectedEvent(const char* textId = "", int player = -1)
      : MPEvent(kType), mTextId(textId), mPlayer(player) {}
  const char* GetName() const override { return "MPOnPlayerDisconnectedEvent"; }
  // A client shows the line and frees the player's slot.
  void Execute(int sender) override;
  bool Write(Archive& stream) override;
  bool Read(Archive& stream) override;

  BLString mTextId;
  int mPlayer;
};
