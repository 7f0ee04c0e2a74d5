/*
 * Runs a queue of messages as one moving text. Added messages wait in mEntries; Tick opens the
 * base window's ticker line, waits until that window stands still and then lets Scroll move the
 * text left, drop what has left at the front and append waiting messages at the back. The shown
 * entries form the head of the queue, and their texts joined in order are the element's text, so a
 * change to one must be matched in the other. BindTo has to succeed before anything can move, and
 * x positions are judged against mStartX.
 */
#include "Gui/cvi3messageticker.h"

#include "Gui/cvi3basewindow.h"
#include "Gui/ingamewindows.h"

#include <cmath>

#include "Game/game.h"
#include "app/stringsmetalist.h"
#include "baselib/console/console.h"
#include "baselib/streams/archive.h"
#include "ui/uicontainer.h"
#include "ui/uimanager.h"
#include "ui/uistatictext.h"
#include "world/blockreader.h"

namespace {

CVi3MessageTicker::MeasureFunction sTickerMeasure = nullptr;

}  // namespace

void CVi3MessageTicker::SetMeasureFunction(MeasureFunction measure) { sTickerMeasure = measure; }

CVi3MessageTicker::CVi3MessageTicker() = default;

CVi3MessageTicker::~CVi3MessageTicker() {
  for (TickerEntry* e : mEntries) delete e;
}

// With neither a measure function nor a bound element the width is 0, and an entry added then
// keeps that 0 until its text is measured again.
float CVi3MessageTicker::Measure(const BLWString& text) const {
  if (sTickerMeasure != nullptr) return sTickerMeasure(text);
  if (mText == nullptr) return 0.0f;
  // The element measures in its own font: its text is swapped for the moment.
  const BLWString shown = mText->GetText();
  mText->SetText(text);
  const float width = mText->GetTextWidth();
  // Puts the running text back; without this the line would show the measured text.
  mText->SetText(shown);
  return width;
}

// Without a UI manager the time stands at 0.
float CVi3MessageTicker::Now() const {
  UIManager* manager = UIManager::GetExisting();
  return manager != nullptr ? manager->GetTime() : 0.0f;
}

bool CVi3MessageTicker::BindTo(UIContainer* window) {
  if (window == nullptr) return false;
  UIBase* box = window->FindElementById("boxMessageTicker");
  UIBase* text = window->FindElementById("messagetext");
  UIStaticText* element = dynamic_cast<UIStaticText*>(text);
  // Both elements are checked before a member is assigned, so a failed call leaves the earlier
  // binding in force.
  if (box == nullptr || box->AsElement() == nullptr || element == nullptr) return false;
  mBox = box->AsElement();
  mText = element;
  mText->SetX(0.0f);
  mText->SetSingleLine(true);
  mStartX = mText->GetX();
  mLastTime = 0.0f;
  mScrolling = false;
  // The queue, mState and the element's characters are not touched here; a caller that wants an
  // empty line calls Clear afterwards.
  ResetText();
  return true;
}

void CVi3MessageTicker::ResetText() {
  if (mText == nullptr || mBox == nullptr) return;
  // Parks the text just past the right edge: with a box 400 wide and mStartX 0 it waits at x 400.
  mText->SetPosition(mBox->GetWidth() + mStartX, mText->GetY());
}

void CVi3MessageTicker::AppendRunning(const BLWString& text) {
  if (mText != nullptr) mText->SetText(mText->GetText() + text);
}

// Returns the new entry's id, counted up from 1, or -1 when the text is empty and nothing is
// queued.
int CVi3MessageTicker::AddText(const BLWString& text, float red, float green, float blue) {
  if (text.IsEmpty()) return -1;
  TickerEntry* entry = new TickerEntry();
  entry->mText = text;
  entry->mWidth = Measure(text);
  entry->mId = ++mNextId;
  entry->mRed = red;
  entry->mGreen = green;
  entry->mBlue = blue;
  mEntries.push_back(entry);
  // The first entry wakes the ticker. From idle the base window must be asked to open; from
  // another state the entry goes straight to waiting.
  if (mEntries.size() == 1) mState = mState == kIdle ? kStartRequested : kWaiting;
  return entry->mId;
}

int CVi3MessageTicker::AddLocalizedText(const char* id, float red, float green, float blue) {
  StringsMetaList* strings = StringsMetaList::GetInstance();
  const BLWString text = strings != nullptr ? strings->GetString(id != nullptr ? id : "") : BLWString();
  return AddText(text, red, green, blue);
}

