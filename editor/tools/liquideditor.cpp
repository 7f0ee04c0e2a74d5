/*
 * Edits the scene's liquids through one selected liquid, whose outline is lent to the shared
 * polygon editor. Select is the central step: it sets mSelected and the list item's id, hands over
 * the outline and refreshes the controls. OnEvent sorts input into picks, outline edits, button
 * clicks, held buttons and changed values, and the setters write to the liquid first and then show
 * what it reports back. List rows and the polygon editor hold raw pointers into a liquid, so both
 * have to let go before it is deleted.
 */
#include "editor/tools/liquideditor.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "app/picking.h"
#include "app/registrations/appregistrations.h"
#include "editor/editor.h"
#include "editor/editorkeys.h"
#include "editor/tools/polygoneditor.h"
#include "editor/tools/toolhelpers.h"
#include "engine/core/visglobals.h"
#include "engine/render/visshaderfxlib.h"
#include "engine/render/visshaders.h"
#include "tools/xcheckbox.h"
#include "tools/xdesktop.h"
#include "tools/xdialog.h"
#include "tools/xdroplist.h"
#include "tools/xeditbox.h"
#include "tools/xgui.h"
#include "tools/xlistbox.h"
#include "tools/xradiobutton.h"
#include "tools/xradiogroup.h"
#include "tools/xwindow.h"
#include "world/escene.h"
#include "world/liquid.h"

using namespace toolhelpers;

namespace {

// Distortion steps for each unit of the held value in OnRepeat. The product is cut to a whole
// number there, so 100 gives 0, 200 gives 1 and 1000 gives 6.
constexpr float kDistortPerMs = 0.006666667f;

}  // namespace

LiquidEditor::LiquidEditor() : EditorTool("liquid.xml", "Liquids", Editor::kModeLiquids, 27) {
  if (mDialog == nullptr) return;
  mNew = mDialog->GetControl("New");
  mDelete = mDialog->GetControl("Delete");
  mList = dynamic_cast<XListBox*>(mDialog->GetControl("Liquidlist"));
  mName = FreeEditBox(mDialog, "Liquidname");
  mKinds = dynamic_cast<XRadioGroup*>(mDialog->GetControl("TypeGroup"));
  if (mKinds != nullptr) {
    mSea = mKinds->AddButton("Sea");
    mRiver = mKinds->AddButton("River");
  }
  mWidthPlus = mDialog->GetControl("WidthPlus");
  mWidthMinus = mDialog->GetControl("WidthMinus");
  mWidth = FreeEditBox(mDialog, "WidthEdit");
  mBorderPlus = mDialog->GetControl("BorderWidthPlus");
  mBorderMinus = mDialog->GetControl("BorderWidthMinus");
  mBorderWidth = FreeEditBox(mDialog, "BorderWidthEdit");
  mDistortPlus = mDialog->GetControl("DistortFactorP");
  mDistortMinus = mDialog->GetControl("DistortFactorM");
  mDistort = FreeEditBox(mDialog, "DistortFactorEdit");
  mShaders = dynamic_cast<XDropList*>(mDialog->GetControl("ShaderList"));
  mActive = dynamic_cast<XCheckBox*>(mDialog->GetControl("Activated"));
  mUpdateHeight = dynamic_cast<XCheckBox*>(mDialog->GetControl("UpdateHeight"));
  PlaceBottomLeft(mDialog);
}

LiquidEditor::~LiquidEditor() = default;

// Sea and river effects with the same number share a factor: "liquid2" and "river2" both give 500.
// The whole name has to match, so "river2b" takes the console variable's value.
int LiquidEditor::DistortFactorOf(const char* shader) {
  static constexpr int kFactors[7] = {375, 250, 500, 200, 100, 500, 375};
  const std::string name = Folded(shader);
  for (int i = 0; i < 7; ++i)
    if (name == "liquid" + std::to_string(i) || name == "river" + std::to_string(i)) return kFactors[i];
  return cvar::z4_distortfactor().GetInt();
}

