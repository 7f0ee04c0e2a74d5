/*
 * Shows one unit's record, lets the player pick a crew and a number of vehicles, and turns the
 * choice into EOrder entries on the game's order stack. ShowRecord is the way in: it shows the
 * window, copies the record, fills the panel and seats the default crew. Clicks arrive in OnEvent
 * and change mChosen, mCrewCount and mOrderCount, after which RefreshPricePanel works out prices
 * and buttons anew. Activate may pause the game, and Deactivate, run by FinishHide, ends that
 * pause. The window owns its two preview objects and the add-info dialog.
 */
#include "Gui/cvi3vehicleinfo.h"

#include <limits>

#include "Game/emission.h"
#include "Game/eorder.h"
#include "Game/eunitcatalog.h"
#include "Game/game.h"
#include "Game/localtext.h"
#include "Gui/cvi3addinfodialog.h"
#include "Gui/cvi3freeplaybuysell.h"
#include "Gui/cvi3navigator.h"
#include "Gui/cvi3vehiclebrowser.h"
#include "Gui/freeplaypricing.h"
#include "Gui/ingamewindows.h"
#include "Gui/nocase.h"
#include "Gui/screenrandom.h"
#include "Gui/sysutil.h"
#include "Gui/uivi3blinktext.h"
#include "Gui/uivi3simplebutton.h"
#include "Gui/uivi3vehiclelist.h"
#include "app/registrations/gameregistrations.h"
#include "baselib/console/console.h"
#include "baselib/core/gamerandom.h"
#include "ui/uievent.h"
#include "ui/uigeneralbutton.h"
#include "ui/uimanager.h"
#include "ui/uimodelpreview.h"
#include "ui/uistaticbitmap.h"
#include "ui/uistatictext.h"
#include "units/eperson.h"
#include "units/epersonpreviewable.h"
#include "units/evehicle.h"
#include "units/vehiclepreviewable.h"
#include "world/eprototypemanager.h"
#include "world/escene.h"
#include "world/prototype.h"

namespace vehicleinfo_local {

const Colour kNormalColour = UIRgba(232, 232, 232);
const Colour kWarningColour = UIRgba(255, 60, 40);

// Gives null when the element is missing or of another class, which is why the member pointers are
// tested before use throughout the window.
template <class T>
T* Find(UIContainer& window, const BLWString& id) {
  // The narrow copy is a temporary that lives until the end of the full expression, so its text is
  // valid for the whole call but must not be kept.
  return dynamic_cast<T*>(window.FindElementById(id.ToNarrow().Text()));
}

template <class T>
T* Find(UIContainer& window, const char* id) {
  return dynamic_cast<T*>(window.FindElementById(id));
}

UIElement* FindElement(UIContainer& window, const char* id) {
  UIBase* found = window.FindElementById(id);
  return found != nullptr ? found->AsElement() : nullptr;
}

EMission* Mission() { return gGame != nullptr ? gGame->GetMission() : nullptr; }

Prototype* PrototypeOf(const BLWString& name) {
  if (name.IsEmpty()) return nullptr;
  return EPrototypeManager::GetInstance()->GetPrototype(name);
}

// A preview object takes its model and child objects as a placed one does, but never the fires
// of its prototype, which would be filed in the scene.
void TakePreviewModel(EGenericObject* object) {
  if (object == nullptr) return;
  object->mKeepFireChildren = true;
  object->LoadModel(nullptr);
}

}  // namespace vehicleinfo_local

using namespace vehicleinfo_local;

CVi3VehicleInfo::CVi3VehicleInfo() = default;

CVi3VehicleInfo::~CVi3VehicleInfo() {
  // The previews go first, because RemoveCrewPreview still reaches into the add-info dialog to
  // detach its model.
  RemoveVehiclePreview();
  RemoveCrewPreview();
  if (mAddInfo != nullptr) {
    if (mAddInfo->IsOpen()) mAddInfo->Close();
    // The UI manager destroys the dialog while there is one; without it the window deletes the
    // dialog itself.
    if (UIManager* manager = UIManager::GetExisting()) manager->DestroyElement(mAddInfo);
    else delete mAddInfo;
    mAddInfo = nullptr;
  }
}

// ---------------------------------------------------------------- layout and modes

bool CVi3VehicleInfo::LoadLayout() {
  if (!LoadFromFile(kLayout)) return false;
  mModel = Find<UIModelPreview>(*this, BLWString::Printf(u"v_bitmap_%c", kSuffix));
  mName = Find<UIStaticText>(*this, BLWString::Printf(u"v_name_%c", kSuffix));
  for (int i = 0; i < kSlots; ++i) {
    // The ids are made of a fixed name, the window's suffix letter and the slot number, so the
    // layout must number its crew and equipment elements from 0 to kSlots - 1.
    mPotCrew[i] = Find<UIVi3SimpleButton>(*this, BLWString::Printf(u"bntPotCrew%c%d", kSuffix, i));
    mActCrew[i] = Find<UIVi3SimpleButton>(*this, BLWString::Printf(u"bntActCrew%c%d", kSuffix, i));
    mEquip[i] = Find<UIVi3SimpleButton>(*this, BLWString::Printf(u"bntEquip%c%d", kSuffix, i));
  }
  mBoxFreeplay = FindElement(*this, "boxFreeplay");
  mBoxMission = FindElement(*this, "boxMission");
  mIcon = Find<UIGeneralButton>(*this, "btnIcon");
  mOk = Find<UIGeneralButton>(*this, "btnOk");
  mTargetOk = Find<UIGeneralButton>(*this, "btnTargetOk");
  mCancel = Find<UIGeneralButton>(*this, "btnCancel");
  mBuy = Find<UIGeneralButton>(*this, "btnFreeplayBuy");
  mSell = Find<UIGeneralButton>(*this, "btnFreeplaySell");
  mParkingTitle = Find<UIStaticText>(*this, "textRemainingParkingSpaceTitle");
  mParking = Find<UIStaticText>(*this, "textRemainingParkingSpace");
  mBackground = Find<UIStaticBitmap>(*this, "bmpWndBackground");
  mPrice = Find<UIStaticText>(*this, "textPrice");
  mVehicleCounter = Find<UIStaticText>(*this, "textVehicleCounter");
  mHelp = Find<UIStaticText>(*this, "textHelp");
  mPauseOverlay = FindElement(*this, "bmpPauseOverlay");
  // The overlay darkens; it takes no clicks.
  if (mPauseOverlay != nullptr) mPauseOverlay->DisablePicking();
  mInfo = Find<UIGeneralButton>(*this, "btnInfo");
  mOverlay = FindElement(*this, "overlay");
  mCount = Find<UIStaticText>(*this, "textCount");
  mCountUp = Find<UIGeneralButton>(*this, "btnCountUp");
  mCountDown = Find<UIGeneralButton>(*this, "btnCountDown");
  SetSlide(3.0f, 0.0f, 3.0f, -480.0f, 0.15f);
  // Comes after the lookups above, because it shows and hides the elements they found; it also
  // looks up the budget texts, which differ between the modes.
  SetFreeplayMode(false);
  mTargetMode = false;
  mPendingOpen = false;
  if (mHelp != nullptr) mHelp->Hide();
  // Made once and kept: Clear leaves the dialog alone, so loading the layout again finds it here.
  // Opening it and finishing the hide at once leaves it open but out of sight until UpdateAddInfo
  // or ShowAnimated brings it up.
  if (mAddInfo == nullptr) {
    mAddInfo = new CVi3AddInfoDialog();
    mAddInfo->OpenAndShow();
    mAddInfo->FinishHide();
  }
  return true;
}