int CVi3MessageTicker::AddLocalizedMessageTo(const char* id, int receiver, float red, float green, float blue) {
  const int added = receiver <= 0 ? AddLocalizedText(id, red, green, blue) : -1;
  // The clients' copy goes with the game-message event once that event is built.
  return added;
}

bool CVi3MessageTicker::Remove(int id) {
  if (id < 0 || id > mNextId) return false;
  for (size_t i = 0; i < mEntries.size(); ++i) {
    if (mEntries[i]->mId != id) continue;
    // A shown entry's characters are already in the running text, and Scroll later cuts them off
    // by the entry's length. Deleting the entry here would break that match.
    if (mEntries[i]->mShown) return false;
    delete mEntries[i];
    mEntries.erase(mEntries.begin() + static_cast<long>(i));
    return true;
  }
  return false;
}

// mNextId and mFrozen survive, so ids handed out earlier are not reused and a frozen ticker stays
// frozen.
void CVi3MessageTicker::Clear() {
  for (TickerEntry* e : mEntries) delete e;
  mEntries.clear();
  if (mText != nullptr) mText->SetText(BLWString(u""));
  mLastTime = 0.0f;
  mScrolling = false;
  ResetText();
  mState = kIdle;
  CVi3BaseWindow* base = ingame::BaseWindow();
  if (base != nullptr && base->GetState() == CVi3BaseWindow::kTicker) base->Collapse(false);
}

// The caller owns the returned rest and must queue it directly behind the entry. It gets its own
// id, so the id that AddText returned keeps naming the first part.
TickerEntry* CVi3MessageTicker::Split(TickerEntry& entry, float room) {
  if (entry.mText.IsEmpty() || !(room > 0.0f) || room > entry.mWidth) return nullptr;
  const int length = entry.mText.Length();
  // A text that measures nothing (no glyphs) is shown whole.
  if (!(entry.mWidth > 0.0f)) return nullptr;
  // A first guess that takes the characters as equally wide: 100 characters of width 500 in a room
  // of 200 give 40. The loop then shortens the piece until its measured width fits; it never
  // lengthens it.
  int n = static_cast<int>(static_cast<float>(length) * room / entry.mWidth);
  if (n > length) n = length;
  float width = 0.0f;
  while (n > 0) {
    width = Measure(entry.mText.Left(n));
    if (width <= room) break;
    --n;
  }
  if (n <= 0 || n >= length) return nullptr;
  TickerEntry* rest = new TickerEntry();
  rest->mText = entry.mText.Mid(n, length - n);
  rest->mWidth = Measure(rest->mText);
  rest->mContinuation = true;
  rest->mId = ++mNextId;
  rest->mRed = entry.mRed;
  rest->mGreen = entry.mGreen;
  rest->mBlue = entry.mBlue;
  entry.mText = entry.mText.Left(n);
  entry.mWidth = width;
  return rest;
}

void CVi3MessageTicker::Tick() {
  const float now = Now();
  // Scroll goes before the switch, so a queue found empty sets kRunOut and is handled in the same
  // tick.
  if (mScrolling) Scroll();
  CVi3BaseWindow* base = ingame::BaseWindow();
  const bool baseMoving = base != nullptr && base->IsMoving();
  switch (mState) {
    case kClosing:
      if (!baseMoving) mState = kIdle;
      break;
    case kRunOut:
      mState = kClosing;
      mStateTime = now;
      if (base != nullptr) {
        base->SetTickerActive(false);
        if (base->GetState() == CVi3BaseWindow::kTicker) base->Collapse(false);
      }
      break;
    case kStartRequested:
      if (base != nullptr) {
        base->SetTickerActive(true);
        // Opens the line only from the collapsed state; a base window showing something else is
        // left as it is.
        if (base->GetState() == CVi3BaseWindow::kCollapsed) base->SetState(CVi3BaseWindow::kTicker);
      }
      mStateTime = now;
      mState = kWaiting;
      break;
    case kWaiting:
      if (base != nullptr && base->IsMoving()) break;
      mState = kScrolling;
      mScrolling = true;
      // Starts the clock now, so the time spent waiting does not count as movement.
      mLastTime = now;
      break;
    default:
      break;
  }
}

