/*
 * Turns the voice token console commands into token objects and runs the sentences they form. Each
 * handler builds one or two tokens and hands them to Push, which appends the token, lets it react
 * and then has the head of the queue execute the sentence. A done or failed result empties the
 * queue, so tokens live on between pushes only while a sentence is still waiting for words. The
 * number tables turn token values into unit ids, and replies go through one function pointer
 * shared by the whole program.
 */
#include "Game/voicetokenqueue.h"

#include <strings.h>

#include <cstdlib>

#include "Game/voicetoken.h"
#include "baselib/commands/commandmanager.h"
#include "net/esoundplayer.h"

namespace {

// The position is the vehicle number: VehicleUnit(3) gives "DLK". A new or moved entry renumbers
// those behind it and needs the same change in kVehicleDepartments.
const char* const kVehicleUnits[28] = {"RW",  "GTF", "TLF", "DLK", "FLB",  "LPF",  "DEKON", "TFMB", "LF",   "STW",
                                       "MTW", "SW",  "WAW", "GTW", "PHC",  "FLIGHT", "NEF", "RTW",  "RHF",  "ITW",
                                       "RHC", "FGRI", "ASF", "FGRR", "FGRB", "FGRT", "TRL", "SEKHC"};
// Runs parallel to kVehicleUnits: 0 to 8 are fire, 9 to 15 police, 16 to 20 ambulance, 21 to 26
// technical. Number 27 goes back to police, so the ranges alone do not give the department.
const int kVehicleDepartments[28] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 1};
const char* const kPersonnelUnits[13] = {"FIREFIGHTER", "FIREFIGHTERMASK", "FIREFIGHTERABC", "DIVER",    "POLICEMAN",
                                         "SHOOTER",     "SHARP SHOOTER",   "PROFILER",       "SCOUT",    "ENGINEER",
                                         "PARAMEDICS",  "DOCTOR",          "DOG LEADER"};

// Without a sequencer of its own, the reply plays its first sample here.
void PlayFirst(const std::vector<BLWString>& samples) {
  if (samples.empty()) return;
  if (ESoundPlayer* sound = ESoundPlayer::GetInstance()) sound->PlayLocalSample(samples.front(), false);
}

// Never null: it starts as PlayFirst and SetReplyPlayer puts PlayFirst in for null, so Reply can
// call it without a test.
VoiceTokenQueue::ReplyPlayer gReplyPlayer = PlayFirst;

// An empty argument or one that does not begin with a number gives 0, so a bare "vehicletoken"
// means vehicle 0.
int Number(const BLString& args) { return std::atoi(args.Text()); }

// The queue owns the new token. The result of Push is dropped, so the handler answers true even
// when the sentence fails.
bool PushVerb(int verb) {
  VoiceTokenQueue::GetInstance()->Push(new VoiceVerbToken(verb));
  return true;
}

// The verb has to go in first: a number token that heads the queue fails at once and the queue is
// emptied.
bool SelectToken(const BLString& args) {
  VoiceTokenQueue* queue = VoiceTokenQueue::GetInstance();
  queue->Push(new VoiceVerbToken(2));
  queue->Push(new VoiceNumberToken(Number(args)));
  return true;
}
bool GoHomeToken(const BLString&) { return PushVerb(3); }
bool EmptyCarToken(const BLString&) { return PushVerb(4); }
// The word's place gives the verb: "fire" is 5, "pol" 6, "amb" 7, "tec" 8 and "close" 9. An
// unknown word pushes nothing and leaves the waiting sentence as it was.
bool SwitchToken(const BLString& args) {
  static const char* const kWords[] = {"fire", "pol", "amb", "tec", "close"};
  for (int i = 0; i < 5; ++i)
    if (strcasecmp(args.Text(), kWords[i]) == 0) return PushVerb(5 + i);
  return true;
}
bool QuitToken(const BLString&) { return PushVerb(1); }
bool VehicleToken(const BLString& args) {
  VoiceTokenQueue::GetInstance()->Push(new VoiceVehicleToken(Number(args)));
  return true;
}
bool SendToken(const BLString&) { return PushVerb(10); }
bool SendToToken(const BLString&) { return PushVerb(11); }
bool PosToken(const BLString& args) {
  const char* text = args.Text();
  if (text[0] == 0) return true;
  VoiceTokenQueue* queue = VoiceTokenQueue::GetInstance();
  // Columns count from zero and rows are taken as spoken: "c12" pushes column 2, then number 12.
  queue->Push(new VoiceGridToken(static_cast<int>(text[0]) - 'a'));
  // Holds at most two characters of the row, and the last zero ends the text for atoi. A letter
  // alone gives row 0.
  char row[3] = {0, 0, 0};
  for (int i = 0; i < 2 && text[1 + i] != 0; ++i) row[i] = text[1 + i];
  queue->Push(new VoiceNumberToken(std::atoi(row)));
  return true;
}
bool CrewToken(const BLString& args) {
  VoiceTokenQueue::GetInstance()->Push(new VoiceCrewToken(Number(args)));
  return true;
}
bool AddCrewToken(const BLString&) { return PushVerb(12); }
bool RemoveCrewToken(const BLString&) { return PushVerb(13); }
bool AddVehicleToken(const BLString&) { return PushVerb(14); }
bool RemoveVehicleToken(const BLString&) { return PushVerb(15); }
bool LocToken(const BLString& args) {
  VoiceTokenQueue::GetInstance()->Push(new VoiceLocationToken(Number(args)));
  return true;
}
bool BriefingToken(const BLString&) { return PushVerb(16); }
bool ObjectivesToken(const BLString&) { return PushVerb(17); }
bool MapToken(const BLString&) { return PushVerb(18); }
bool TipsToken(const BLString&) { return PushVerb(19); }
bool QuestToken(const BLString&) { return PushVerb(20); }
bool MainMenuToken(const BLString&) { return PushVerb(21); }
bool CameraToken(const BLString&) { return PushVerb(22); }
bool CamPosToken(const BLString& args) {
  const int slot = Number(args);
  // Slots run from 1 to 3. Any other number becomes 0 but is still pushed, so the head token gets
  // to see it and decide.
  VoiceTokenQueue::GetInstance()->Push(new VoiceCameraSlotToken(slot >= 1 && slot <= 3 ? slot : 0));
  return true;
}
bool SetToken(const BLString&) { return PushVerb(23); }
bool DeleteToken(const BLString&) { return PushVerb(24); }

}  // namespace

