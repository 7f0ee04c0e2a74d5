/*
 * Plays a random voice sample for a command or a reason name. Loading fills a table of names and
 * sample files from XML; a play call looks the name up, draws one of its files and walks the
 * variant folders downwards until a sample starts. The player and clock hooks are shared by the
 * whole process, while the table and the two rate limits belong to the object. An unset hook falls
 * back to the sound helper or the timer manager.
 */
#include "audio/unitvoices.h"

#include "audio/ahelper.h"
#include "audio/audioxml.h"
#include "baselib/console/console.h"
#include "baselib/core/gamerandom.h"
#include "baselib/filesystem/blfilesystem.h"
#include "baselib/threads/timermanager.h"
#include "baselib/xml/xmldocument.h"
#include "baselib/xml/xmlelement.h"
#include "platform/clock.h"

namespace {

int PlayLocalDirect(const BLWString& file, bool looping) {
  AHelper* helper = AHelper::GetExisting();
  return helper != nullptr ? helper->PlaySample(file, looping) : 0;
}

int Play3DDirect(const BLWString& file, float x, float y, float z, bool looping) {
  AHelper* helper = AHelper::GetExisting();
  return helper != nullptr ? helper->PlaySample3D(file, x, y, z, looping) : 0;
}

double TimerSeconds() {
  if (!TimerManager::IsDestroyed())
    if (TimerManager* timers = TimerManager::GetInstance()) return static_cast<double>(timers->GetTime());
  return platform::ClockSeconds();
}

UnitVoices::Player gPlayer;
UnitVoices::Clock gClock;

}  // namespace

void UnitVoices::SetPlayer(const Player& player) { gPlayer = player; }

void UnitVoices::SetClock(const Clock& clock) { gClock = clock; }

const UnitVoices::Player& UnitVoices::GetPlayer() { return gPlayer; }

UnitVoices::UnitVoices() = default;

BLWString UnitVoices::SamplePath(const BLWString& voice, int variant, const BLWString& file) {
  BLWString path(u"mod:/Audio/fx/voices/");
  path += voice;
  path += BLWString::Printf(u"/%i/", variant);
  path += file;
  return path;
}

// Clears the table and the reply times before reading, so a failed load leaves the object empty
// and a second load replaces the first. One object therefore holds either commands or reasons, not
// both.
bool UnitVoices::Load(const char16_t* file, const char* element, const char* operation) {
  mEntries.Clear();
  mLastReplies.Clear();
  XmlDocument document;
  BLString reason;
  if (!ReadSoundXml(file, document, reason)) {
    LogPrintf("?UnitVoices::%s(): could not read '%S' (%s)", operation, file, reason.Text());
    return false;
  }
  const XmlElement* root = document.FirstChildElement();
  for (const XmlElement* e = root != nullptr ? root->FirstChildElement(element) : nullptr; e != nullptr;
       e = e->NextSiblingElement(element)) {
    const char16_t* name = e->Attribute("name");
    if (name == nullptr) continue;
    VoiceEntry entry;
    entry.name = name;
    for (const XmlElement* s = e->FirstChildElement("sample"); s != nullptr; s = s->NextSiblingElement("sample"))
      if (const char16_t* sampleFile = s->Attribute("file")) entry.files.emplace_back(sampleFile);
    // A repeated name replaces the earlier entry's file list instead of adding to it.
    auto* existing = mEntries.Find(entry.name);
    if (existing != nullptr)
      existing->value.files = entry.files;
    else
      mEntries.Insert(entry.name, entry);
  }
  return true;
}

bool UnitVoices::LoadCommands(const char16_t* file) { return Load(file, "command", "LoadCommands"); }

bool UnitVoices::LoadReasons(const char16_t* file) { return Load(file, "reason", "LoadReasons"); }

const VoiceEntry* UnitVoices::FindEntry(const BLWString& name) const {
  auto* n = mEntries.Find(name);
  return n != nullptr ? &n->value : nullptr;
}

void UnitVoices::PlayCommandReply(const BLWString& command, const BLWString& voice, int variant) {
  const VoiceEntry* entry = FindEntry(command);
  if (entry == nullptr) return;
  const double now = gClock.seconds != nullptr ? gClock.seconds() : TimerSeconds();
  auto* last = mLastReplies.Find(command);
  // With a reply stamped at 10.0 s, a call at 13.9 is dropped without renewing the stamp, and one
  // at 14.0 passes.
  if (last != nullptr && now - last->value < 4.0) return;
  // Stamped before a sample is looked for, so a command without a playable file still waits out
  // the 4 seconds.
  if (last != nullptr)
    last->value = now;
  else
    mLastReplies.Insert(command, now);
  if (entry->files.empty()) return;
  const BLWString& file = entry->files[static_cast<size_t>(GameRand()) % entry->files.size()];
  BLFileSystem* fs = BLFileSystem::GetExisting();
  if (fs == nullptr) return;
  const auto play = gPlayer.playLocal != nullptr ? gPlayer.playLocal : PlayLocalDirect;
  // Variant 2 tries folders 2, 1 and 0. A missing file or a handle of 0 moves on to the next lower
  // one, and a negative variant plays nothing.
  for (int k = variant; k >= 0; --k) {
    const BLWString path = SamplePath(voice, k, file);
    if (fs->Exists(path, true) && play(path, false) != 0) return;
  }
}

int UnitVoices::PlayReasonSample(const BLWString& reason, const BLWString& voice, int variant, const float* position) {
  const int step = gClock.step != nullptr ? gClock.step() : 0;
  // mReasonPlayed keeps step 0 from counting as used before the first scream. Without a step hook
  // there is no limit.
  if (gClock.step != nullptr && mReasonPlayed && mReasonStep == step) return 0;
  const VoiceEntry* entry = FindEntry(reason);
  if (entry == nullptr || variant < 0 || entry->files.empty()) return 0;
  const BLWString& file = entry->files[static_cast<size_t>(GameRand()) % entry->files.size()];
  BLFileSystem* fs = BLFileSystem::GetExisting();
  if (fs == nullptr) return 0;
  // Without a position the sample plays at the origin.
  const float x = position != nullptr ? position[0] : 0.0f;
  const float y = position != nullptr ? position[1] : 0.0f;
  const float z = position != nullptr ? position[2] : 0.0f;
  const auto play = gPlayer.play3D != nullptr ? gPlayer.play3D : Play3DDirect;
  for (int k = variant; k >= 0; --k) {
    const BLWString path = SamplePath(voice, k, file);
    if (!fs->Exists(path, true)) continue;
    const int handle = play(path, x, y, z, false);
    if (handle == 0) continue;
    // Marked once a handle exists, so a failed attempt leaves the step open for another scream.
    mReasonPlayed = true;
    mReasonStep = step;
    return handle;
  }
  return 0;
}