void CVi3MessageTicker::Scroll() {
  const float now = Now();
  if (mFrozen) {
    // Time keeps being followed while frozen; otherwise the text would jump ahead when released.
    mLastTime = now;
    return;
  }
  if (mText == nullptr || mBox == nullptr) return;
  const float w = mBox->GetWidth();
  if (mEntries.empty()) {
    mLastTime = 0.0f;
    mScrolling = false;
    ResetText();
    mState = kRunOut;
    return;
  }
  float x = mText->GetX();
  TickerEntry* first = mEntries.front();
  // The first message is out once the text has moved left by more than its width. With mStartX 0,
  // x -210 and a width of 205 it goes, and adding the width puts x at -5, so the remaining text
  // stays where it was on screen.
  if (first->mShown && mStartX - x > first->mWidth) {
    const BLWString& text = mText->GetText();
    const int cut = first->mText.Length();
    if (text.Length() > cut) {
      mText->SetText(text.Mid(cut, text.Length() - cut));
      x += first->mWidth;
    } else {
      mText->SetText(BLWString(u""));
      // Nothing is left to show, so the next message enters from the right edge again.
      x = mStartX + w;
    }
    mText->SetPosition(x, mText->GetY());
    delete first;
    mEntries.erase(mEntries.begin());
    if (mEntries.empty()) return;
  }
  // Counts the shown entries at the head and sums their widths in e; the running text therefore
  // ends at x + e.
  size_t shown = 0;
  float e = 0.0f;
  while (shown < mEntries.size() && mEntries[shown]->mShown) e += mEntries[shown++]->mWidth;
  const float elementWidth = mText->GetWidth();
  if (shown < mEntries.size()) {
    if (shown > 0 && w > e + x - mStartX) {
      // The gap before the next message is filled with blanks.
      BLWString filler;
      float fillerWidth = 0.0f;
      // With a box 400 wide, mStartX 0, x -250 and e 600 the text ends at 350, which leaves a gap
      // of 50.
      const float gap = w - (e + x - mStartX);
      for (int i = 0; i < 1024 && fillerWidth < gap; ++i) {
        filler = filler + BLWString(u"  ");
        const float measured = Measure(filler);
        // Stops when more blanks add no width, since the gap could then never be filled.
        if (!(measured > fillerWidth)) break;
        fillerWidth = measured;
      }
      if (fillerWidth > 0.0f) {
        TickerEntry* last = mEntries[shown - 1];
        // The blanks go to the last shown message if the element still has room for them,
        // otherwise to the front of the next one. Either way the entry's text and width grow
        // together.
        if (elementWidth >= fillerWidth + e) {
          last->mText = last->mText + filler;
          last->mWidth += fillerWidth;
          AppendRunning(filler);
          e += fillerWidth;
        } else {
          TickerEntry* next = mEntries[shown];
          next->mText = filler + next->mText;
          next->mWidth += fillerWidth;
        }
      }
    }
    if (shown > 0) {
      TickerEntry* last = mEntries[shown - 1];
      const float lastStart = x + e - last->mWidth;
      const float reach = x + e - mStartX;
      // The next message joins once the last one has begun to enter the box and the text's end is
      // at most four seconds of travel past the right edge: 280 units at a speed of 70.
      if (lastStart < mStartX + w && reach <= w + 4.0f * mSpeed) {
        TickerEntry* next = mEntries[shown];
        // What would remain after the whole next message. With an element 2000 wide and e 1500, a
        // message of 400 leaves 100 and joins whole; one of 600 gives -100, so it is split at the
        // free 500.
        const float r = elementWidth - (next->mWidth + e);
        if (r > 50.0f) {
          if (!next->mContinuation) {
            next->mText = BLWString(kSeparator) + next->mText;
            next->mWidth = Measure(next->mText);
          }
          next->mShown = true;
          AppendRunning(next->mText);
        } else if (r + next->mWidth > 4.0f * mSpeed) {
          if (TickerEntry* rest = Split(*next, r + next->mWidth)) {
            mEntries.insert(mEntries.begin() + static_cast<long>(shown) + 1, rest);
          }
          next->mShown = true;
          AppendRunning(next->mText);
        }
      }
    } else {
      TickerEntry* next = mEntries.front();
      // Nothing is running, so the message starts without a separator and may use the element's
      // full width.
      if (next->mWidth > elementWidth)
        if (TickerEntry* rest = Split(*next, elementWidth)) mEntries.insert(mEntries.begin() + 1, rest);
      next->mShown = true;
      AppendRunning(next->mText);
    }
  }
  float t = now;
  // After a pause of more than two seconds the text stays put for this frame instead of leaping.
  if (t - mLastTime > 2.0f) mLastTime = t;
  x -= (t - mLastTime) * mSpeed;
  mLastTime = t;
  mText->SetPosition(x, mText->GetY());
}

