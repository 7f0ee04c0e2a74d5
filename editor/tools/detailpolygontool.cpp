/*
 * Drives the detail polygon dialog around one selected polygon, mCurrent. OnEvent sorts what
 * arrives: a shift-click picks in the view, other desktop events go to the polygon editor first,
 * and the rest is passed by event type to OnClick, OnRepeat or OnChange, which write to mCurrent
 * and show the resulting value. Select is the hub that points the list, the input controls and the
 * polygon editor at the same polygon. The list entries and the polygon editor hold plain pointers
 * to polygons, so Forget, Reset and the delete branch detach them.
 */
#include "editor/tools/detailpolygontool.h"

#include <algorithm>
#include <cstdlib>

#include "app/picking.h"
#include "baselib/filesystem/blfilesystem.h"
#include "baselib/filesystem/blfsfindhandle.h"
#include "editor/editor.h"
#include "editor/editorkeys.h"
#include "editor/tools/polygoneditor.h"
#include "editor/tools/toolhelpers.h"
#include "tools/xdesktop.h"
#include "tools/xdialog.h"
#include "tools/xdroplist.h"
#include "tools/xeditbox.h"
#include "tools/xgui.h"
#include "tools/xlistbox.h"
#include "tools/xradiobutton.h"
#include "tools/xradiogroup.h"
#include "tools/xwindow.h"
#include "world/detailpolygon.h"
#include "world/escene.h"

using namespace toolhelpers;

DetailPolygonTool::DetailPolygonTool()
    : EditorTool("detailpoly.xml", "DetailPolygons", Editor::kModeDetailPolygons, 27) {
  // Without a dialog the control members keep their null defaults, and the methods test them
  // before use.
  if (mDialog == nullptr) return;
  mNew = mDialog->GetControl("New");
  mDelete = mDialog->GetControl("Delete");
  mList = dynamic_cast<XListBox*>(mDialog->GetControl("Detailpolylist"));
  mName = FreeEditBox(mDialog, "Detailpolyname");
  mKinds = dynamic_cast<XRadioGroup*>(mDialog->GetControl("TypeGroup"));
  // The cast gives null both for a missing control and for one of another type, and then no
  // buttons are added.
  if (mKinds != nullptr) {
    mClosed = mKinds->AddButton("Closed");
    mOpen = mKinds->AddButton("Open");
  }
  mBlends = dynamic_cast<XRadioGroup*>(mDialog->GetControl("Blendmode"));
  if (mBlends != nullptr) {
    mBlend = mBlends->AddButton("Blend");
    mModulate = mBlends->AddButton("Modulate");
    mDetail = mBlends->AddButton("Detail");
  }
  mWidthPlus = mDialog->GetControl("WidthPlus");
  mWidthMinus = mDialog->GetControl("WidthMinus");
  mWidth = FreeEditBox(mDialog, "WidthEdit");
  mBorderPlus = mDialog->GetControl("BorderWidthPlus");
  mBorderMinus = mDialog->GetControl("BorderWidthMinus");
  mBorderWidth = FreeEditBox(mDialog, "BorderWidthEdit");
  mRepeatPlus = mDialog->GetControl("R+");
  mRepeatMinus = mDialog->GetControl("R-");
  mRepeat = FreeEditBox(mDialog, "Repeat");
  mTextures = dynamic_cast<XDropList*>(mDialog->GetControl("Texture"));
  PlaceBottomLeft(mDialog);
  FillTextures();
}

DetailPolygonTool::~DetailPolygonTool() = default;

void DetailPolygonTool::FillTextures() {
  FillWithFileNames(mTextures, u"mod:/Textures/Detailpoly/*.*");
}

DetailPolygon* DetailPolygonTool::PolygonAt(const VisVector_cl& floor, const VisVector_cl& rayEnd) {
  if (gScene == nullptr) return nullptr;
  for (auto* n = gScene->mDetailPolygons.First(); n != nullptr; n = gScene->mDetailPolygons.Next(n)) {
    DetailPolygon* polygon = n->value;
    const Polygon& outline = polygon->GetOutline();
    // An area is tested with the floor point alone, a strip by the reach of its outline points:
    // width 10 with border 4 is hit when a point lies within 14 of the segment.
    if (polygon->GetType() == DetailPolygon::kArea) {
      if (outline.IsInside(floor.x, floor.y)) return polygon;
    } else if (outline.FindPointNearSegment(floor, rayEnd, polygon->GetWidth() + polygon->GetBorderWidth()) !=
               nullptr) {
      return polygon;
    }
  }
  return nullptr;
}