void CVi3VehicleInfo::Clear() {
  // The previews must go while mModel is still set, or the model element would keep a pointer to a
  // deleted object. The record and the add-info dialog survive Clear.
  RemoveVehiclePreview();
  RemoveCrewPreview();
  mModel = nullptr;
  mBudget = mName = nullptr;
  for (int i = 0; i < kSlots; ++i) mPotCrew[i] = mActCrew[i] = mEquip[i] = nullptr;
  mBoxFreeplay = mBoxMission = nullptr;
  mIcon = mOk = mTargetOk = mCancel = mBuy = mSell = nullptr;
  mParkingTitle = mParking = nullptr;
  mBackground = nullptr;
  mPrice = mVehicleCounter = mHelp = nullptr;
  mRemainingText = nullptr;
  mPauseOverlay = nullptr;
  mInfo = nullptr;
  mOverlay = nullptr;
  mCount = nullptr;
  mCountUp = mCountDown = nullptr;
  mHelpFocus = nullptr;
  UITransitionDialog::Clear();
}

// The layout holds two sets of budget texts, one with the ending _FP for free play, and
// mRemainingText and mBudget point at the set in use. The newly chosen texts are not filled here;
// ResetCrewPanel and RefreshPricePanel do that.
void CVi3VehicleInfo::SetFreeplayMode(bool freeplay) {
  mFreeplayMode = freeplay;
  const char* remaining = freeplay ? "textRemainingBudget_FP" : "textRemainingBudget";
  mRemainingText = Find<UIVi3BlinkText>(*this, remaining);
  mBudget = Find<UIStaticText>(*this, BLWString::Printf(freeplay ? u"budget_%c_FP" : u"budget_%c", kSuffix));
  SetShown(mBoxFreeplay, freeplay);
  SetShown(mBoxMission, !freeplay);
  SetShown(mBuy, freeplay);
  SetShown(mSell, freeplay);
  SetShown(mParkingTitle, freeplay);
  SetShown(mParking, freeplay);
  if (mBackground != nullptr)
    mBackground->ChangeBitmap(BLWString(freeplay ? u"mod:UI/Game/VehicleBrowser/info_background_fp.dds"
                                                 : u"mod:UI/Game/VehicleBrowser/info_background.dds"),
                              false);
}

// ---------------------------------------------------------------- helpers

bool CVi3VehicleInfo::Enabled(const UIGeneralButton* button) { return button != nullptr && !button->IsDisabled(); }

// Calls Enable or Disable only on a real change, so that Update can go through here every frame
// without touching a button that is already in the wanted state.
void CVi3VehicleInfo::SetEnabled(UIGeneralButton* button, bool on) {
  if (button == nullptr) return;
  if (on && button->IsDisabled()) button->Enable();
  else if (!on && !button->IsDisabled()) button->Disable();
}

void CVi3VehicleInfo::SetShown(UIElement* element, bool on) {
  if (element == nullptr) return;
  if (on) element->Show();
  else element->Hide();
}

int64_t CVi3VehicleInfo::Money() const {
  EMission* mission = Mission();
  return mission != nullptr ? mission->GetMoney() : 0;
}

void CVi3VehicleInfo::ShowRemaining(int64_t amount) {
  if (mRemainingText != nullptr) mRemainingText->SetText(FormatMoney(freeplaypricing::ClampMoney(amount), true));
}

VehicleListEntry* CVi3VehicleInfo::FindEntry() const {
  // Null means that there is no record or that none of the four browsers lists the prototype;
  // RefreshOrderButtons then keeps both order buttons off. The first browser with a match wins.
  if (!mHasRecord) return nullptr;
  for (int slot = 0; slot < 4; ++slot)
    if (CVi3VehicleBrowser* browser = ingame::VehicleBrowser(slot))
      if (VehicleListEntry* entry = browser->FindEntryByPrototype(mRecord.prototype)) return entry;
  return nullptr;
}

// A position is a seat in the chosen crew, a slot is an index into mRecord.crew. The result is -1
// both for a position out of range and for a seat that nobody has taken.
int CVi3VehicleInfo::GetChosenSlot(int position) const {
  if (position < 0 || position >= kSlots) return -1;
  return mChosen[position];
}

// An empty seat's slot of -1 costs 0. Outside free play the price is the record's; in free play it
// also depends on how many persons of both the member's prototypes are in the scene, so it can
// change while the window is open.
int64_t CVi3VehicleInfo::CrewPrice(int slot) const {
  if (slot < 0 || slot >= kSlots) return 0;
  const VehicleInfoCrewSlot& member = mRecord.crew[slot];
  if (gGame == nullptr || !gGame->IsFreeplay()) return member.price;
  int n = 0;
  if (gScene != nullptr) {
    n += gScene->CountPersonsOfPrototype(member.prototype);
    if (!member.alternative.IsEmpty()) n += gScene->CountPersonsOfPrototype(member.alternative);
  }
  return freeplaypricing::CrewPrice(member.price, n);
}

// One vehicle with its chosen crew, not yet multiplied by mOrderCount: a vehicle at 1000 with
// members at 200 and 300 gives 1500.
int64_t CVi3VehicleInfo::VehiclePrice() const {
  int64_t price = mRecord.price;
  for (int i = 0; i < mCrewCount; ++i) price += CrewPrice(mChosen[i]);
  return price;
}

