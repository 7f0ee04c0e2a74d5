/*
 * Drives the rows of one window page in two modes: a briefing text, or a list filled from the
 * running mission or from the stored free play entries. Setup has to come first, because
 * everything else works on the element pointers it stores. Adding or changing an entry touches
 * only the deque and sets mChanged; the elements follow when Update finds the box awake and calls
 * Refresh, which fills the rows and then stacks them. A row number is also a position in the
 * deque, which is how a row's button finds its entry.
 */
#include "Gui/cvi3objectives.h"

#include <cmath>

#include "Game/emission.h"
#include "Game/game.h"
#include "Game/missionobjective.h"
#include "Gui/cvi3basewindow.h"
#include "Gui/cvi3messageticker.h"
#include "Gui/ingamewindows.h"
#include "Gui/sysutil.h"
#include "app/stringsmetalist.h"
#include "baselib/console/console.h"
#include "baselib/streams/archive.h"
#include "engine/math/vismath.h"
#include "gfx/gamecamera.h"
#include "gfx/gfxservices.h"
#include "ui/uicontainer.h"
#include "ui/uidefine.h"
#include "ui/uievent.h"
#include "ui/uigeneralbutton.h"
#include "ui/uimanager.h"
#include "ui/uistatictext.h"
#include "ui/uitogglebutton.h"
#include "world/blockreader.h"
#include "world/escene.h"

namespace {

// Null is accepted because a layout may lack an element, so callers pass looked-up pointers
// without testing them.
void Shown(UIElement* element, bool shown) {
  if (element == nullptr) return;
  if (shown) element->Show();
  else element->Hide();
}

// A missing define and a define without a "color" attribute both end in opaque white, so callers
// get a usable colour either way.
Colour ObjectivesColour(UIContainer& window, const char* name) {
  if (UIDefine* define = window.FindDefine(BLString(name), true))
    if (const char16_t* value = define->FindAttribute(u"color")) return Colour(BLString(value).Text());
  return UIRgba(255, 255, 255, 255);
}

// Without a strings list the id itself becomes the visible text.
BLWString Localised(const BLWString& id) {
  StringsMetaList* strings = StringsMetaList::GetInstance();
  return strings != nullptr ? strings->GetString(id.Text()) : id;
}

}  // namespace

// The element pointers are borrowed from the window, so nothing is deleted here.
CVi3Objectives::~CVi3Objectives() = default;

bool CVi3Objectives::Setup(UIContainer* window) {
  if (window == nullptr) return true;
  UIBase* box = window->FindElementById("boxObjectives");
  // Update tests this box before it refreshes; if the layout has none, the rows are not filled by
  // Update.
  mBox = box != nullptr ? box->AsElement() : nullptr;
  mMainText = dynamic_cast<UIStaticText*>(window->FindElementById("ob_maintext"));
  for (int i = 0; i < kRows; ++i) {
    // Row 3 takes "ob_button3", "ob_text3" and so on. The dynamic_cast turns an element of the
    // wrong type into null, and later code tests for that.
    mTicks[i] = dynamic_cast<UIToggleButton*>(window->FindElementById(BLString::Printf("ob_button%d", i)));
    mTexts[i] = dynamic_cast<UIStaticText*>(window->FindElementById(BLString::Printf("ob_text%d", i)));
    mStatus[i] = dynamic_cast<UIStaticText*>(window->FindElementById(BLString::Printf("ob_status%d", i)));
    mScores[i] = dynamic_cast<UIStaticText*>(window->FindElementById(BLString::Printf("ob_score%d", i)));
    mSelect[i] = dynamic_cast<UIGeneralButton*>(window->FindElementById(BLString::Printf("btnSelect%d", i)));
    Shown(mStatus[i], false);
    Shown(mScores[i], false);
    // The tick only displays whether an objective is accomplished, so it must not react to the
    // player.
    if (mTicks[i] != nullptr) mTicks[i]->Disable();
  }
  mMissionColour = ObjectivesColour(*window, "defObjectiveColorMission");
  // In these pairs index 0 is the normal colour and index 1 the highlighted one; FreeplayRows
  // picks the index by focus.
  mRunning[0] = ObjectivesColour(*window, "defRunningColorNormal");
  mRunning[1] = ObjectivesColour(*window, "defRunningColorHighlighted");
  mFailed[0] = ObjectivesColour(*window, "defFailedColorNormal");
  mFailed[1] = ObjectivesColour(*window, "defFailedColorHighlighted");
  mSolved[0] = ObjectivesColour(*window, "defSolvedColorNormal");
  mSolved[1] = ObjectivesColour(*window, "defSolvedColorHighlighted");
  ShowBriefing();
  return true;
}