Liquid* LiquidEditor::LiquidAt(const VisVector_cl& floor, const VisVector_cl& rayEnd) {
  if (gScene == nullptr) return nullptr;
  for (auto* n = gScene->mLiquids.First(); n != nullptr; n = gScene->mLiquids.Next(n)) {
    Liquid* liquid = n->value;
    const Polygon& outline = liquid->GetOutline();
    if (liquid->GetForm() == Liquid::kPool) {
      // A sea is tested in plan only, by x and y; the height of the floor point plays no part.
      if (outline.IsInside(floor.x, floor.y)) return liquid;
    } else if (outline.FindPointNearSegment(floor, rayEnd, liquid->GetWidth() + liquid->GetBankWidth()) != nullptr) {
      return liquid;
    }
  }
  return nullptr;
}

void LiquidEditor::Enter() {
  Show(true);
  // As the listener, this tool is told when the polygon changes, and OnChange then rebuilds the
  // liquid. Leave gives the role up again.
  if (PolygonEditor* outliner = Outliner()) outliner->listener = this;
}

void LiquidEditor::Leave() {
  Show(false);
  if (PolygonEditor* outliner = Outliner()) {
    outliner->listener = nullptr;
    outliner->Show(false);
    outliner->SetPolygon(nullptr);
  }
}

// The row's data is the liquid's pointer, by which Select and Forget find it again. The result is
// -1 without a list or a liquid.
int LiquidEditor::AddToList(Liquid* liquid) {
  if (mList == nullptr || liquid == nullptr) return -1;
  return mList->AddItem(liquid->GetName().Text(), reinterpret_cast<intptr_t>(liquid));
}

// Has to run while the liquid is still alive, since a selected one is asked for its outline. The
// rows are walked from the end because a deletion shifts the rows behind it, which a forward walk
// would skip.
void LiquidEditor::Forget(EActor* actor) {
  if (actor == nullptr || actor->mType != ACTOR_LIQUID) return;
  if (mList != nullptr)
    for (int i = mList->GetCount() - 1; i >= 0; --i)
      if (mList->GetItemDataByIndex(i) == reinterpret_cast<intptr_t>(actor)) mList->DeleteItem(mList->GetIdByIndex(i));
  if (actor == mSelected) {
    PolygonEditor* outliner = Outliner();
    // The polygon editor is released only if it holds this liquid's outline; it may be working on
    // another polygon.
    if (outliner != nullptr && outliner->GetPolygon() == mSelected->GetEditableOutline()) ReleaseOutliner();
    mSelected = nullptr;
    mSelectedItem = -1;
  }
}

// The selected liquid is dereferenced here, so the liquids have to outlive this call.
void LiquidEditor::Clear() {
  PolygonEditor* outliner = Outliner();
  if (mSelected != nullptr && outliner != nullptr && outliner->GetPolygon() == mSelected->GetEditableOutline())
    outliner->SetPolygon(nullptr);
  mSelected = nullptr;
  if (mList != nullptr) mList->Clear();
  mSelectedItem = -1;
}

void LiquidEditor::ShowValues() {
  if (mSelected == nullptr) return;
  // The format prints no decimals: a width of 12.6 shows as 13, while the liquid keeps 12.6.
  if (mWidth != nullptr) mWidth->SetCaption(BLString::Printf("%.f", double(mSelected->GetWidth())).Text());
  if (mBorderWidth != nullptr)
    mBorderWidth->SetCaption(BLString::Printf("%.f", double(mSelected->GetBankWidth())).Text());
  if (mDistort != nullptr) mDistort->SetCaption(BLString::Printf("%d", mSelected->GetDistortion()).Text());
}

