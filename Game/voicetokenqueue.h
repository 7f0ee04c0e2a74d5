#pragma once
// The sentence heard so far: the voice tokens in spoken order, the first the head. A push lets
// the new token react, then the head re-reads the sentence; a finished or failed sentence empties
// the queue. The 25 token console commands feed it.
#include <vector>

#include "baselib/core/singleton.h"
#include "baselib/strings/blstring.h"
#include "baselib/strings/blwstring.h"

class VoiceToken;

class VoiceTokenQueue : public Singleton<VoiceTokenQueue> {
 public:
  VoiceTokenQueue();
  ~VoiceTokenQueue() override;

  // Takes the token; answers the result of its sentence (0 waiting, 1 done, 2 failed).
  int Push(VoiceToken* token);
  VoiceToken* GetToken(int position) const;
  int GetCount() const { return static_cast<int>(mTokens.size()); }
  void Clear();

  // The 25 word commands.
  static void InstallCommands();
  // The vehicle numbers' unit ids (0 .. 27) and their department lists (0 fire, 1 police,
  // 2 ambulance, 3 technical); the personnel numbers' unit ids (0 .. 12). Null outside.
  static const char* VehicleUnit(int number);
  static int VehicleDepartment(int number);
  static const char* PersonnelUnit(int number);

  // The replies of this machine, each a sequence of samples; tests read them back.
  using ReplyPlayer = void (*)(const std::vector<BLWString>& samples);
  static void SetReplyPlayer(ReplyPlayer player);
  static void Reply(const std::vector<BLWString>& samples);
  static BLWString Speech(int number);

 private:
  std::vector<VoiceToken*> mTokens;  // owned
};