void CVi3VehicleInfo::SetCrewIcons(UIVi3SimpleButton* button, int slot) {
  if (button == nullptr || slot < 0 || slot >= kSlots) return;
  const VehicleInfoCrewSlot& member = mRecord.crew[slot];
  // A portrait without a name of its own: the unit's icon in its folder.
  if (member.portraitName.IsEmpty()) {
    button->SetStateImage(member.icon + u"_on.dds", UIS_NORMAL);
    button->SetStateImage(member.icon + u"_on.dds", UIS_DISABLED);
    button->SetStateImage(member.icon + u"_ov.dds", UIS_HIGHLIGHTED);
    button->SetStateImage(member.icon + u"_cl.dds", UIS_PRESSED);
    return;
  }
  // A portrait named "x" in folder "a/" gives a/icon_x_on.dds, a/icon_x_ov.dds and
  // a/icon_x_cl.dds. The folder must bring its own closing slash, and a disabled button looks like
  // a normal one.
  const char16_t* folder = member.portraitFolder.c_str();
  const char16_t* name = member.portraitName.c_str();
  button->SetStateImage(BLWString::Printf(u"%sicon_%s_on.dds", folder, name), UIS_NORMAL);
  button->SetStateImage(BLWString::Printf(u"%sicon_%s_on.dds", folder, name), UIS_DISABLED);
  button->SetStateImage(BLWString::Printf(u"%sicon_%s_ov.dds", folder, name), UIS_HIGHLIGHTED);
  button->SetStateImage(BLWString::Printf(u"%sicon_%s_cl.dds", folder, name), UIS_PRESSED);
}

// Leaves mCrewCount and mSeatsUsed to the caller and does not check the position, which must be
// from 0 to kSlots - 1. With 3 seats, positions 0 to 2 show the free seat and the rest show the
// image for no seat; either way the button is shown but disabled.
void CVi3VehicleInfo::EmptySeat(int position) {
  mChosen[position] = -1;
  UIVi3SimpleButton* button = mActCrew[position];
  if (button == nullptr) return;
  button->SetAllStateImages(BLWString(position < mRecord.seats ? kFreeSeatImage : kNoSeatImage));
  button->Show();
  SetEnabled(button, false);
  button->ResetValue();
  button->SetTooltip(BLWString(u""));
}

// ---------------------------------------------------------------- previews

void CVi3VehicleInfo::RemoveVehiclePreview() {
  // The order runs from user to used: the model element lets go of the item, the item goes, and
  // the vehicle it was built on is deleted last. Calling this without a preview does no harm,
  // since deleting null has no effect.
  if (mModel != nullptr) mModel->ClearPreviewObject();
  mVehicleItem.reset();
  delete mVehiclePreview;
  mVehiclePreview = nullptr;
}

void CVi3VehicleInfo::RemoveCrewPreview() {
  if (mAddInfo != nullptr && mAddInfo->GetModel() != nullptr) mAddInfo->GetModel()->ClearPreviewObject();
  mCrewItem.reset();
  delete mCrewPreview;
  mCrewPreview = nullptr;
  // Forgetting the prototype goes with forgetting the object, so that ShowMemberInfo builds a new
  // one next time.
  mCrewPrototype = BLWString();
}

void CVi3VehicleInfo::SetPreviewRotation(bool on) {
  for (UIModelPreview* preview : {mModel, mAddInfo != nullptr ? mAddInfo->GetModel() : nullptr}) {
    if (preview == nullptr) continue;
    if (on) preview->Resume();
    else preview->Pause();
  }
}

void CVi3VehicleInfo::ReassignPreviewEffects() {
  if (mModel != nullptr) mModel->ReapplyEffect();
  if (mAddInfo != nullptr && mAddInfo->GetModel() != nullptr) mAddInfo->GetModel()->ReapplyEffect();
}

// ---------------------------------------------------------------- the record and the crew

void CVi3VehicleInfo::ShowRecord(const VehicleInfoRecord& record) {
  // The order matters: ShowAnimated resets mTargetMode through Activate, SetRecord puts the record
  // in place, ResetCrewPanel fills the panel from it, and ClearCrew seats the default crew, whose
  // cost comes off the remaining money.
  ShowAnimated();
  SetRecord(&record);
  ResetCrewPanel();
  ClearCrew();
  RefreshButtons();
}

// Null drops the preview and clears mHasRecord, but mRecord keeps its old contents, so mHasRecord
// is what tells whether it counts. Any other record is copied and the caller's may go afterwards.
void CVi3VehicleInfo::SetRecord(const VehicleInfoRecord* record) {
  RemoveVehiclePreview();
  if (mAddInfo != nullptr) {
    SetShown(mAddInfo->GetIcon(), false);
    SetShown(mAddInfo->GetModel(), false);
  }
  if (record == nullptr) {
    mHasRecord = false;
    return;
  }
  mRecord = *record;
  mHasRecord = true;
  if (mAddInfo != nullptr) {
    mAddInfo->SetMode(CVi3AddInfoDialog::kVehicle);
    mAddInfo->SetDescription(mRecord.description);
  }
  UpdateAddInfo();
  if (Prototype* prototype = PrototypeOf(mRecord.prototype); prototype != nullptr && gScene != nullptr) {
    // A preview is made between game steps: what its making draws must not move the game's sequence.
    const unsigned state = GameRandState();
    mVehiclePreview = gScene->NewObjectFromPrototype(prototype, -1);
    TakePreviewModel(mVehiclePreview);
    GameSRand(state);
    // An object of another class is still held in mVehiclePreview, so that RemoveVehiclePreview
    // deletes it, but it is not shown.
    if (auto* vehicle = dynamic_cast<EVehicle*>(mVehiclePreview)) {
      mVehicleItem = std::make_unique<VehiclePreviewable>(vehicle);
      if (mModel != nullptr) mModel->SetPreviewObject(mVehicleItem.get(), 2.0f, 1.8f, 0.5f, 0.0f);
    }
  }
  // Only detaches the crew model from the dialog. The object itself is deleted by
  // RemoveCrewPreview at the end of ResetCrewPanel, which ShowRecord calls next.
  if (mAddInfo != nullptr && mAddInfo->GetModel() != nullptr) mAddInfo->GetModel()->ClearPreviewObject();
}