// Null only drops the selection and leaves the controls as they are. For a liquid, mSelectedItem
// is read back from the list, because deleting and renaming a row both need the item's id.
void LiquidEditor::Select(Liquid* liquid) {
  mSelected = liquid;
  if (liquid == nullptr) return;
  if (mList != nullptr) {
    mList->SelectByData(reinterpret_cast<intptr_t>(liquid), 0);
    mSelectedItem = mList->GetSelected();
  }
  if (PolygonEditor* outliner = Outliner()) {
    outliner->SetPolygon(liquid->GetEditableOutline());
    outliner->Show(true);
  }
  ShowValues();
  if (mName != nullptr) mName->SetCaption(liquid->GetName().Text());
  if (mActive != nullptr) mActive->SetChecked(liquid->IsActive());
  if (mUpdateHeight != nullptr) mUpdateHeight->SetChecked(liquid->HasWaterSurface());
  if (mKinds != nullptr && mSea != nullptr && mRiver != nullptr)
    mKinds->Select(liquid->GetForm() == Liquid::kPool ? mSea : mRiver);
  // Comes after mSelected is set, because the list's contents depend on the form of the selected
  // liquid.
  FillShaderList();
}

// Offers the effects of all loaded shader libraries whose folded name begins with the prefix for
// the liquid's form, so a river lists "river3" but not "liquid3".
void LiquidEditor::FillShaderList() {
  if (mShaders == nullptr) return;
  mShaders->Clear();
  if (mSelected == nullptr) return;
  const std::string prefix = mSelected->GetForm() == Liquid::kPool ? "liquid" : "river";
  for (int l = 0; l < Vision::Shaders.GetShaderFXLibCount(); ++l) {
    const VShaderFXLib* library = Vision::Shaders.GetShaderFXLibByIndex(l);
    if (library == nullptr) continue;
    for (int e = 0; e < library->GetEffectCount(); ++e) {
      const VShaderEffect* effect = library->GetEffectByIndex(e);
      if (effect != nullptr && Folded(effect->GetEffectName()).compare(0, prefix.size(), prefix) == 0)
        mShaders->AddItem(effect->GetEffectName(), 0);
    }
  }
  // Sorting comes before the search, since the index found has to be that of the sorted list. It
  // stays -1 when the liquid's effect is not among the entries.
  mShaders->Sort(true);
  const std::string current = Folded(mSelected->GetEffectName().Text());
  int found = -1;
  for (int i = 0; i < mShaders->GetCount() && found < 0; ++i)
    if (Folded(mShaders->GetItemTextByIndex(i)) == current) found = i;
  mShaders->SelectByIndex(found);
}

void LiquidEditor::ChangeKind() {
  if (mSelected == nullptr || mKinds == nullptr) return;
  if (mKinds->GetSelected() == mSea) mSelected->SetForm(Liquid::kPool);
  else if (mKinds->GetSelected() == mRiver) mSelected->SetForm(Liquid::kRiver);
  // The form decides the prefix, so a change of kind needs a new effect list.
  FillShaderList();
}

// Typed values, clicks and held buttons all end here, so the lower limit of 1 covers each of them:
// typing 0 sets 1, and the box then shows the width the liquid reports.
void LiquidEditor::SetWidth(float value) {
  if (mSelected == nullptr) return;
  mSelected->SetWidth(std::max(value, 1.0f));
  if (mWidth != nullptr) mWidth->SetCaption(BLString::Printf("%.f", double(mSelected->GetWidth())).Text());
}

void LiquidEditor::AddWidth(float delta) {
  if (mSelected != nullptr) SetWidth(mSelected->GetWidth() + delta);
}

// A border may shrink to nothing, so its lower limit is 0 where the width's is 1.
void LiquidEditor::SetBorderWidth(float value) {
  if (mSelected == nullptr) return;
  mSelected->SetBankWidth(std::max(value, 0.0f));
  if (mBorderWidth != nullptr)
    mBorderWidth->SetCaption(BLString::Printf("%.f", double(mSelected->GetBankWidth())).Text());
}

