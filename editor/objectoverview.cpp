/*
 * Mirrors the scene's actors in a tree and keeps the counts, the labels and one marker in step
 * with it. Refresh rebuilds everything from the scene, while OnActorAdded and OnActorRemoved
 * change single entries; all three do nothing while the window is hidden, so showing it must be
 * followed by Refresh. Tree items carry the actor's id, not a pointer, and the object is looked up
 * in the scene again whenever it is needed. The info dump reads the scene directly and depends on
 * neither the tree nor the window.
 */
#include "editor/objectoverview.h"

#include <cstdio>
#include <map>
#include <new>

#include "app/registrations/baseregistrations.h"
#include "baselib/console/console.h"
#include "baselib/filesystem/blfile.h"
#include "baselib/filesystem/blfilesystem.h"
#include "editor/editor.h"
#include "editor/editorkeys.h"
#include "gfx/gamecamera.h"
#include "tools/xdialog.h"
#include "tools/xmenuitem.h"
#include "tools/xmenupopup.h"
#include "tools/xtreeitem.h"
#include "tools/xtreeview.h"
#include "tools/xwindow.h"
#include "world/eactor.h"
#include "world/egenericobject.h"
#include "world/escene.h"
#include "world/prototype.h"

namespace {

constexpr const char* kCategoryNames[5] = {"Objects", "Persons", "Vehicles", "Houses", "OpenHouses"};

// Guards the cast to EGenericObject in AddToTree. A type added here also needs a category in
// Category and a counter in AddToTree and OnActorRemoved.
bool IsListed(int type) {
  return type == ACTOR_OBJECT || type == ACTOR_PERSON || type == ACTOR_VEHICLE || type == ACTOR_HOUSE ||
         type == ACTOR_OPEN_HOUSE;
}

}  // namespace

ObjectOverview::ObjectOverview(XMenuPopup* editMenu) {
  if (editMenu != nullptr) {
    mItem = editMenu->AddItem("&Object overview[Shift+Ctrl+O]");
    if (mItem != nullptr) mItem->SetListener(this);
  }
  mDialog = new (std::nothrow) XDialog(kDialogFile, "Map objects", this, 11, -1, -1);
  if (mDialog != nullptr) {
    mTree = dynamic_cast<XTreeView*>(mDialog->GetControl("ObjectList"));
    mToggle = mDialog->GetControl("ToggleView");
    mDump = mDialog->GetControl("DumpInfo");
  }
  AddCategories();
}

ObjectOverview::~ObjectOverview() {
  delete mDialog;
  mDialog = nullptr;
}

bool ObjectOverview::IsShown() const {
  return mDialog != nullptr && mDialog->GetWindow() != nullptr && mDialog->GetWindow()->IsVisible();
}

// The order of kCategoryNames must match the indices in Category. Without a tree all five entries
// are null, and AddToTree then counts an actor but shows no item.
void ObjectOverview::AddCategories() {
  for (int i = 0; i < 5; ++i) mCategories[i] = mTree != nullptr ? mTree->AddRootItem(kCategoryNames[i], 0) : nullptr;
}

XTreeItem* ObjectOverview::Category(int actorType) const {
  switch (actorType) {
    case ACTOR_OBJECT: return mCategories[0];
    case ACTOR_PERSON: return mCategories[1];
    case ACTOR_VEHICLE: return mCategories[2];
    case ACTOR_HOUSE: return mCategories[3];
    case ACTOR_OPEN_HOUSE: return mCategories[4];
    default: return nullptr;
  }
}

void ObjectOverview::AddToTree(EActor* actor) {
  if (actor == nullptr || !IsListed(actor->mType)) return;
  auto* object = static_cast<EGenericObject*>(actor);
  switch (actor->mType) {
    case ACTOR_OBJECT: ++mObjects; break;
    case ACTOR_PERSON: ++mPersons; break;
    case ACTOR_VEHICLE: ++mVehicles; break;
    case ACTOR_HOUSE:
      ++mHouses;
      // A house's enabled children count as objects: a house with three children, two of them
      // enabled, adds 1 to the houses and 2 to the objects. They get no tree items of their own.
      for (auto* n = object->mChildren.First(); n != nullptr; n = object->mChildren.Next(n))
        if (n->value.mEnabled) ++mObjects;
      break;
    default: ++mHouses; break;
  }
  XTreeItem* category = Category(actor->mType);
  if (category == nullptr) return;
  const BLString prototype = object->mPrototype != nullptr ? object->mPrototype->GetName().ToNarrow() : BLString("");
  const BLString name = actor->GetName();
  // Two crates named A and B give one group "crate" with the items A and B when grouped by
  // prototype, and the groups A and B with one item "crate" each when grouped by name.
  const BLString& groupText = mByPrototype ? prototype : name;
  const BLString& itemText = mByPrototype ? name : prototype;
  XTreeItem* group = category->FindByNameDepth(groupText.Text(), 1);
  // Groups get id 0 and items the actor's id, which is how OnEvent tells a group from an object.
  if (group == nullptr) group = category->AddChild(groupText.Text(), 0);
  if (group != nullptr) group->AddChild(itemText.Text(), actor->mID);
}