// Fills the offered crew and the equipment but not the seats, so ClearCrew has to follow. A crew
// slot below 0 marks an entry the unit does not offer; its button is hidden and its value reset.
void CVi3VehicleInfo::ResetCrewPanel() {
  for (int i = 0; i < kSlots; ++i) {
    UIVi3SimpleButton* button = mPotCrew[i];
    if (button == nullptr) continue;
    const VehicleInfoCrewSlot& member = mRecord.crew[i];
    if (member.slot < 0) {
      button->Hide();
      button->ResetValue();
      continue;
    }
    SetCrewIcons(button, i);
    button->SetTooltip(member.tooltip);
    button->Show();
    button->SetValue(member.slot);
  }
  for (int i = 0; i < kSlots; ++i) {
    UIVi3SimpleButton* button = mEquip[i];
    if (button == nullptr) continue;
    // The used equipment must lie at the front of the array without gaps, since the count alone
    // decides what is shown.
    if (i >= mRecord.UsedEquipment()) {
      button->Hide();
      continue;
    }
    const VehicleInfoEquipmentSlot& item = mRecord.equipment[i];
    button->SetValue(i);
    button->SetStateImage(item.image + u".dds", UIS_NORMAL);
    button->SetStateImage(item.image + u"_active.dds", UIS_HIGHLIGHTED);
    button->SetStateImage(item.image + u"_down.dds", UIS_PRESSED);
    button->SetTooltip(item.tooltip);
    button->Show();
  }
  if (mBudget != nullptr) mBudget->SetText(FormatMoney(freeplaypricing::ClampMoney(Money()), true));
  // The vehicle alone is taken off here. With 5000 in hand and a price of 1200 this gives 3800,
  // and AddCrew then takes off 300 for a member to reach 3500.
  mRemaining = Money() - mRecord.price;
  ShowRemaining(mRemaining);
  RefreshOrderButtons();
  RemoveCrewPreview();
}

// Empties the seats and seats the record's default crew again, so it does not leave the vehicle
// without a crew when the record names one.
void CVi3VehicleInfo::ClearCrew() {
  for (int i = 0; i < kSlots; ++i) {
    mChosen[i] = -1;
    if (mActCrew[i] != nullptr) {
      mActCrew[i]->Hide();
      mActCrew[i]->ResetValue();
    }
  }
  mCrewCount = 0;
  mSeatsUsed = 0;
  if (mName != nullptr) mName->SetTextID(BLWString::Printf(u"ID_NAME_%s", mRecord.unitName.c_str()));
  if (mAddInfo != nullptr) {
    mAddInfo->SetName(mRecord.unitName);
    if (mAddInfo->GetPrice() != nullptr) mAddInfo->GetPrice()->SetText(FormatMoney(mRecord.price, true));
  }
  // Set before the crew is added, because AddCrew ends in RefreshPricePanel, which multiplies by
  // this count.
  mOrderCount = 1;
  for (int i = 0; i < kSlots; ++i) EmptySeat(i);
  for (int i = 0; i < kSlots; ++i) {
    const VehicleInfoCrewSlot& member = mRecord.crew[i];
    if (member.slot < 0) continue;
    // Both breaks leave only this member's loop, and the next member is still tried. With 3 seats
    // and two members of one seat each, both with a default count of 2, the first is seated twice
    // and the second once.
    for (int k = 0; k < member.defaultCount; ++k) {
      if (mCrewCount + 1 > mRecord.seats) break;
      if (!AddCrew(i)) break;
    }
  }
  // Needed as well when no default member was seated, as then AddCrew has not refreshed the
  // prices.
  RefreshPricePanel();
  for (int i = 0; i < kSlots; ++i)
    if (mRecord.crew[i].slot >= 0) SetCrewIcons(mPotCrew[i], i);
}

void CVi3VehicleInfo::RefreshButtons() {
  SetShown(mCancel, true);
  for (int i = 0; i < kSlots; ++i) {
    SetShown(mPotCrew[i], mRecord.crew[i].slot >= 0);
    SetShown(mEquip[i], i < mRecord.UsedEquipment());
    if (i < mCrewCount) SetShown(mActCrew[i], true);
  }
  SetShown(mModel, true);
  SetShown(mName, true);
  RefreshPricePanel();
}

// Puts the member of that slot on the next free position and returns false, with nothing changed,
// when the slot is not offered or there is no room.
bool CVi3VehicleInfo::AddCrew(int slot) {
  if (slot < 0 || slot >= kSlots || mRecord.crew[slot].slot < 0) return false;
  const VehicleInfoCrewSlot& member = mRecord.crew[slot];
  if (mCrewCount >= mRecord.seats || mCrewCount >= kSlots) return false;
  // A member may need more than one seat: with 4 seats and 3 used, one that needs 2 is refused
  // while one that needs 1 still fits.
  if (mSeatsUsed + member.seats > mRecord.seats) return false;
  mRemaining -= CrewPrice(slot);
  ShowRemaining(mRemaining);
  RefreshOrderButtons();
  const int position = mCrewCount;
  mChosen[position] = slot;
  if (UIVi3SimpleButton* button = mActCrew[position]) {
    button->SetValue(slot);
    SetCrewIcons(button, slot);
    button->SetTooltip(member.tooltip);
    button->Show();
    SetEnabled(button, true);
  }
  // Counted before RefreshPricePanel, since VehiclePrice adds up the first mCrewCount members and
  // would miss the new one.
  ++mCrewCount;
  mSeatsUsed += member.seats;
  RefreshPricePanel();
  return true;
}

void CVi3VehicleInfo::RemoveCrew(int position) {
  if (position < 0 || position >= mCrewCount) return;
  const int slot = mChosen[position];
  mRemaining += CrewPrice(slot);
  ShowRemaining(mRemaining);
  RefreshOrderButtons();
  if (slot >= 0) mSeatsUsed -= mRecord.crew[slot].seats;
  // The last member moves into the gap, so that mChosen stays filled from 0 to mCrewCount - 1
  // without holes. From slots 2, 0, 1, removing position 0 leaves 1, 0 and empties position 2.
  // When the last position itself is removed, EmptySeat does all that is left to do.
  const int last = mCrewCount - 1;
  const int moved = mChosen[last];
  mChosen[position] = moved;
  if (UIVi3SimpleButton* button = mActCrew[position]; button != nullptr && position != last) {
    button->SetValue(moved);
    SetCrewIcons(button, moved);
    if (moved >= 0) button->SetTooltip(mRecord.crew[moved].tooltip);
  }
  // Lowered before the prices are refreshed, so that the member who left is no longer paid for.
  --mCrewCount;
  EmptySeat(last);
  RefreshPricePanel();
}

bool CVi3VehicleInfo::AddCrewByName(const BLWString& unitName) {
  if (!IsVisible()) return false;
  // The first offered member with that name decides. False may also mean that AddCrew found no
  // room.
  for (int i = 0; i < kSlots; ++i)
    if (mRecord.crew[i].slot >= 0 && SameNameNoCase(mRecord.crew[i].unitName, unitName)) return AddCrew(i);
  return false;
}

bool CVi3VehicleInfo::RemoveCrewByName(const BLWString& unitName) {
  if (!IsVisible()) return false;
  // Searched from the back, so that of several members of one unit the rearmost goes and those in
  // front keep their positions.
  for (int position = mCrewCount - 1; position >= 0; --position) {
    const int slot = mChosen[position];
    if (slot >= 0 && SameNameNoCase(mRecord.crew[slot].unitName, unitName)) {
      RemoveCrew(position);
      return true;
    }
  }
  return false;
}