void DetailPolygonTool::Enter() {
  Show(true);
  // This only subscribes to the polygon editor; an outline is bound to it in Select.
  if (PolygonEditor* outliner = Outliner()) outliner->listener = this;
}

// Undoes what Enter and Select set up in the polygon editor, but keeps mCurrent and the list as
// they are.
void DetailPolygonTool::Leave() {
  Show(false);
  if (PolygonEditor* outliner = Outliner()) {
    outliner->listener = nullptr;
    outliner->Show(false);
    outliner->SetPolygon(nullptr);
    outliner->floorPick = false;
  }
}

void DetailPolygonTool::AddToList(DetailPolygon* polygon) {
  // The item data is the polygon's address, so two polygons of the same name stay distinct. The
  // entry has to go before the polygon is freed, because OnChange casts the data back and uses it.
  if (mList != nullptr && polygon != nullptr)
    mList->AddItem(polygon->GetName().Text(), reinterpret_cast<intptr_t>(polygon));
}

void DetailPolygonTool::Forget(EActor* actor) {
  if (actor == nullptr || actor->mType != ACTOR_DETAILPOLYGON) return;
  // Entries are removed from the back: deleting row 2 moves row 3 to 2, and row 3 has been checked
  // by then.
  if (mList != nullptr)
    for (int i = mList->GetCount() - 1; i >= 0; --i)
      if (mList->GetItemDataByIndex(i) == reinterpret_cast<intptr_t>(actor)) mList->DeleteItem(mList->GetIdByIndex(i));
  if (actor == mCurrent) {
    PolygonEditor* outliner = Outliner();
    // The polygon editor may be bound to some other outline, so it is released only when it holds
    // this one. The test reads mCurrent and therefore comes before the pointer is cleared.
    if (outliner != nullptr && outliner->GetPolygon() == &mCurrent->GetOutline()) ReleaseOutliner();
    mCurrent = nullptr;
    mIndex = -1;
  }
}

// Empties the tool without deleting polygons. The outline comparison goes through mCurrent, so
// this has to run while that polygon still exists.
void DetailPolygonTool::Reset() {
  PolygonEditor* outliner = Outliner();
  if (mCurrent != nullptr && outliner != nullptr && outliner->GetPolygon() == &mCurrent->GetOutline())
    outliner->SetPolygon(nullptr);
  mCurrent = nullptr;
  if (mList != nullptr) mList->Clear();
  mIndex = -1;
}

// Makes the polygon current and loads its values into the controls. Null clears mCurrent and
// returns before the list, the fields and the polygon editor are touched.
void DetailPolygonTool::Select(DetailPolygon* polygon) {
  mCurrent = polygon;
  if (polygon == nullptr) return;
  if (mList != nullptr) {
    mList->SelectByData(reinterpret_cast<intptr_t>(polygon), 0);
    // The row is remembered for a rename, which rewrites the list text at mIndex.
    mIndex = mList->GetSelectedIndex();
  }
  if (PolygonEditor* outliner = Outliner()) {
    outliner->SetPolygon(&polygon->GetOutline());
    outliner->Show(true);
    outliner->floorPick = true;
  }
  ShowNumber(mWidth, "%.f", double(polygon->GetWidth()));
  ShowNumber(mBorderWidth, "%.f", double(polygon->GetBorderWidth()));
  if (mName != nullptr) mName->SetCaption(polygon->GetName().Text());
  if (mKinds != nullptr) mKinds->Select(polygon->GetType() == DetailPolygon::kArea ? mClosed : mOpen);
  if (mBlends != nullptr)
    mBlends->Select(polygon->GetBlendMode() == DetailPolygon::kBlend      ? mBlend
                    : polygon->GetBlendMode() == DetailPolygon::kModulate ? mModulate
                                                                          : mDetail);
  if (mTextures != nullptr) {
    // The search ends at the first name that matches regardless of case; found stays -1 when the
    // list has no such texture.
    int found = -1;
    for (int i = 0; i < mTextures->GetCount() && found < 0; ++i)
      if (SameNoCase(mTextures->GetItemTextByIndex(i), polygon->GetTextureName().Text())) found = i;
    mTextures->SelectByIndex(found);
  }
  ShowNumber(mRepeat, "%.1f", double(polygon->GetRepeat()));
}