// Refresh returns at once while mListShown is false, so the rows hidden here stay hidden until
// ShowObjectives is called.
void CVi3Objectives::ShowBriefing() {
  mListShown = false;
  mBriefingShown = true;
  Shown(mMainText, true);
  for (int i = 0; i < kRows; ++i) {
    Shown(mTicks[i], false);
    Shown(mTexts[i], false);
    Shown(mStatus[i], false);
    Shown(mScores[i], false);
    Shown(mSelect[i], false);
  }
}

// Only prepares the rows; their texts and visibility come with the next Refresh.
void CVi3Objectives::ShowObjectives() {
  mListShown = true;
  mBriefingShown = false;
  Shown(mMainText, false);
  for (int i = 0; i < kRows; ++i) {
    // Mission rows keep this colour. In free play, FreeplayRows replaces it with the colour of the
    // entry's state.
    for (UIStaticText* t : {mTexts[i], mStatus[i], mScores[i]})
      if (t != nullptr) t->SetColour(mMissionColour);
    // MissionRows does not touch the select buttons, so without this a button from the free play
    // list could stay beside a mission objective.
    Shown(mSelect[i], false);
  }
}

void CVi3Objectives::SetBriefingText(const char* id) {
  if (id == nullptr || mMainText == nullptr) return;
  mMainText->SetTextID(BLString(id).ToWide());
}

void CVi3Objectives::EnableFreeplayList() {
  mFreeplayList = true;
  // Each call starts with an empty list. DisableFreeplayList only clears the flag and leaves the
  // entries in place.
  mEntries.clear();
  ShowObjectives();
  // FreeplayRows skips its work without this flag, and the old rows would stay on screen.
  mChanged = true;
}

void CVi3Objectives::AddEntry(const BLWString& textId, const VisVector_cl& position, int id) {
  ObjectiveEntry entry;
  entry.textId = textId;
  // The clock is copied now, because the row shows when the event was announced and not the
  // present time. Without a scene the entry reads 00:00.
  if (gScene != nullptr) {
    entry.hour = gScene->mTime[0];
    entry.minute = gScene->mTime[1];
    entry.third = gScene->mTime[2];
  }
  UIManager* manager = UIManager::GetExisting();
  entry.time = manager != nullptr ? manager->GetTime() : 0.0f;
  entry.position = position;
  entry.id = id;
  mEntries.push_front(entry);
  // The newest entry goes to the front, so an eleventh one pushes out the oldest at the back.
  // Removing one is enough, since Read also refuses more than kRows entries.
  if (mEntries.size() > static_cast<size_t>(kRows)) mEntries.pop_back();
  mChanged = true;
  if (CVi3MessageTicker* ticker = ingame::MessageTicker()) ticker->AddLocalizedText(textId.ToNarrow().Text(), 1.0f, 1.0f, 1.0f);
}

void CVi3Objectives::SetEntryState(int id, bool solved, int score) {
  // There is no early exit, so entries that share an id all change together, and an unknown id
  // changes nothing. An entry cannot return to the running state this way.
  for (ObjectiveEntry& e : mEntries)
    if (e.id == id) {
      e.state = solved ? 1 : 2;
      e.score = score;
      mChanged = true;
    }
}

bool CVi3Objectives::JumpToEntry(int row) {
  if (row < 0 || row >= static_cast<int>(mEntries.size()) || gScene == nullptr) return false;
  const ObjectiveEntry& e = mEntries[static_cast<size_t>(row)];
  GameCamera* camera = gfxservice::CurrentCamera();
  if (camera == nullptr) return false;
  const VisVector_cl angles = camera->GetOrientation();
  const VisMatrix3x3_cl r = VisMath_cl::EulerToMatrix(angles.x, angles.y, angles.z);
  // The first column of the rotation is taken as the viewing direction. The target lies 2000 units
  // back along it from the entry, so the camera keeps its angles and looks at the spot. With
  // direction (1, 0, 0) and an entry at (5000, 0, 0) the target is (3000, 0, 0).
  const VisVector_cl direction(r.m[0], r.m[3], r.m[6]);
  const VisVector_cl target(e.position.x - 2000.0f * direction.x, e.position.y - 2000.0f * direction.y,
                            e.position.z - 2000.0f * direction.z);
  const VisVector_cl& now = camera->GetPosition();
  const float dx = now.x - target.x, dy = now.y - target.y, dz = now.z - target.z;
  if (std::sqrt(dx * dx + dy * dy + dz * dz) <= kNearEnough) return false;
  gScene->StartCameraTransition(target, angles, 1.0f, true, true);
  return true;
}