bool CVi3VehicleInfo::IsCrewOffered(const BLWString& unitName) const {
  if (!IsVisible()) return false;
  // Says whether the unit can be chosen for this vehicle at all, not whether a seat is left.
  for (const VehicleInfoCrewSlot& member : mRecord.crew)
    if (member.slot >= 0 && SameNameNoCase(member.unitName, unitName)) return true;
  return false;
}

void CVi3VehicleInfo::BlinkCrewButton(const BLWString& unitName, bool on) {
  for (int i = 0; i < kSlots; ++i)
    if (mRecord.crew[i].slot >= 0 && SameNameNoCase(mRecord.crew[i].unitName, unitName) && mPotCrew[i] != nullptr)
      mPotCrew[i]->SetBlinking(on, true);
}

// ---------------------------------------------------------------- prices and buttons

void CVi3VehicleInfo::RefreshPricePanel() {
  if (mCount != nullptr) mCount->SetText(BLWString::Printf(u"%d", mOrderCount));
  const int64_t money = Money();
  // c is one vehicle with crew, d the whole order. With 10000 in hand, c = 3000 and a count of 2,
  // d is 6000: mRemaining becomes 7000, counting one vehicle, while the text shows 4000, counting
  // both.
  const int64_t c = VehiclePrice();
  const int64_t d = c * mOrderCount;
  // The money may have changed since the panel was filled (a purchase, a sale, an income).
  if (mBudget != nullptr) mBudget->SetText(FormatMoney(freeplaypricing::ClampMoney(money), true));
  mRemaining = money - c;
  if (mPrice != nullptr) mPrice->SetText(FormatMoney(freeplaypricing::ClampMoney(d), true));
  ShowRemaining(money - d);
  if (mRemainingText != nullptr) {
    // Back to the plain look first, so that a warning from an earlier state does not stay once the
    // order can be paid again.
    mRemainingText->SetColour(kNormalColour);
    mRemainingText->SetBlinking(false, 0.0f);
  }
  VehicleListEntry* entry = FindEntry();
  const bool owned = entry != nullptr && static_cast<int64_t>(entry->stock) + entry->inService > 0;
  // A negative total is no order: it would pay the player.
  if (d >= 0 && d < money) {
    SetEnabled(mOk, mRecord.direct);
    SetEnabled(mTargetOk, mRecord.withTarget);
  } else {
    SetEnabled(mOk, false);
    SetEnabled(mTargetOk, false);
    if (mRemainingText != nullptr) {
      // In free play a unit the player does not own gets the warning colour; in the other cases
      // the amount blinks.
      if (mFreeplayMode && !owned) mRemainingText->SetColour(kWarningColour);
      else mRemainingText->SetBlinking(true, 0.0f);
    }
  }
  // Whether one more vehicle could be paid: with 10000 in hand and c = 3000, a count of 2 gives
  // 9000 and passes, a count of 3 gives 12000 and does not.
  const bool oneMore = c + d >= 0 && c + d < money;
  if (mFreeplayMode) {
    int inWorld = gScene != nullptr ? gScene->CountVehiclesOfPrototype(mRecord.prototype) : 0;
    const int64_t available = entry != nullptr ? static_cast<int64_t>(entry->stock) + entry->inService : 0;
    // Free play orders only what is owned: with 3 owned and 1 in the world, a count of 1 gives 2 <
    // 3 and may be raised, while at 2 it is 3 < 3 and the button goes off. The sum is made in 64
    // bits so that it cannot overflow.
    SetEnabled(mCountUp, oneMore && static_cast<int64_t>(inWorld) + mOrderCount < available);
    SetShown(mOverlay, !owned);
    const int64_t buy = freeplaypricing::BuyPrice(mRecord.price);
    const int64_t sell = freeplaypricing::SellPrice(mRecord.price);
    if (mBuy != nullptr)
      mBuy->SetTooltip(BLWString::Printf(u"%s %s %s", localtext::Lookup("ID_TOOLTIP_BUY").c_str(),
                                         localtext::Lookup("ID_FREEPLAY_BUY_PRICE").c_str(),
                                         FormatMoney(freeplaypricing::ClampMoney(buy), true).c_str()));
    if (mSell != nullptr)
      mSell->SetTooltip(BLWString::Printf(u"%s %s %s", localtext::Lookup("ID_TOOLTIP_SELL").c_str(),
                                          localtext::Lookup("ID_FREEPLAY_SELL_PRICE").c_str(),
                                          FormatMoney(freeplaypricing::ClampMoney(sell), true).c_str()));
  } else {
    SetShown(mOverlay, false);
    SetEnabled(mCountUp, oneMore);
  }
  SetEnabled(mCountDown, mOrderCount >= 2);
  // Comes last because it overrides what was set above: for this unit, and for any unit in
  // multiplayer, the count cannot be changed by the buttons.
  if (SameNameNoCase(mRecord.unitName, BLWString(u"LF")) || (gGame != nullptr && gGame->IsMultiplayerMode())) {
    SetEnabled(mCountUp, false);
    SetEnabled(mCountDown, false);
  }
}

void CVi3VehicleInfo::RefreshOrderButtons() {
  VehicleListEntry* entry = FindEntry();
  if (entry == nullptr) {
    SetEnabled(mOk, false);
    SetEnabled(mTargetOk, false);
  } else if (mRemaining >= 0 && (!mFreeplayMode || entry->stock > 0) && ingame::MayLocalPlayerOrder()) {
    SetEnabled(mOk, mRecord.direct);
    SetEnabled(mTargetOk, mRecord.withTarget);
  } else {
    SetEnabled(mOk, false);
    SetEnabled(mTargetOk, false);
  }
  RefreshBuyButton();
}

void CVi3VehicleInfo::RefreshBuyButton() {
  // Outside free play nothing can be bought, and the button and the parking text are left as they
  // are.
  if (!mFreeplayMode) return;
  const FreeplayPricing pricing = freeplaypricing::Get();
  int64_t owned = 0;
  // Parking space is shared by all departments, so the vehicles of all four browsers count. With
  // room for 20 and 17 owned, the text reads 3/20.
  for (int slot = 0; slot < 4; ++slot)
    if (CVi3VehicleBrowser* browser = ingame::VehicleBrowser(slot)) owned += browser->CountOwned();
  const int64_t free = static_cast<int64_t>(pricing.MaxParkingSpace) - owned;
  if (mParking != nullptr)
    mParking->SetText(BLWString::Printf(u"%d/%d", freeplaypricing::ClampMoney(free), pricing.MaxParkingSpace));
  VehicleListEntry* entry = FindEntry();
  const float product = static_cast<float>(mRecord.price) * pricing.BuyFactor;
  const bool affordable = static_cast<double>(Money()) >= static_cast<double>(product);
  // A purchase needs a free parking space, enough money, an entry that may still grow and a player
  // who is allowed to order.
  SetEnabled(mBuy, mFreeplayMode && free > 0 && affordable && entry != nullptr && entry->MayOwnAnother() &&
                       ingame::MayLocalPlayerOrder());
}

