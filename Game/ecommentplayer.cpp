/*
 * Works off the supervisor's queue one entry at a time. PlayComment and PlayHint create the
 * entries, and Update takes the head off once neither a sound nor a video is running and hands it
 * to Start. The sound handle and the video pointer together say whether something plays. PlayVideo
 * can also be called without an entry and then replaces the running video.
 */
#include "Game/ecommentplayer.h"

#include "Game/game.h"
#include "Game/screens.h"
#include "Game/sessionevents.h"
#include "audio/ahelper.h"
#include "baselib/console/console.h"
#include "gfx/vvideotexture.h"
#include "net/esoundplayer.h"

namespace {

constexpr char16_t kSupervisorFolder[] = u"mod:Supervisor/";
constexpr char16_t kSupervisorTexture[] = u"base:Textures/Buffer/supervisor.dds";

bool SamplePlaying(int handle) {
  AHelper* sound = AHelper::GetExisting();
  return sound != nullptr && sound->IsSamplePlaying(handle);
}

}  // namespace

ECommentPlayer::ECommentPlayer() = default;

ECommentPlayer::~ECommentPlayer() { Clear(); }

// The length test rejects an empty name. What stands between folder and extension may hold no
// separator, colon or control character and may not begin with a dot: "mod:Supervisor/intro.mpg"
// passes, "mod:Supervisor/a/b.mpg" does not.
bool ECommentPlayer::IsSupervisorVideo(const BLWString& videoFile) {
  const BLWString folder(kSupervisorFolder);
  const int prefix = folder.Length();
  const int length = videoFile.Length();
  if (length <= prefix + 4 || !(videoFile.Left(prefix) == folder) || !(videoFile.Right(4) == BLWString(u".mpg")))
    return false;
  const BLWString name = videoFile.Mid(prefix, length - prefix - 4);
  for (int i = 0; i < name.Length(); ++i) {
    const char16_t c = name[i];
    if (c == u'/' || c == u'\\' || c == u':' || c < 32) return false;
  }
  return !(name == BLWString(u".")) && !(name == BLWString(u"..")) && name.Find(u'.') != 0;
}

// The entry belongs to the queue: Update deletes it right after starting it, Clear at once, so the
// returned pointer is good only until then.
ECommentPlayer::Entry* ECommentPlayer::PlayComment(const BLWString& name) {
  Entry* entry = new Entry;
  entry->kind = kComment;
  entry->name = name;
  entry->videoFile = BLWString::Printf(u"%s%s.mpg", kSupervisorFolder, name.c_str());
  mQueue.Append(entry);
  return entry;
}

ECommentPlayer::Entry* ECommentPlayer::PlayHint(const BLWString& name, const BLWString& soundFile) {
  Entry* entry = new Entry;
  entry->kind = kHint;
  entry->name = name;
  entry->soundFile = soundFile;
  // Hints keep their order among themselves: with H1, C1 queued, a new H2 gives H1, H2, C1.
  for (auto* n = mQueue.GetHead(); n != nullptr; n = n->next) {
    if (n->value->kind == kComment) {
      mQueue.InsertAfter(n->prev, entry);
      return entry;
    }
  }
  mQueue.Append(entry);
  return entry;
}

const ECommentPlayer::Entry* ECommentPlayer::GetEntry(int index) const {
  int i = 0;
  for (auto* n = mQueue.GetHead(); n != nullptr; n = n->next, ++i)
    if (i == index) return n->value;
  return nullptr;
}

void ECommentPlayer::StopVideo() {
  if (mVideo == nullptr) return;
  mVideo->StopPlayback();
  delete mVideo;
  mVideo = nullptr;
}

void ECommentPlayer::Clear() {
  for (auto* n = mQueue.GetHead(); n != nullptr; n = n->next) delete n->value;
  mQueue.Clear();
  if (mSoundHandle != -1)
    if (ESoundPlayer* sound = ESoundPlayer::IsDestroyed() ? nullptr : ESoundPlayer::GetInstance())
      sound->StopLocalSample(mSoundHandle);
  // The window was given this texture's pointer, so it is told to stop before StopVideo deletes
  // the texture.
  if (mVideo != nullptr) {
    screens::StopSupervisorVideo();
    screens::CloseSupervisor();
  }
  StopVideo();
  mSoundHandle = -1;
  mHeld = false;
}

void ECommentPlayer::Update() {
  if (mHeld) return;
  if (mSoundHandle != -1 && !SamplePlaying(mSoundHandle)) mSoundHandle = -1;
  if (mVideo != nullptr) {
    mVideo->Update();
    if (!screens::IsSupervisorBusy()) StopVideo();
  }
  if (mSoundHandle != -1 || mVideo != nullptr) return;
  auto* head = mQueue.GetHead();
  if (head == nullptr) return;
  Entry* entry = head->value;
  mQueue.RemoveAt(head);
  Start(entry);
  delete entry;
}

void ECommentPlayer::Start(Entry* entry) {
  const BLString name = entry->name.ToNarrow();
  if (entry->kind == kHint) {
    ESoundPlayer* sound = ESoundPlayer::IsDestroyed() ? nullptr : ESoundPlayer::GetInstance();
    const int handle = sound != nullptr ? sound->PlayLocalSample(entry->soundFile, false) : 0;
    // A sample that did not start leaves -1; the hint is then only its ticker line and the next
    // Update may go on.
    mSoundHandle = handle > 0 ? handle : -1;
    screens::AddTickerMessage(name.Text(), 1.0f, 1.0f, 1.0f, -1);
  } else {
    PlayVideo(entry->videoFile);
    screens::AddTickerMessage(name.Text(), 1.0f, 1.0f, 0.0f, -1);
  }
}

void ECommentPlayer::PlayVideo(const BLWString& videoFile) {
  StopVideo();
  // The check comes after StopVideo, so a refused name still ends the video that was running.
  if (!IsSupervisorVideo(videoFile)) {
    LogPrintf("?Supervisor video refused: %S", videoFile.Text());
    return;
  }
  VVideoTexture* video = new VVideoTexture();
  if (!video->Initialize(videoFile, BLWString(kSupervisorTexture), true, false)) {
    delete video;
    return;
  }
  mVideo = video;
  screens::ShowSupervisorVideo(mVideo);
  // Reached only when the video could be opened here; a refused or failed one is not announced.
  if (gGame != nullptr && gGame->IsServerSessionMode()) {
    const SessionEvents& events = GetSessionEvents();
    if (events.playSupervisorVideo != nullptr) events.playSupervisorVideo(videoFile);
  }
}
