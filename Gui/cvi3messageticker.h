#pragma once
// CVi3MessageTicker: the news line that runs from right to left through a one-line box of another
// window ("boxMessageTicker" with the text "messagetext"). Messages queue, join the running text as
// room becomes free, separated by "   +++   ", are split when longer than the room and leave at
// the front as they scroll out. It runs on UI time and travels with the saved game.
#include <vector>

#include "baselib/strings/blwstring.h"

class Archive;
class UIContainer;
class UIElement;
class UIStaticText;

struct TickerEntry {
  BLWString mText;
  float mWidth = 0.0f;
  bool mShown = false;
  bool mContinuation = false;
  int mId = 0;
  float mRed = 1.0f, mGreen = 1.0f, mBlue = 1.0f;
};

class CVi3MessageTicker {
 public:
  static constexpr const char16_t* kSeparator = u"   +++   ";
  // The largest saved ticker a load takes.
  static constexpr int kMaxEntries = 1024;
  static constexpr int kMaxTextLength = 4096;
  enum State { kClosing = 0, kRunOut = 1, kStartRequested = 2, kWaiting = 3, kIdle = 4, kScrolling = 5 };

  CVi3MessageTicker();

  // The box and text of a window; false when the window has none (nothing changes then).
  bool BindTo(UIContainer* window);
  int AddText(const BLWString& text, float red, float green, float blue);
  int AddLocalizedText(const char* id, float red, float green, float blue);
  // Here for a receiver of 0 or less; a host also sends it to the clients for a receiver not 0.
  int AddLocalizedMessageTo(const char* id, int receiver, float red, float green, float blue);
  int AddLocalizedMessage(const char* id, float red, float green, float blue) {
    return AddLocalizedMessageTo(id, -1, red, green, blue);
  }
  bool Remove(int id);
  void Clear();
  // Every frame.
  void Tick();
  void SetFrozen(bool frozen) { mFrozen = frozen; }
  bool IsFrozen() const { return mFrozen; }
  void SetSpeed(float speed) { mSpeed = speed; }
  float GetSpeed() const { return mSpeed; }

  void SaveState(Archive& archive) const;
  // False (logged with the field) for a damaged block: the ticker is cleared.
  bool LoadState(Archive& archive);

  // The width of a text in the bound element's font (virtual units); tests put their own in.
  using MeasureFunction = float (*)(const BLWString& text);
  static void SetMeasureFunction(MeasureFunction measure);
  // The entry keeps the characters that fit the room; the rest comes back as a continuation
  // (null when nothing is split: no room, the whole text fits, or not even one character does).
  TickerEntry* Split(TickerEntry& entry, float room);

  const std::vector<TickerEntry*>& GetEntries() const { return mEntries; }
  int GetState() const { return mState; }
  bool IsScrolling() const { return mScrolling; }
  UIStaticText* GetText() const { return mText; }
  int GetNextId() const { return mNextId; }
  ~CVi3MessageTicker();

 private:
  float Measure(const BLWString& text) const;
  float Now() const;
  void Scroll();
  void ResetText();
  void AppendRunning(const BLWString& text);

  bool mFrozen = false;
  UIElement* mBox = nullptr;
  UIStaticText* mText = nullptr;
  std::vector<TickerEntry*> mEntries;  // owned
  bool mScrolling = false;
  float mSpeed = 70.0f;
  float mLastTime = 0.0f;
  float mStartX = 0.0f;
  int mState = kIdle;
  float mStateTime = 0.0f;
  int mNextId = 0;
};