VoiceTokenQueue::VoiceTokenQueue() = default;

VoiceTokenQueue::~VoiceTokenQueue() { Clear(); }

int VoiceTokenQueue::Push(VoiceToken* token) {
  if (token == nullptr) return VoiceToken::kFailed;
  // Clearing comes before the append; the other way round the new token would be deleted along
  // with the old sentence.
  if (token->StartsSentence() == VoiceToken::kClearsQueue) Clear();
  mTokens.push_back(token);
  int result = token->OnAdded();
  // The head executes only if the new token left the result open. For the first word of a sentence
  // the head is the new token itself. The queue is tested again because OnAdded runs code that may
  // have emptied it.
  if (result == VoiceToken::kWait && !mTokens.empty()) result = mTokens.front()->Execute();
  // After this the pushed token may be deleted, so callers get only the result and must not use
  // their pointer again.
  if (result == VoiceToken::kDone || result == VoiceToken::kFailed) Clear();
  return result;
}

VoiceToken* VoiceTokenQueue::GetToken(int position) const {
  return position >= 0 && position < GetCount() ? mTokens[static_cast<size_t>(position)] : nullptr;
}

void VoiceTokenQueue::Clear() {
  // A token's destructor may look at the queue: take the tokens out first.
  std::vector<VoiceToken*> tokens;
  // While the tokens are deleted the queue already counts zero, and a nested Clear finds nothing
  // to delete twice.
  tokens.swap(mTokens);
  for (VoiceToken* token : tokens) delete token;
}

const char* VoiceTokenQueue::VehicleUnit(int number) { return number >= 0 && number < 28 ? kVehicleUnits[number] : nullptr; }
int VoiceTokenQueue::VehicleDepartment(int number) { return number >= 0 && number < 28 ? kVehicleDepartments[number] : -1; }
const char* VoiceTokenQueue::PersonnelUnit(int number) {
  return number >= 0 && number < 13 ? kPersonnelUnits[number] : nullptr;
}

void VoiceTokenQueue::SetReplyPlayer(ReplyPlayer player) { gReplyPlayer = player != nullptr ? player : PlayFirst; }
void VoiceTokenQueue::Reply(const std::vector<BLWString>& samples) { gReplyPlayer(samples); }
BLWString VoiceTokenQueue::Speech(int number) {
  return BLWString::Printf(u"mod:Audio/FX/voices/Speech/speech%d.wav", number);
}

void VoiceTokenQueue::InstallCommands() {
  CommandManager* commands = CommandManager::GetInstance();
  // Without a command manager no handler is set, and the caller is not told.
  if (commands == nullptr) return;
  commands->SetHandler("selecttoken", SelectToken);
  commands->SetHandler("gohometoken", GoHomeToken);
  commands->SetHandler("emptycartoken", EmptyCarToken);
  commands->SetHandler("switchtoken", SwitchToken);
  commands->SetHandler("quittoken", QuitToken);
  commands->SetHandler("vehicletoken", VehicleToken);
  commands->SetHandler("sendtoken", SendToken);
  commands->SetHandler("sendtotoken", SendToToken);
  commands->SetHandler("postoken", PosToken);
  commands->SetHandler("crewtoken", CrewToken);
  commands->SetHandler("addcrewtoken", AddCrewToken);
  commands->SetHandler("removecrewtoken", RemoveCrewToken);
  commands->SetHandler("addvehicletoken", AddVehicleToken);
  commands->SetHandler("removevehicletoken", RemoveVehicleToken);
  commands->SetHandler("loctoken", LocToken);
  commands->SetHandler("briefingtoken", BriefingToken);
  commands->SetHandler("objectivestoken", ObjectivesToken);
  commands->SetHandler("maptoken", MapToken);
  commands->SetHandler("tipstoken", TipsToken);
  commands->SetHandler("questtoken", QuestToken);
  commands->SetHandler("mainmenutoken", MainMenuToken);
  commands->SetHandler("cameratoken", CameraToken);
  commands->SetHandler("campostoken", CamPosToken);
  commands->SetHandler("settoken", SetToken);
  commands->SetHandler("deletetoken", DeleteToken);
}