void DetailPolygonTool::AddWidth(float delta) {
  if (mCurrent == nullptr) return;
  // The width is held at 1 or more: from 1.5 a step of -1 gives 0.5, which is raised to 1.
  mCurrent->SetWidth(std::max(1.0f, mCurrent->GetWidth() + delta));
  // The format prints no decimals, so a width of 3.4 shows as 3.
  ShowNumber(mWidth, "%.f", double(mCurrent->GetWidth()));
}

void DetailPolygonTool::AddBorderWidth(float delta) {
  if (mCurrent == nullptr) return;
  // Unlike the width, the border may shrink to nothing: 0.5 with a step of -1 ends at 0.
  mCurrent->SetBorderWidth(std::max(0.0f, mCurrent->GetBorderWidth() + delta));
  ShowNumber(mBorderWidth, "%.f", double(mCurrent->GetBorderWidth()));
}

void DetailPolygonTool::AddRepeat(float delta) {
  if (mCurrent == nullptr) return;
  // The repeat stops at 0.1, so it can reach neither zero nor a negative value through the
  // buttons.
  mCurrent->SetRepeat(std::max(0.1f, mCurrent->GetRepeat() + delta));
  ShowNumber(mRepeat, "%.1f", double(mCurrent->GetRepeat()));
}

bool DetailPolygonTool::OnEvent(const XEvent& event) {
  if (event.type == XEV_CLOSE && mDialog != nullptr && event.sender == mDialog->GetWindow()) {
    Leave();
    if (gEditor != nullptr) gEditor->SetMode(Editor::kModeScene);
    return true;
  }
  // This is tested before the polygon editor gets the event, so a shift-click picks a polygon even
  // while an outline is being edited. A click that hits nothing leaves the selection alone.
  if (event.type == XEV_CLICK && editorkeys::ShiftDown()) {
    VisVector_cl start, end, floor;
    GetPickRay(event.GetFloat(), event.GetFloat2(), start, end);
    // With no floor under the cursor the ray's start stands in, and strips are then tested along
    // the whole pick ray.
    if (!PickFloorPoint(event.GetFloat(), event.GetFloat2(), floor)) floor = start;
    if (DetailPolygon* hit = PolygonAt(floor, end)) Select(hit);
    return true;
  }
  PolygonEditor* outliner = Outliner();
  // An event that the polygon editor declines falls through to the dispatch by type below.
  if (event.sender == XGUI::GetDesktop() && mCurrent != nullptr && outliner != nullptr && outliner->IsShown() &&
      outliner->OnEvent(event))
    return true;
  if (event.type == XEV_CLICK) return OnClick(event.sender);
  if (event.type == XEV_VALUE_CHANGED) return OnRepeat(event);
  if (event.type == XEV_SELECT) return OnChange(event);
  return false;
}

bool DetailPolygonTool::OnClick(XControl* sender) {
  // A null sender has to stop here, since it would compare equal to a control member that is null
  // because the dialog lacks that control.
  if (sender == nullptr) return true;
  if (sender == mNew) {
    DetailPolygon* polygon = gScene != nullptr ? gScene->CreateDetailPolygon() : nullptr;
    if (polygon == nullptr) return true;
    AddToList(polygon);
    Select(polygon);
  } else if (sender == mDelete) {
    // Deleting needs both a current polygon and a selected row. GetSelected gives the entry's id,
    // which is what DeleteItem takes, not its row index.
    if (mCurrent != nullptr && mList != nullptr && mList->GetSelected() != -1) {
      DetailPolygon* removed = mCurrent;
      const int entry = mList->GetSelected();
      // The tool, the polygon editor and the list let go of the polygon before it is deleted, so
      // none of them is left holding its address.
      mCurrent = nullptr;
      mIndex = -1;
      ReleaseOutliner();
      mList->DeleteItem(entry);
      // The scene hides it and lets it go while the editor runs: the tool deletes it.
      if (gScene != nullptr) gScene->RemoveActor(removed);
      delete removed;
    }
  } else if (sender == mKinds) {
    // A group can have no selected button, in which case the type stays; a selected button other
    // than mClosed means a strip.
    if (mCurrent != nullptr && mKinds->GetSelected() != nullptr)
      mCurrent->SetType(mKinds->GetSelected() == mClosed ? DetailPolygon::kArea : DetailPolygon::kStrip);
  } else if (sender == mBlends) {
    if (mCurrent != nullptr && mBlends->GetSelected() != nullptr)
      mCurrent->SetBlendMode(mBlends->GetSelected() == mBlend      ? DetailPolygon::kBlend
                             : mBlends->GetSelected() == mDetail ? DetailPolygon::kDetail
                                                                 : DetailPolygon::kModulate);
  } else if (sender == mWidthPlus || sender == mWidthMinus) {
    AddWidth(sender == mWidthPlus ? 1.0f : -1.0f);
  } else if (sender == mBorderPlus || sender == mBorderMinus) {
    AddBorderWidth(sender == mBorderPlus ? 1.0f : -1.0f);
  } else if (sender == mRepeatPlus || sender == mRepeatMinus) {
    AddRepeat(sender == mRepeatPlus ? 0.1f : -0.1f);
  }
  return true;
}

