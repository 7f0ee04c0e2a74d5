/*
 * Computes one checksum over the data files, in slices from Update or in one go in Result. Both
 * drive the same mHash, so Result only finishes what the slices left over and shows the loading
 * screen only in that case. Once the sum is done, Update returns at once until Rebuild starts
 * over.
 */
#include "main/moddatafilelist.h"

#include "Game/game.h"
#include "Gui/cvi3loadingscreen.h"
#include "Gui/cvi3mainmenu.h"
#include "Gui/frontcontroller.h"
#include "editor/editor.h"
#include "engine/core/vision.h"

namespace {
constexpr float kLongFrame = 0.5f;
}  // namespace

ModDataFileList::ModDataFileList() = default;
ModDataFileList::~ModDataFileList() = default;

void ModDataFileList::Rebuild() {
  mHash.Begin();
  mHash.AddDirectory(BLWString(u"mod:Maps/"), BLWString(u"multiplayer.z4m"));
  mHash.AddDirectory(BLWString(u"mod:Prototypes/"), BLWString(u"*.z4p"));
  mHash.AddDirectory(BLWString(u"mod:Specs/"), BLWString(u"*.xml"));
}

void ModDataFileList::Update() {
  if (mHash.IsDone()) return;
  // A mission that just had a long frame gets no extra work.
  if (gGame != nullptr && gGame->GetMission() != nullptr && Vision::Timer.GetTimeDifference() > kLongFrame) return;
  if (gEditor != nullptr) {
    mHash.Abandon();
    return;
  }
  mHash.Step();
}

int32_t ModDataFileList::Result(const char* textId) {
  // Work that is neither done nor active is not taken up again here; the sum is returned as it
  // stands.
  if (!mHash.IsDone() && mHash.IsActive()) {
    if (gMainMenu != nullptr) gMainMenu->StopMainTheme();
    if (gLoadingScreen != nullptr) {
      gLoadingScreen->ShowForMission(-1, 0);
      gLoadingScreen->SetBriefing(BLString(textId != nullptr ? textId : ""));
    }
    // Taken before the loop as the whole: with 40 pending at the start and 10 left, progress is 1
    // - 10/40 = 0.75. A total of 0 skips the division and shows 1.
    const int total = mHash.GetPendingCount();
    while (mHash.IsActive()) {
      mHash.Step();
      float progress = 1.0f;
      if (total > 0) progress = 1.0f - static_cast<float>(mHash.GetPendingCount()) / static_cast<float>(total);
      if (gLoadingScreen != nullptr) gLoadingScreen->SetProgress(progress);
    }
    if (gLoadingScreen != nullptr) gLoadingScreen->Close();
    if (gMainMenu != nullptr) gMainMenu->StartMainTheme();
  }
  return mHash.GetSum();
}