void LiquidEditor::AddBorderWidth(float delta) {
  if (mSelected != nullptr) SetBorderWidth(mSelected->GetBankWidth() + delta);
}

// Negative factors become 0: a step of -5 from 3 ends at 0, not -2.
void LiquidEditor::SetDistortFactor(int value) {
  if (mSelected == nullptr) return;
  mSelected->SetDistortion(std::max(value, 0));
  if (mDistort != nullptr) mDistort->SetCaption(BLString::Printf("%d", mSelected->GetDistortion()).Text());
}

void LiquidEditor::AddDistortFactor(int delta) {
  if (mSelected != nullptr) SetDistortFactor(mSelected->GetDistortion() + delta);
}

bool LiquidEditor::OnEvent(const XEvent& event) {
  if (event.type == XEV_CLOSE && mDialog != nullptr && event.sender == mDialog->GetWindow()) {
    Leave();
    if (gEditor != nullptr) gEditor->SetMode(Editor::kModeScene);
    return true;
  }
  // A Shift click is consumed even when it hits no liquid, so it never reaches the polygon editor
  // as a point edit, and a miss keeps the current selection.
  if (event.type == XEV_CLICK && editorkeys::ShiftDown()) {
    VisVector_cl start, end, floor;
    GetPickRay(event.GetFloat(), event.GetFloat2(), start, end);
    if (PickFloorPoint(event.GetFloat(), event.GetFloat2(), floor))
      if (Liquid* hit = LiquidAt(floor, end)) Select(hit);
    return true;
  }
  PolygonEditor* outliner = Outliner();
  if (event.sender == XGUI::GetDesktop() && mSelected != nullptr && outliner != nullptr && outliner->IsShown() &&
      outliner->OnEvent(event)) {
    // Frame events are left out, otherwise the surface would be rebuilt on every frame the polygon
    // editor consumes.
    if (event.type != XEV_FRAME) mSelected->Rebuild();
    return true;
  }
  if (event.type == XEV_CLICK) return OnClick(event.sender);
  if (event.type == XEV_VALUE_CHANGED) return OnRepeat(event);
  if (event.type == XEV_SELECT) return OnChange(event);
  return false;
}

bool LiquidEditor::OnClick(XControl* sender) {
  if (sender == nullptr) return true;
  if (sender == mNew) {
    Liquid* liquid = gScene != nullptr ? gScene->CreateLiquid() : nullptr;
    if (liquid == nullptr) return true;
    mSelected = liquid;
    mSelectedItem = AddToList(liquid);
    // Sorting can move the new row; Select then finds it by pointer and reads its id again.
    if (mList != nullptr) mList->Sort(true);
    Select(liquid);
  } else if (sender == mDelete) {
    if (mSelected != nullptr && mSelectedItem != -1) {
      // The pointer and the id are copied and the members cleared first, so a Forget call during
      // the removal finds nothing selected. The polygon editor lets go of the outline, and the row
      // and the scene entry go, before the liquid is deleted.
      Liquid* removed = mSelected;
      const int entry = mSelectedItem;
      mSelected = nullptr;
      mSelectedItem = -1;
      ReleaseOutliner();
      if (mList != nullptr) mList->DeleteItem(entry);
      // The scene keeps what it removes while the editor runs: the tool deletes it.
      if (gScene != nullptr) gScene->RemoveActor(removed);
      delete removed;
    }
  } else if (sender == mKinds) {
    ChangeKind();
  } else if (sender == mWidthPlus || sender == mWidthMinus) {
    AddWidth(sender == mWidthPlus ? 1.0f : -1.0f);
  } else if (sender == mBorderPlus || sender == mBorderMinus) {
    AddBorderWidth(sender == mBorderPlus ? 1.0f : -1.0f);
  } else if (sender == mDistortPlus || sender == mDistortMinus) {
    AddDistortFactor(sender == mDistortPlus ? 1 : -1);
  } else if (sender == mActive) {
    if (mSelected != nullptr) mSelected->SetActive(mActive->IsChecked());
  } else if (sender == mUpdateHeight) {
    if (mSelected != nullptr) mSelected->SetWaterSurface(mUpdateHeight->IsChecked());
  }
  return true;
}