// LoadState reads these fields in the same order and with the same types; change both together.
void CVi3MessageTicker::SaveState(Archive& archive) const {
  archive.Write(static_cast<unsigned char>(mFrozen ? 1 : 0));
  archive.Write(static_cast<int>(mNextId));
  archive.Write(static_cast<unsigned char>(mScrolling ? 1 : 0));
  archive.Write(mSpeed);
  archive.Write(mStartX);
  archive.Write(static_cast<int>(mState));
  archive.Write(mStateTime);
  archive.Write(static_cast<int>(mEntries.size()));
  for (const TickerEntry* e : mEntries) {
    archive.Write(static_cast<unsigned char>(e->mShown ? 1 : 0));
    archive.Write(e->mText);
    archive.Write(static_cast<int>(e->mId));
    archive.Write(static_cast<unsigned char>(e->mContinuation ? 1 : 0));
    archive.Write(e->mWidth);
  }
  archive.Write(static_cast<unsigned char>(mText != nullptr ? 1 : 0));
  if (mText != nullptr) {
    archive.Write(mText->GetX());
    archive.Write(mText->GetY());
    archive.Write(mText->GetText());
  }
}

bool CVi3MessageTicker::LoadState(Archive& archive) {
  // Empties the ticker first, so a damaged block leaves it empty and the assignment of mEntries
  // below drops no live entries.
  Clear();
  ArchiveBlockReader in(archive, "the message ticker");
  auto flag = [&](bool& out, const char* field) {
    uint8_t b = 0;
    if (!in.Byte(b, field)) return false;
    if (b > 1) return in.Fail("%s is %u", field, b);
    out = b != 0;
    return true;
  };
  auto finite = [&](float& v, const char* field) {
    if (!in.Float(v, field)) return false;
    if (!std::isfinite(v)) return in.Fail("%s is not a finite number", field);
    return true;
  };
  auto text = [&](BLWString& out, const char* field) {
    if (!in.Wide(out, field)) return false;
    if (out.Length() > kMaxTextLength) return in.Fail("%s holds %d characters, more than %d", field, out.Length(), kMaxTextLength);
    return true;
  };
  // Values are read into locals and reach the members only after the whole block has passed its
  // checks.
  bool frozen = false, scrolling = false;
  int32_t nextId = 0, state = 0, count = 0;
  float speed = 0.0f, startX = 0.0f, stateTime = 0.0f;
  std::vector<TickerEntry*> entries;
  bool ok = flag(frozen, "the frozen flag") && in.Int(nextId, "the next id") && flag(scrolling, "the scrolling flag") &&
            finite(speed, "the speed") && finite(startX, "the start position") && in.Int(state, "the state") &&
            finite(stateTime, "the state time") && in.Int(count, "the entry count");
  if (ok && (state < 0 || state > 5)) ok = in.Fail("the state %d is not 0 to 5", state);
  if (ok && (count < 0 || count > kMaxEntries)) ok = in.Fail("the entry count %d is not 0 to %d", count, kMaxEntries);
  if (ok && nextId < 0) ok = in.Fail("the next id %d is negative", nextId);
  for (int i = 0; ok && i < count; ++i) {
    TickerEntry* e = new TickerEntry();
    // Stored before its fields are read, so the failure path below also deletes a half-read entry.
    entries.push_back(e);
    int32_t id = 0;
    ok = flag(e->mShown, "an entry's shown flag") && text(e->mText, "an entry's text") && in.Int(id, "an entry's id") &&
         flag(e->mContinuation, "an entry's continuation flag") && finite(e->mWidth, "an entry's width");
    e->mId = id;
  }
  bool bound = false;
  float x = 0.0f, y = 0.0f;
  BLWString running;
  if (ok) ok = flag(bound, "the text flag");
  // The position and text are read even when no element is bound now, because they are part of the
  // block.
  if (ok && bound) ok = finite(x, "the text's x") && finite(y, "the text's y") && text(running, "the running text");
  if (!ok) {
    for (TickerEntry* e : entries) delete e;
    LogPrintf("?CVi3MessageTicker::LoadState: the ticker's block is damaged; the ticker starts empty");
    return false;
  }
  mFrozen = frozen;
  mNextId = nextId;
  mScrolling = scrolling;
  mSpeed = speed;
  mStartX = startX;
  mState = state;
  mStateTime = stateTime;
  mEntries = entries;
  if (bound && mText != nullptr) {
    mText->SetPosition(x, y);
    mText->SetText(running);
  }
  // Continues from the present UI time, so the time since the save does not move the text.
  mLastTime = Now();
  return true;
}