// ---------------------------------------------------------------- the order

bool CVi3VehicleInfo::PlaceOrders(bool withTarget) {
  // A disabled or missing button refuses the order, whoever calls.
  if (!Enabled(withTarget ? mTargetOk : mOk)) return false;
  if (withTarget) {
    if (gGame != nullptr) gGame->SetOrderTargetMode(true);
    Order(true);
    // Order has set mTargetMode by now, so Deactivate, which runs when the hide has finished,
    // keeps the preview while the target is being chosen. The crew stays chosen as well; only the
    // count goes back to 1.
    HideAnimated();
    mOrderCount = 1;
    RefreshPricePanel();
    return true;
  }
  if (gGame != nullptr)
    gGame->GetCommandVoices().PlayCommandReply(BLWString(gGame->IsFreeplay() ? u"spawnBase" : u"spawn"),
                                               mRecord.prototype, 0);
  for (int slot = 0; slot < 4; ++slot)
    if (CVi3VehicleBrowser* browser = ingame::VehicleBrowser(slot)) browser->HideAnimated();
  // Must come before ClearCrew, which resets the crew and the count that Order reads.
  Order(false);
  ResetCrewPanel();
  ClearCrew();
  HideAnimated();
  return true;
}

bool CVi3VehicleInfo::Order(bool withTarget) {
  UIGeneralButton* button = withTarget ? mTargetOk : mOk;
  if (!mHasRecord || (button != nullptr && button->IsDisabled())) return false;
  const int64_t total = TotalPrice();
  // Tested before anything is changed, as the order's price is clamped to the money's range below:
  // a total above 2147483647 would otherwise be charged at less than its worth.
  if (total < 0 || total > std::numeric_limits<int32_t>::max()) {
    LogPrintf("?CVi3VehicleInfo::Order: the price of %S does not fit the money; nothing is ordered",
              mRecord.unitName.c_str());
    return false;
  }
  if (withTarget) mTargetMode = true;
  const bool freeplay = gGame != nullptr && gGame->IsFreeplay();
  float delay = 0.0f;
  if (!freeplay) {
    if (mRecord.speed > 0) {
      // The faster the unit, the shorter the wait: a speed of 60 gives 20, a speed of 120 gives
      // 10. In free play the delay stays 0, and a speed of 0 or less is kept away from the
      // division.
      delay = 1200.0f / static_cast<float>(mRecord.speed);
    } else {
      LogPrintf("!CVi3VehicleInfo::Order: %S has a speed of %d; it leaves without delay", mRecord.unitName.c_str(),
                mRecord.speed);
    }
  }
  // Cleared only after the checks, so a refused order leaves the previous list readable through
  // GetLastOrders.
  mLastOrders.clear();
  // Each vehicle becomes an order of its own with its own crew and price; a count of 3 puts three
  // entries on the stack.
  for (int n = 0; n < mOrderCount; ++n) {
    EOrder order;
    order.speed = static_cast<float>(mRecord.speed);
    order.prototype = mRecord.prototype;
    order.passengers = mRecord.seats;
    order.transports = mRecord.loadSpace;
    order.label = mRecord.unitName;
    int64_t price = mRecord.price;
    for (int p = 0; p < mCrewCount; ++p) {
      const int slot = mChosen[p];
      if (slot < 0) continue;
      const VehicleInfoCrewSlot& member = mRecord.crew[slot];
      // Drawn anew for each member of each vehicle, and only when there is an alternative. The
      // lowest bit decides: 7 takes the alternative, 8 the prototype.
      const int draw = member.alternative.IsEmpty() ? 0 : screenrandom::Next();
      order.crew.push_back((draw & 1) != 0 ? member.alternative : member.prototype);
      price += CrewPrice(slot);
    }
    order.remaining = delay;
    order.price = freeplaypricing::ClampMoney(price);
    mLastOrders.push_back(order);
    if (gGame != nullptr) {
      // An order with a target goes on the stack as pending; CVi3VehicleBrowser::Update holds its
      // countdown while such orders exist.
      if (withTarget) gGame->GetOrderStack().PushPending(order);
      else gGame->GetOrderStack().Push(order);
    }
  }
  // In free play the button goes off after the order until a refresh finds that another one may be
  // placed.
  if (freeplay) SetEnabled(button, false);
  return true;
}

const std::vector<EOrder>& CVi3VehicleInfo::GetLastOrders() const { return mLastOrders; }

void CVi3VehicleInfo::Buy() {
  if (VehicleListEntry* entry = FindEntry()) entry->Buy();
  RefreshBuyButton();
  // The count returns to 1 because the number of vehicles owned may have changed, and with it the
  // highest count allowed.
  mOrderCount = 1;
  RefreshPricePanel();
}

void CVi3VehicleInfo::Sell() {
  if (VehicleListEntry* entry = FindEntry()) entry->Sell();
  RefreshBuyButton();
  mOrderCount = 1;
  RefreshPricePanel();
}

// ---------------------------------------------------------------- pause

bool CVi3VehicleInfo::ShouldPause() {
  // The window pauses only a single-player mission that is no tutorial, and only below difficulty
  // 2. A true result also means that gGame is not null, which Activate relies on.
  if (cvar::z4_difficulty().GetInt() >= 2 || gGame == nullptr || gGame->IsFreeplay() || gGame->IsMultiplayerMode())
    return false;
  EMission* mission = Mission();
  return mission == nullptr || !mission->IsTutorial();
}

bool CVi3VehicleInfo::IsHoldingPause() const { return !IsSleeping() && IsOpen() && mPaused; }

void CVi3VehicleInfo::Activate() {
  // Pauses only a running game, so that mPaused says this window did it. When another record is
  // shown while the window holds the pause, the speed is already 0 and mPaused stays true. The
  // cast cuts off fractions, so a speed of 0.5 counts as standing still.
  if (ShouldPause() && static_cast<int>(cvar::z4_gamespeed().GetFloat()) > 0) {
    gGame->Pause(false);
    mPaused = true;
  }
  mTargetMode = false;
}