// Handles a button that is held down: the step grows with the held value and takes its sign from
// the button. The limits in the setters still apply.
bool LiquidEditor::OnRepeat(const XEvent& event) {
  const float held = float(event.GetInt());
  if (event.sender == nullptr) return true;
  if (event.sender == mWidthPlus || event.sender == mWidthMinus)
    AddWidth((event.sender == mWidthPlus ? 1.0f : -1.0f) * held * kWidthPerMs);
  else if (event.sender == mBorderPlus || event.sender == mBorderMinus)
    AddBorderWidth((event.sender == mBorderPlus ? 1.0f : -1.0f) * held * kWidthPerMs);
  else if (event.sender == mDistortPlus || event.sender == mDistortMinus)
    AddDistortFactor((event.sender == mDistortPlus ? 1 : -1) * int(held * kDistortPerMs));
  return true;
}

bool LiquidEditor::OnChange(const XEvent& event) {
  XControl* sender = event.sender;
  PolygonEditor* notifier = Outliner();
  const XControl* notifierWindow =
      notifier != nullptr && notifier->GetDialog() != nullptr ? notifier->GetDialog()->GetWindow() : nullptr;
  // This test comes before the control comparisons, because a null sender would match a control
  // pointer that is null.
  if (sender == nullptr || sender == notifierWindow) {
    // The polygon editor's notification: its polygon changed.
    PolygonEditor* outliner = Outliner();
    // A notice about some other polygon is ignored.
    if (mSelected != nullptr && outliner != nullptr && outliner->GetPolygon() == mSelected->GetEditableOutline())
      mSelected->Rebuild();
    return true;
  }
  if (sender == mList) {
    if (event.GetInt() != -1) {
      if (auto* liquid = reinterpret_cast<Liquid*>(mList->GetItemData(event.GetInt()))) Select(liquid);
    } else {
      // With no row selected the boxes are emptied, but mSelected stays, so the buttons still act
      // on that liquid.
      if (mName != nullptr) mName->SetCaption("");
      if (mWidth != nullptr) mWidth->SetCaption("");
    }
  } else if (sender == mName) {
    if (mSelected != nullptr) {
      const BLString text = mName->GetText();
      mSelected->SetName(text.ToWide());
      if (mList != nullptr && mSelectedItem != -1) mList->SetItemText(mSelectedItem, text.Text());
      if (mList != nullptr) mList->Sort(true);
      // Select runs again after the sort to bring the row, its id and the boxes back in line.
      Select(mSelected);
    }
  } else if (sender == mShaders) {
    if (event.GetInt() != -1 && mSelected != nullptr) {
      const char* name = mShaders->GetItemText(event.GetInt());
      const int factor = DistortFactorOf(name);
      // Choosing an effect replaces a distortion factor set by hand: picking "river3" sets 200
      // whatever was there before.
      mSelected->SetDistortion(factor);
      mSelected->SetEffectName(BLString(name != nullptr ? name : ""));
      if (mDistort != nullptr) mDistort->SetCaption(BLString::Printf("%d", mSelected->GetDistortion()).Text());
    }
  } else if (sender == mWidth) {
    // Text without a leading number reads as 0, which SetWidth raises to 1.
    SetWidth(float(std::atof(mWidth->GetText().Text())));
  } else if (sender == mBorderWidth) {
    SetBorderWidth(float(std::atof(mBorderWidth->GetText().Text())));
  } else if (sender == mDistort) {
    SetDistortFactor(std::atoi(mDistort->GetText().Text()));
  }
  return true;
}
