#pragma once
// The supervisor's comments, played one after another: videos in the
// supervisor window ("mod:Supervisor/<name>.mpg") and hints, a sound with a
// line in the message ticker. Hints stand before every queued comment. A
// cutscene holds the queue; ending a game clears it. On a host every video
// that starts is also sent to the clients.
#include "baselib/containers/list.h"
#include "baselib/core/singleton.h"
#include "baselib/strings/blwstring.h"

class VVideoTexture;

class ECommentPlayer : public Singleton<ECommentPlayer> {
 public:
  enum Kind { kHint = 0, kComment = 1 };
  struct Entry {
    int kind = kHint;
    BLWString name;       // the ticker line's text id, the comment's name
    BLWString soundFile;  // hints
    BLWString videoFile;  // comments
  };

  ECommentPlayer();
  ~ECommentPlayer() override;
  ECommentPlayer(const ECommentPlayer&) = delete;
  ECommentPlayer& operator=(const ECommentPlayer&) = delete;

  // A comment at the end of the queue.
  Entry* PlayComment(const BLWString& name);
  // A hint before the first queued comment (at the end without one).
  Entry* PlayHint(const BLWString& name, const BLWString& soundFile);
  void Hold() { mHeld = true; }
  void Release() { mHeld = false; }
  bool IsHeld() const { return mHeld; }
  // Every entry goes; a hint's sound and the video stop; not held.
  void Clear();
  // Once per frame of a running game: finishes what plays and starts the
  // next entry.
  void Update();
  // The video in the supervisor window (also a host's video on a client).
  // Only "mod:Supervisor/<plain name>.mpg" is played; others are refused
  // with a log line.
  void PlayVideo(const BLWString& videoFile);

  bool IsPlaying() const { return mVideo != nullptr || mSoundHandle != -1; }
  bool IsVideoPlaying() const { return mVideo != nullptr; }
  int GetQueueCount() const { return mQueue.GetCount(); }
  const Entry* GetEntry(int index) const;
  int GetSoundHandle() const { return mSoundHandle; }

  // Whether a name may be played as a supervisor video.
  static bool IsSupervisorVideo(const BLWString& videoFile);

 private:
  void StopVideo();
  void Start(Entry* entry);

  list<Entry*> mQueue;  // owned
  int mSoundHandle = -1;
  VVideoTexture* mVideo = nullptr;  // owned
  bool mHeld = false;
};