void ObjectOverview::SetLabel(const char* name, const char* text) {
  if (mDialog == nullptr) return;
  if (XControl* label = mDialog->GetControl(name)) label->SetCaption(text);
}

void ObjectOverview::WriteLabels() {
  SetLabel("Objects", BLString::Printf("%i", mObjects).Text());
  SetLabel("Persons", BLString::Printf("%i", mPersons).Text());
  SetLabel("Vehicles", BLString::Printf("%i", mVehicles).Text());
  SetLabel("Houses", BLString::Printf("%i", mHouses).Text());
  SetLabel("Overall", BLString::Printf("%i", mObjects + mPersons + mVehicles + mHouses).Text());
  SetLabel("ModelCounter", BLString::Printf("%i", mModelCount).Text());
  SetLabel("TexMem", BLString::Printf("%i byte, count: %i", mTextureMemory, mTextureCount).Text());
  SetLabel("ModelMem", BLString::Printf("%i byte, count: %i", mModelMemory, mModelResources).Text());
}

void ObjectOverview::Refresh() {
  if (!IsShown()) return;
  if (mTree != nullptr) mTree->Clear();
  mObjects = mPersons = mHouses = mVehicles = 0;
  // The old marker goes by its id, so this needs nothing from the tree just cleared. The
  // categories must be added again before the loop, since AddToTree hangs its items under them.
  RemoveMarker();
  AddCategories();
  if (gScene != nullptr)
    for (auto* n = gScene->mObjects.First(); n != nullptr; n = gScene->mObjects.Next(n)) AddToTree(n->value);
  WriteLabels();
}

void ObjectOverview::RemoveMarker() {
  // The lookup may find nothing when the object has left the scene; the id is then simply
  // forgotten.
  if (mMarkedId != 0 && gScene != nullptr)
    if (EGenericObject* marked = gScene->GetObject(mMarkedId)) marked->RemoveMarker();
  mMarkedId = 0;
}

void ObjectOverview::OnActorAdded(EActor* actor) {
  if (!IsShown()) return;
  AddToTree(actor);
  WriteLabels();
}

void ObjectOverview::OnActorRemoved(EActor* actor) {
  if (!IsShown() || actor == nullptr || mTree == nullptr || !IsListed(actor->mType)) return;
  XTreeItem* category = Category(actor->mType);
  // Searched by id within the actor's own category. An actor without an item leaves the counts
  // alone, so nothing is subtracted for one that was not listed.
  XTreeItem* item = category != nullptr ? category->FindById(actor->mID) : nullptr;
  if (item == nullptr) return;
  switch (actor->mType) {
    case ACTOR_OBJECT: --mObjects; break;
    case ACTOR_PERSON: --mPersons; break;
    case ACTOR_VEHICLE: --mVehicles; break;
    default: --mHouses; break;
  }
  mTree->RemoveItem(item);
  WriteLabels();
}