// Handles a button that is held down. Width and border move by the event's integer times
// kWidthPerMs, so a longer interval gives a larger step, while the repeat moves by a fixed 0.1 for
// each event.
bool DetailPolygonTool::OnRepeat(const XEvent& event) {
  const float held = float(event.GetInt());
  XControl* sender = event.sender;
  if (sender == nullptr) return true;
  if (sender == mWidthPlus || sender == mWidthMinus)
    AddWidth((sender == mWidthPlus ? 1.0f : -1.0f) * held * kWidthPerMs);
  else if (sender == mBorderPlus || sender == mBorderMinus)
    AddBorderWidth((sender == mBorderPlus ? 1.0f : -1.0f) * held * kWidthPerMs);
  else if (sender == mRepeatPlus || sender == mRepeatMinus)
    AddRepeat(sender == mRepeatPlus ? 0.1f : -0.1f);
  return true;
}

bool DetailPolygonTool::OnChange(const XEvent& event) {
  XControl* sender = event.sender;
  PolygonEditor* outliner = Outliner();
  // An event without a sender, or from the polygon editor's own window, is taken as news of a
  // point edit and not as a change in this dialog.
  const XControl* notifier =
      outliner != nullptr && outliner->GetDialog() != nullptr ? outliner->GetDialog()->GetWindow() : nullptr;
  if (sender == nullptr || sender == notifier) {
    if (mCurrent != nullptr && outliner != nullptr && outliner->GetPolygon() == &mCurrent->GetOutline()) {
      // Zero in the second integer marks a completed edit and rebuilds the mesh; another value
      // just redraws the outline, which spares a rebuild for each intermediate step.
      if (event.GetInt2() == 0) mCurrent->Rebuild();
      else mCurrent->GetOutline().Draw(true);
    }
    return true;
  }
  if (sender == mList) {
    // The value -1 means that no row is selected: the name and width fields are blanked and
    // mCurrent is kept.
    if (event.GetInt() != -1) {
      if (auto* polygon = reinterpret_cast<DetailPolygon*>(mList->GetItemData(event.GetInt()))) Select(polygon);
    } else {
      if (mName != nullptr) mName->SetCaption("");
      if (mWidth != nullptr) mWidth->SetCaption("");
    }
  } else if (sender == mName) {
    if (mCurrent != nullptr) {
      const BLString text = mName->GetText();
      // The polygon takes the name as wide text, the list row as narrow text. Selecting the
      // polygon again then reloads the fields from it.
      mCurrent->SetName(text.ToWide());
      if (mList != nullptr && mIndex >= 0) mList->SetItemTextByIndex(mIndex, text.Text());
      Select(mCurrent);
    }
  } else if (sender == mTextures) {
    if (mCurrent != nullptr && event.GetInt() != -1) {
      const char* name = mTextures->GetItemText(event.GetInt());
      mCurrent->LoadTexture(BLString(name != nullptr ? name : ""), true);
      mCurrent->ApplyEffect();
      // The repeat is read back after the texture has been loaded, so the field shows what the
      // polygon holds now.
      ShowNumber(mRepeat, "%.1f", double(mCurrent->GetRepeat()));
    }
  } else if (sender == mWidth) {
    if (mCurrent != nullptr) {
      // Text that does not start with a number reads as 0, and "12abc" reads as 12. The field is
      // then rewritten with the width the polygon reports.
      mCurrent->SetWidth(float(std::atof(mWidth->GetText().Text())));
      ShowNumber(mWidth, "%.f", double(mCurrent->GetWidth()));
    }
  } else if (sender == mBorderWidth) {
    if (mCurrent != nullptr) {
      mCurrent->SetBorderWidth(float(std::atof(mBorderWidth->GetText().Text())));
      ShowNumber(mBorderWidth, "%.f", double(mCurrent->GetBorderWidth()));
    }
  }
  return true;
}