bool CVi3Objectives::OnEvent(const UIEvent& event) {
  if (event.GetType() != UIE_PRESSED || event.GetSender() == nullptr) return false;
  for (int i = 0; i < kRows; ++i)
    if (mSelect[i] != nullptr && event.GetSender() == mSelect[i]) {
      // The press counts as handled even when JumpToEntry refuses, for example because the camera
      // is already near.
      JumpToEntry(i);
      return true;
    }
  return false;
}

void CVi3Objectives::Update() {
  if (mBox != nullptr && !mBox->IsSleeping()) Refresh();
}

void CVi3Objectives::Refresh() {
  if (!mListShown) return;
  if (mFreeplayList) FreeplayRows();
  else MissionRows();
  float y = 0.0f;
  for (int i = 0; i < kRows; ++i) {
    // Sleeping rows are skipped without advancing y, so they leave no gap. With text heights of 20
    // and 40 the first three visible rows start at 0, 23 and 66.
    if (mTexts[i] == nullptr || mTexts[i]->IsSleeping()) continue;
    for (UIElement* e : {static_cast<UIElement*>(mTexts[i]), static_cast<UIElement*>(mStatus[i]),
                         static_cast<UIElement*>(mScores[i]), static_cast<UIElement*>(mTicks[i]),
                         static_cast<UIElement*>(mSelect[i])})
      if (e != nullptr) e->SetY(y);
    y += mTexts[i]->GetTextHeight() + 3.0f;
  }
}

void CVi3Objectives::MissionRows() {
  EMission* mission = gGame != nullptr ? gGame->GetMission() : nullptr;
  int row = 0;
  if (mission != nullptr) {
    const auto& objectives = mission->GetObjectives().GetObjectives();
    // The row limit in the condition drops objectives beyond the tenth.
    for (auto* n = objectives.First(); n != nullptr && row < kRows; n = objectives.Next(n), ++row) {
      MissionObjective* o = n->value;
      if (o == nullptr) continue;
      if (mTexts[row] != nullptr) mTexts[row]->SetText(Localised(o->GetText()));
      if (mStatus[row] != nullptr) mStatus[row]->SetText(BLWString(u""));
      if (mTicks[row] != nullptr) mTicks[row]->SetChecked(o->IsAccomplished());
      Shown(mTicks[row], true);
      Shown(mTexts[row], true);
      Shown(mStatus[row], false);
      Shown(mScores[row], false);
    }
  }
  // row carries on from the loop above, so this hides just the unused rows, or all ten when there
  // is no mission.
  for (; row < kRows; ++row) {
    Shown(mTicks[row], false);
    Shown(mTexts[row], false);
    Shown(mStatus[row], false);
    Shown(mScores[row], false);
  }
}

void CVi3Objectives::FreeplayRows() {
  if (!mChanged) return;
  UIManager* manager = UIManager::GetExisting();
  // Kind 2 shows rows without the clock time and the score as money; other kinds show "07:05 text"
  // and a plain number.
  const bool campaign = gGame != nullptr && gGame->GetFreeplayKind() == 2;
  for (int i = 0; i < kRows; ++i) {
    if (i >= static_cast<int>(mEntries.size())) {
      Shown(mTexts[i], false);
      Shown(mSelect[i], false);
      Shown(mStatus[i], false);
      Shown(mScores[i], false);
      continue;
    }
    const ObjectiveEntry& e = mEntries[static_cast<size_t>(i)];
    Shown(mTicks[i], false);
    const BLWString text = Localised(e.textId);
    if (mTexts[i] != nullptr)
      mTexts[i]->SetText(campaign ? text
                                  : BLWString::Printf(u"%02d:%02d %s", static_cast<int>(e.hour),
                                                      static_cast<int>(e.minute), text.c_str()));
    // The tooltip id is built from the entry's text id: "X" gives "X_TOOLTIP". Finished entries
    // get an empty tooltip.
    if (mSelect[i] != nullptr)
      mSelect[i]->SetTooltip(e.state == 0 ? BLWString::Printf(u"%s_TOOLTIP", e.textId.c_str()) : BLWString(u""));
    const bool focus = manager != nullptr && mSelect[i] != nullptr &&
                       static_cast<const UIBase*>(manager->GetFocus()) == static_cast<const UIBase*>(mSelect[i]);
    // A state other than 1 or 2 counts as running, here and in the status text below.
    const Colour* colours = e.state == 1 ? mSolved : e.state == 2 ? mFailed : mRunning;
    const Colour& c = colours[focus ? 1 : 0];
    const char16_t* status = e.state == 1 ? u"ID_SOLVED" : e.state == 2 ? u"ID_FAILED" : u"ID_RUNNING";
    if (mStatus[i] != nullptr) {
      mStatus[i]->SetText(Localised(BLWString(status)));
      mStatus[i]->SetColour(c);
    }
    if (mTexts[i] != nullptr) mTexts[i]->SetColour(c);
    if (mScores[i] != nullptr) {
      mScores[i]->SetColour(c);
      if (e.state == 1)
        mScores[i]->SetText(campaign ? FormatMoney(static_cast<int32_t>(e.score), true)
                                     : BLWString::Printf(u"%d", static_cast<int>(e.score)));
    }
    Shown(mScores[i], e.state == 1);
    Shown(mTexts[i], true);
    Shown(mStatus[i], true);
    // Running and failed entries keep their button to fly to the place; solved ones lose it and
    // show a score instead.
    Shown(mSelect[i], e.state != 1);
  }
}