void CVi3VehicleInfo::Deactivate() {
  // Ends only the window's own pause, and only if the game still stands: when something else has
  // set it going meanwhile, it is left alone.
  if (mPaused && static_cast<int>(cvar::z4_gamespeed().GetFloat()) <= 0 && gGame != nullptr) gGame->Resume();
  mPaused = false;
  // While a target is being chosen the preview stays; Activate resets mTargetMode the next time
  // the window is shown.
  if (!mTargetMode && mVehiclePreview != nullptr) {
    RemoveVehiclePreview();
    RemoveCrewPreview();
  }
  if (!mTargetMode) {
    for (int slot = 0; slot < 4; ++slot) {
      CVi3VehicleBrowser* browser = ingame::VehicleBrowser(slot);
      if (browser != nullptr && browser->IsVisible()) {
        // The browser's countdown stood still while this window was up, so the first visible one
        // gets its full 15 seconds again.
        browser->SetCountdown(CVi3VehicleBrowser::kAutoHideSeconds);
        break;
      }
    }
  }
}

// ---------------------------------------------------------------- window slots

void CVi3VehicleInfo::ShowAnimated() {
  Show();
  UITransitionDialog::ShowAnimated();
  Activate();
  if (cvar::ui_showvehicleaddinfo().GetBool() && mAddInfo != nullptr) mAddInfo->ShowAnimated();
  // After the add-info dialog has been shown, so that this window lies in front of it.
  BringToFront();
  // Kept off while the window slides; FinishShow turns it on once the window is in place, if the
  // game is paused.
  SetShown(mPauseOverlay, false);
}

void CVi3VehicleInfo::HideAnimated() {
  UITransitionDialog::HideAnimated();
  if (cvar::ui_showvehicleaddinfo().GetBool() && mAddInfo != nullptr) mAddInfo->HideAnimated();
  SetShown(mPauseOverlay, false);
}

void CVi3VehicleInfo::FinishShow() {
  UITransitionDialog::FinishShow();
  SetShown(mPauseOverlay, mPaused);
}

void CVi3VehicleInfo::FinishHide() {
  UITransitionDialog::FinishHide();
  // The pause ends and the previews go only here, when the slide is over, so the model remains
  // visible while the window moves out.
  Deactivate();
}

void CVi3VehicleInfo::UpdateAddInfo() {
  // Brings the dialog in line with the console variable, which is the one switch for it: OnEvent's
  // info and close buttons just set the variable and call this.
  if (mAddInfo == nullptr || mPendingOpen) return;
  if (cvar::ui_showvehicleaddinfo().GetBool()) {
    if (!mAddInfo->IsVisible()) mAddInfo->ShowAnimated();
  } else if (mAddInfo->IsVisible()) {
    mAddInfo->HideAnimated();
  }
  if (mAddInfo->GetMode() == CVi3AddInfoDialog::kEquipment && mAddInfo->GetPrice() != nullptr)
    mAddInfo->GetPrice()->SetText(FormatMoney(0, true));
  mAddInfo->SetDescription(mAddInfo->GetTextId());
}

void CVi3VehicleInfo::UpdateHelpText() {
  UIManager* manager = UIManager::GetExisting();
  const UIBase* focus = manager != nullptr ? manager->GetFocus() : nullptr;
  // The text is worked out only when the focus has moved, not on every frame.
  if (focus == mHelpFocus) return;
  mHelpFocus = focus;
  if (mHelp == nullptr) return;
  for (int i = 0; i < kSlots; ++i) {
    // The test for null is needed: without a focus, a button missing from the layout would compare
    // equal.
    if (focus != nullptr && focus == mPotCrew[i]) {
      mHelp->SetTextID(BLWString(u"ID_STATIC_HELP_ADD_CREW"));
      mHelp->Show();
      return;
    }
    if (focus != nullptr && focus == mActCrew[i]) {
      mHelp->SetTextID(BLWString(u"ID_STATIC_HELP_REMOVE_CREW"));
      mHelp->Show();
      return;
    }
  }
  mHelp->Hide();
}

void CVi3VehicleInfo::Update() {
  UITransitionDialog::Update();
  if (!IsVisible() || !mHasRecord) return;
  const int inWorld = gScene != nullptr ? gScene->CountVehiclesOfPrototype(mRecord.prototype) : 0;
  BLWString counter;
  if (mFreeplayMode) {
    VehicleListEntry* entry = FindEntry();
    const int owned =
        entry != nullptr ? freeplaypricing::ClampMoney(static_cast<int64_t>(entry->stock) + entry->inService) : 0;
    // Vehicles in the world against vehicles owned, such as 2/5; a mission shows the first number
    // alone.
    counter = BLWString::Printf(u"%d/%d", inWorld, owned);
    // Selling needs one in stock; a vehicle in service does not count.
    SetEnabled(mSell, entry != nullptr && entry->stock > 0);
    RefreshOrderButtons();
  } else {
    counter = BLWString::Printf(u"%d", inWorld);
  }
  if (mVehicleCounter != nullptr) mVehicleCounter->SetText(counter);
  // While a crew member is described, the dialog's counter belongs to the number of persons, which
  // is set below.
  if (mAddInfo != nullptr && mAddInfo->GetMode() != CVi3AddInfoDialog::kCrewMember && mAddInfo->GetCounter() != nullptr)
    mAddInfo->GetCounter()->SetText(counter);
  UpdateHelpText();
  if (mAddInfo != nullptr) {
    mAddInfo->StepMarquee(UIVi3VehicleList::GameSeconds());
    if (mAddInfo->GetMode() == CVi3AddInfoDialog::kCrewMember && mAddInfoSlot >= 0) {
      const VehicleInfoCrewSlot& member = mRecord.crew[mAddInfoSlot];
      int persons = 0;
      if (gScene != nullptr) {
        persons = gScene->CountPersonsOfPrototype(member.prototype);
        if (!member.alternative.IsEmpty()) persons += gScene->CountPersonsOfPrototype(member.alternative);
      }
      if (mAddInfo->GetCounter() != nullptr) mAddInfo->GetCounter()->SetText(BLWString::Printf(u"%d", persons));
      if (mAddInfo->GetPrice() != nullptr)
        mAddInfo->GetPrice()->SetText(FormatMoney(freeplaypricing::ClampMoney(CrewPrice(mAddInfoSlot)), true));
    }
  }
}

// ---------------------------------------------------------------- add-info contents