bool ObjectOverview::OnEvent(const XEvent& event) {
  XWindow* window = mDialog != nullptr ? mDialog->GetWindow() : nullptr;
  if (event.type == XEV_CLICK && event.sender != nullptr) {
    if (event.sender == mItem) {
      if (window != nullptr) {
        const bool shown = window->IsVisible();
        // Show comes first because Refresh returns at once while the window is hidden. The rebuild
        // also brings in actors added or removed in the meantime.
        window->Show(!shown);
        if (!shown) Refresh();
      }
      return true;
    }
    if (event.sender == mDump) {
      WriteInfoDump();
      return true;
    }
    if (event.sender == mToggle) {
      mByPrototype = !mByPrototype;
      // The caption names the view the next click leads to, not the current one: while grouped by
      // prototype it reads "By Name".
      mToggle->SetCaption(mByPrototype ? "By Name" : "By Prototype");
      Refresh();
      return true;
    }
    return false;
  }
  if (event.type == XEV_SELECT && event.sender != nullptr && event.sender == mTree) {
    XTreeItem* item = mTree->ItemFromHandle(event.value);
    if (item == nullptr) return false;
    // A non-null object also proves that gScene is set, so the uses of gScene below need no test.
    // Categories and groups have id 0 and end at the next line without moving the camera.
    EGenericObject* object = item->GetId() > 0 && gScene != nullptr ? gScene->GetObject(item->GetId()) : nullptr;
    if (object == nullptr) return true;
    auto* camera = dynamic_cast<GameCamera*>(gScene->GetCamera());
    if (camera != nullptr) {
      // The camera keeps its rotation and is set 3000 units back along its forward column, which
      // puts the object straight ahead. With forward (1, 0, 0) and the object at x 5000, it goes
      // to x 2000.
      const VisVector_cl forward = camera->GetRotationMatrix().GetColumn(0);
      const VisVector_cl target = object->mPosition - forward * 3000.0f;
      camera->MoveTo(target.x, target.y, target.z, false);
    }
    // Objects, houses, vehicles, persons and open houses: Ctrl also selects, and the marker moves.
    const int type = object->mType;
    if ((type >= ACTOR_OBJECT && type <= ACTOR_PERSON) || type == ACTOR_OPEN_HOUSE) {
      if (editorkeys::ControlDown()) gScene->Select(object);
      // The old marker must go before the new id is stored, because RemoveMarker finds its object
      // through mMarkedId and then sets it to 0.
      RemoveMarker();
      object->SetMarkerModel(gEditor != nullptr ? gEditor->GetTagPrototype() : nullptr);
      mMarkedId = object->mID;
    }
    return true;
  }
  if (event.type == XEV_CLOSE) {
    // The marker goes only when the window was visible; the close event counts as handled either
    // way.
    if (window != nullptr && window->IsVisible()) {
      window->Show(false);
      RemoveMarker();
    }
    return true;
  }
  return false;
}

// The map is keyed by file name, so a prototype used by fifty objects is listed once and the lines
// follow the key order. A particle prototype gives just its file name; others add their non-empty
// model names. A model shared by two prototypes appears under both.
std::string ObjectOverview::InfoDumpText() const {
  std::map<BLString, const Prototype*> prototypes;
  if (gScene != nullptr)
    for (auto* n = gScene->mObjects.First(); n != nullptr; n = gScene->mObjects.Next(n))
      if (n->value != nullptr && n->value->mPrototype != nullptr)
        prototypes.emplace(n->value->mPrototype->GetFileName().ToNarrow(), n->value->mPrototype);
  std::string text;
  for (const auto& [file, prototype] : prototypes) {
    text += std::string(file.Text()) + "\n";
    if (prototype->mIsParticle) continue;
    for (const BLWString* model : {&prototype->mModelName, &prototype->mHalfBurnedModelName, &prototype->mFullBurnedModelName})
      if (!model->IsEmpty()) text += std::string(model->ToNarrow().Text()) + "\n";
  }
  return text;
}

bool ObjectOverview::WriteInfoDump() {
  LogPrintf("Preparing info dump of all used prototypes...");
  // The whole text is built before the file is opened, so its size is known and a short write can
  // be detected.
  const std::string text = InfoDumpText();
  const BLString folder(cvar::fs_execdir().GetString());
  const BLString path = BLString::Printf("%s%s", folder.Text(), "infodump.txt");
  LogPrintf("...Writing info to file %s", path.Text());
  // Written beside and renamed over the old one only when every byte went out.
  const std::string temporary = std::string(path.Text()) + ".tmp";
  FILE* file = std::fopen(temporary.c_str(), "w");
  bool ok = file != nullptr;
  if (ok) ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  // fclose runs after a failed write too, so the handle is released. Its result counts because
  // buffered bytes may only be written at this point.
  if (file != nullptr && std::fclose(file) != 0) ok = false;
  if (ok) ok = std::rename(temporary.c_str(), path.Text()) == 0;
  if (!ok) {
    std::remove(temporary.c_str());
    LogPrintf("?Object overview: %s could not be written; the old file is kept", path.Text());
    return false;
  }
  LogPrintf("Dumping info finished!");
  return true;
}