bool CVi3Objectives::Write(Archive& archive) {
  // Read expects exactly this order, with the count first, so a change to either must be made in
  // both or existing saved games no longer load.
  archive.Write(static_cast<int>(mEntries.size()));
  for (const ObjectiveEntry& e : mEntries) {
    archive.Write(static_cast<int>(e.hour));
    archive.Write(static_cast<int>(e.minute));
    archive.Write(static_cast<int>(e.third));
    archive.Write(static_cast<int>(e.id));
    archive.Write(e.position);
    archive.Write(e.time);
    archive.Write(static_cast<int>(e.state));
    archive.Write(e.textId);
    archive.Write(static_cast<int>(e.score));
  }
  return true;
}

bool CVi3Objectives::Read(Archive& archive) {
  mEntries.clear();
  ArchiveBlockReader in(archive, "the objectives window");
  int32_t count = 0;
  bool ok = in.Int(count, "the entry count");
  // A larger count would break the ten-entry limit, as AddEntry removes only one entry at a time.
  if (ok && (count < 0 || count > kRows)) ok = in.Fail("the entry count %d is not 0 to %d", count, kRows);
  // Entries are collected in a local list, so a block that turns out damaged halfway leaves none
  // of them in mEntries.
  std::deque<ObjectiveEntry> entries;
  for (int i = 0; ok && i < count; ++i) {
    ObjectiveEntry e;
    // The && chain stops at the first field that fails, so later fields are not read from a broken
    // position.
    ok = in.Int(e.hour, "an entry's hour") && in.Int(e.minute, "an entry's minute") &&
         in.Int(e.third, "an entry's clock value") && in.Int(e.id, "an entry's id") &&
         in.Vector(e.position, "an entry's position") && in.Float(e.time, "an entry's time") &&
         in.Int(e.state, "an entry's state") && in.Wide(e.textId, "an entry's text id") &&
         in.Int(e.score, "an entry's score");
    if (ok && (e.state < 0 || e.state > 2)) ok = in.Fail("an entry's state %d is not 0 to 2", e.state);
    if (ok && e.textId.Length() > kMaxTextIdLength)
      ok = in.Fail("an entry's text id of %d characters is longer than %d", e.textId.Length(), kMaxTextIdLength);
    // JumpToEntry computes a camera target from this position. A NaN would pass its distance test,
    // because comparisons with NaN are false, and reach the camera.
    if (ok && !(std::isfinite(e.position.x) && std::isfinite(e.position.y) && std::isfinite(e.position.z)))
      ok = in.Fail("an entry's position is not finite");
    entries.push_back(e);
  }
  if (!ok) {
    LogPrintf("?CVi3Objectives::Read: the objectives' block is damaged; the list starts empty");
    return false;
  }
  mEntries = entries;
  mChanged = true;
  return true;
}

void CVi3Objectives::BlinkTab(bool on) {
  CVi3BaseWindow* base = ingame::BaseWindow();
  // Without a base window tab is null and the call does nothing.
  if (UIToggleButton* tab = base != nullptr ? base->GetPageTab(CVi3BaseWindow::kBriefing) : nullptr)
    tab->SetBlinking(on, true);
}

void CVi3Objectives::SetTutorialUsable(bool usable) {
  // Stored before the window test, so IsTutorialUsable answers correctly even when there is no
  // base window.
  mTutorialUsable = usable;
  CVi3BaseWindow* base = ingame::BaseWindow();
  if (base == nullptr) return;
  if (UIToggleButton* tab = base->GetPageTab(CVi3BaseWindow::kObjectives)) tab->SetTutorialEnabled(usable);
  base->SetButtonsTutorialUsable(usable);
}