void CVi3VehicleInfo::ShowVehicleDescription() {
  if (mAddInfo == nullptr) return;
  mAddInfo->SetMode(CVi3AddInfoDialog::kVehicle);
  mAddInfo->SetDescription(mRecord.description);
  mAddInfo->SetName(mRecord.unitName);
  if (mAddInfo->GetPrice() != nullptr) mAddInfo->GetPrice()->SetText(FormatMoney(mRecord.price, true));
  UpdateAddInfo();
}

void CVi3VehicleInfo::ShowMemberInfo(int slot) {
  // This also catches the -1 of an empty seat, which OnEvent may pass on from mChosen.
  if (mAddInfo == nullptr || slot < 0 || slot >= kSlots) return;
  const VehicleInfoCrewSlot& member = mRecord.crew[slot];
  mAddInfoSlot = slot;
  mAddInfo->SetMode(CVi3AddInfoDialog::kCrewMember);
  mAddInfo->SetDescription(member.description);
  SetShown(mAddInfo->GetModel(), true);
  SetShown(mAddInfo->GetIcon(), false);
  // The model is built again only for another prototype or when there is none, so repeated clicks
  // on the same member keep the one on show.
  if (!(member.prototype == mCrewPrototype) || mCrewPreview == nullptr) {
    RemoveCrewPreview();
    Prototype* prototype = PrototypeOf(member.prototype);
    if (prototype != nullptr && gScene != nullptr) {
      // The random state is saved and put back around the making of the model, for the same reason
      // as in SetRecord.
      const unsigned state = GameRandState();
      mCrewPreview = gScene->NewObjectFromPrototype(prototype, -1);
      TakePreviewModel(mCrewPreview);
      GameSRand(state);
      // Set after RemoveCrewPreview, which empties it.
      mCrewPrototype = member.prototype;
      if (auto* person = dynamic_cast<EPerson*>(mCrewPreview)) {
        const EUnit* unit = gUnitCatalog != nullptr ? gUnitCatalog->FindPersonnelByPrototype(member.prototype) : nullptr;
        // The rifle is given before the idle animation is updated, so that the update already
        // finds the person equipped.
        if (unit != nullptr && SameNameNoCase(unit->name, BLWString(u"SHARP SHOOTER"))) person->SetEquipment(EQUIP_RIFLE);
        person->UpdateIdleAnimation();
        mCrewItem = std::make_unique<EPersonPreviewable>(person);
        if (mAddInfo->GetModel() != nullptr)
          mAddInfo->GetModel()->SetPreviewObject(mCrewItem.get(), 1.1f, 0.5f, 0.8f, -90.0f);
      }
    }
  }
  mAddInfo->SetName(member.unitName);
  UpdateAddInfo();
}

void CVi3VehicleInfo::ShowEquipmentInfo(int index) {
  if (mAddInfo == nullptr || index < 0 || index >= mRecord.UsedEquipment()) return;
  const VehicleInfoEquipmentSlot& item = mRecord.equipment[index];
  mAddInfo->SetMode(CVi3AddInfoDialog::kEquipment);
  mAddInfo->SetDescription(item.description);
  // Equipment is shown as a picture in place of a model, so the crew preview is deleted and the
  // model element hidden.
  RemoveCrewPreview();
  SetShown(mAddInfo->GetModel(), false);
  if (UIStaticBitmap* icon = mAddInfo->GetIcon()) {
    icon->ChangeBitmap(item.image + u".dds", false);
    icon->Show();
  }
  mAddInfo->SetName(item.name);
  UpdateAddInfo();
}

// ---------------------------------------------------------------- events

bool CVi3VehicleInfo::OnEvent(const UIEvent& event) {
  const UIBase* sender = event.GetSender();
  const int type = event.GetType();
  // A null sender ends here, so in the comparisons below a button missing from the layout can
  // never match.
  if (sender == nullptr || (type != UIE_PRESSED && type != UIE_RIGHTPRESSED))
    return UITransitionDialog::OnEvent(event);
  const bool left = type == UIE_PRESSED;
  const bool addInfoOn = cvar::ui_showvehicleaddinfo().GetBool();
  if (mAddInfo != nullptr && left && sender == mAddInfo->GetScrollDown()) {
    mAddInfo->Scroll(0.1f);
    return true;
  }
  if (mAddInfo != nullptr && left && sender == mAddInfo->GetScrollUp()) {
    mAddInfo->Scroll(-0.1f);
    return true;
  }
  if (mAddInfo != nullptr && left && sender == mAddInfo->GetCloseButton()) {
    cvar::ui_showvehicleaddinfo().SetBool(false);
    UpdateAddInfo();
    return true;
  }
  if (left && sender == mCancel) {
    HideAnimated();
    return true;
  }
  if (left && sender == mInfo) {
    cvar::ui_showvehicleaddinfo().SetBool(!addInfoOn);
    UpdateAddInfo();
    return true;
  }
  if (left && (sender == mOk || sender == mTargetOk)) {
    PlaceOrders(sender == mTargetOk);
    return true;
  }
  if (left && (sender == mBuy || sender == mSell)) {
    // The confirmation asks first; its OK calls Buy or Sell.
    if (sender == mBuy && Enabled(mBuy)) freeplaywindows::BuySell().OpenBuy(mRecord.unitName, mRecord.price);
    if (sender == mSell && Enabled(mSell)) freeplaywindows::BuySell().OpenSell(mRecord.unitName, mRecord.price);
    return true;
  }
  if (sender == mIcon) {
    ShowVehicleDescription();
    return true;
  }
  if (left && sender == mCountDown) {
    // The button's state alone is not trusted: the count is also held at 1 or more, as an order of
    // none would have no price.
    if (Enabled(mCountDown) && mOrderCount > 1) --mOrderCount;
    RefreshPricePanel();
    return true;
  }
  if (left && sender == mCountUp) {
    if (Enabled(mCountUp)) ++mOrderCount;
    RefreshPricePanel();
    return true;
  }
  for (int i = 0; i < kSlots; ++i) {
    if (sender != nullptr && sender == mPotCrew[i] && mRecord.crew[i].slot >= 0) {
      // A left click adds the member and describes it only while the add-info dialog is switched
      // on; a right click describes it without adding.
      if (!left || addInfoOn) ShowMemberInfo(i);
      if (left) AddCrew(i);
      return true;
    }
    if (sender != nullptr && sender == mActCrew[i] && i < mCrewCount) {
      // Must come before RemoveCrew, which puts another member or -1 in mChosen[i].
      if (!left || addInfoOn) ShowMemberInfo(mChosen[i]);
      if (left) RemoveCrew(i);
      return true;
    }
    if (sender != nullptr && sender == mEquip[i] && i < mRecord.UsedEquipment()) {
      ShowEquipmentInfo(i);
      return true;
    }
  }
  return UITransitionDialog::OnEvent(event);
}
