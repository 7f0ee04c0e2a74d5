/*
 * Edits the bodies and geoms of a prototype's physics description in a dialog with a 3D preview.
 * SetTarget backs the description up in mTaken and works on a clone, mEdited. Values then
 * circulate: ReadGeoms copies geoms into mRecords, RefreshControls shows the current record in the
 * fields, ReadControls reads the fields back, and ApplyRecords cleans the records and writes them
 * to the geoms. mBody and mGeom pick the current geom, so the fields must be read before they
 * change and refreshed after. EndEditing finishes by putting the backups back or by turning the
 * clones into the elements that the prototype files save.
 */
#include "editor/physicseditor.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "baselib/console/console.h"
#include "editor/physicspreviewview.h"
#include "editor/previewentity.h"
#include "engine/core/vision.h"
#include "engine/model/visbone.h"
#include "engine/model/vismodel.h"
#include "engine/scene/visbaseentity.h"
#include "engine/scene/visgame.h"
#include "baselib/xml/xmldocument.h"
#include "baselib/xml/xmlelement.h"
#include "physics/phbody.h"
#include "physics/phcollisionmesh.h"
#include "physics/phcontrol.h"
#include "physics/phskeletonbodies.h"
#include "physics/phgeom.h"
#include "physics/phprimitives.h"
#include "physics/phprototypeobject.h"
#include "physics/phworld.h"
#include "physics/physicsobject.h"
#include "tools/xcheckbox.h"
#include "tools/xdialog.h"
#include "tools/xdroplist.h"
#include "tools/xeditbox.h"
#include "tools/xevent.h"
#include "tools/xlistbox.h"
#include "tools/xmessagebox.h"
#include "tools/xradiobutton.h"
#include "tools/xradiogroup.h"
#include "tools/xwindow.h"
#include "world/prototype.h"
#include "world/prototypechild.h"
#include "world/prototypeopenhouse.h"

namespace {

// Records and edit fields hold degrees while geoms take radians: ReadGeoms multiplies by the first
// factor, ApplyRecords by the second. An angle of 1.5708 in a geom reads as 90.00 in its field.
constexpr float kPhysicsDegrees = 57.295776f;
constexpr float kPhysicsRadians = 0.017453292f;

// One numeric field of the dialog: its two step buttons, its edit box and the amount that a click
// adds or takes away.
struct PhysicsStepperRow {
  const char* minus;
  const char* plus;
  const char* box;
  float step;
};

// OnClick finds the field of a step button here, and OnEvent uses the same table to tell whether
// an event came from an edit box. A new numeric field needs a row here for both, and also a place
// in ReadControls and RefreshControls.
constexpr PhysicsStepperRow kPhysicsSteppers[] = {
    {"GXP-", "GXP+", "GXPE", 4.0f},          {"GYP-", "GYP+", "GYPE", 4.0f},
    {"GZP-", "GZP+", "GZPE", 4.0f},          {"GXR-", "GXR+", "GXRE", PhysicsEditor::kRotationStep},
    {"GYR-", "GYR+", "GYRE", PhysicsEditor::kRotationStep}, {"GZR-", "GZR+", "GZRE", PhysicsEditor::kRotationStep},
    {"Mass-", "Mass+", "MassE", 0.5f},       {"Density-", "Density+", "DensityE", 0.1f},
    {"Friction-", "Friction+", "FrictionE", 5.0f}, {"Bounce-", "Bounce+", "BounceE", 0.05f},
    {"Width-", "Width+", "WidthE", 4.0f},    {"Length-", "Length+", "LengthE", 4.0f},
    {"Height-", "Height+", "HeightE", 4.0f},
};

// The order matters: SetBurnState turns the index into a bit, so Normal gives 1, Halfburned 2 and
// Fullburned 4.
constexpr const char* kPhysicsShowModels[3] = {"Normal", "Halfburned", "Fullburned"};

// A missing box and text that doesn't start with a number both read as 0. atof also accepts "nan"
// and "inf", which is why ApplyRecords tests for finite values before anything reaches a geom.
float PhysicsRead(const XEditBox* box) { return box != nullptr ? float(std::atof(box->GetCaption().Text())) : 0.0f; }

// Two decimals are all that survive the way through a field: 12.3456 is shown as 12.35, and the
// next ReadControls puts 12.35 into the record.
void PhysicsWrite(XEditBox* box, float value) {
  if (box != nullptr) box->SetCaption(BLString::Printf("%.2f", double(value)).Text());
}

// A size that ODE may take: finite and at least the floor.
float PhysicsSize(float value) { return std::isfinite(value) && value >= PhysicsEditor::kMinSize ? value : PhysicsEditor::kMinSize; }

// Replaces NaN and infinity by 0, for positions and angles, where zero is a usable value; sizes go
// through PhysicsSize instead.
float PhysicsFinite(float value) { return std::isfinite(value) ? value : 0.0f; }

// The casts to unsigned char are needed because tolower is undefined for negative char values
// other than EOF.
bool PhysicsSameNoCase(const char* a, const char* b) {
  for (; *a != 0 && *b != 0; ++a, ++b)
    if (std::tolower(static_cast<unsigned char>(*a)) != std::tolower(static_cast<unsigned char>(*b))) return false;
  // The loop stops at the end of the shorter text, so the two are equal only if both ended there:
  // "Normal" and "normal" match, "Normal" and "Normals" don't.
  return *a == *b;
}

// A vector shorter than 1e-6 gives the zero vector instead of a division by almost nothing.
// DragVector relies on this when the camera looks straight up or down and the view direction has
// no horizontal part.
VisVector_cl PhysicsNormalised(const VisVector_cl& v) {
  const float length = v.GetLength();
  return length >= 1e-6f ? v * (1.0f / length) : VisVector_cl(0.0f, 0.0f, 0.0f);
}

}  // namespace

// Builds the preview and looks up the controls by their names in the layout. Without a dialog
// nothing is set up. A control that is missing or of another kind leaves its pointer null through
// the dynamic_cast, so the other methods test these pointers before they use them.
PhysicsEditor::PhysicsEditor() : EditorTool("PhysicsEditor.xml", "Physics-Editor", 0, 19) {
  if (mDialog == nullptr) return;
  if (XWindow* window = mDialog->GetWindow()) {
    window->Show(false);
    const XRect rect(kPreviewX, kPreviewY, kPreviewWidth, kPreviewHeight);
    mView = new PhysicsPreviewView(rect, this);
    window->AddChild(mView);
    mView->SetRect(rect);
  }
  mTypeGroup = dynamic_cast<XRadioGroup*>(mDialog->GetControl("TypeGroup"));
  if (mTypeGroup != nullptr) {
    // The four buttons are kept because RefreshControls selects the one that fits the geom's class
    // and OnClick compares the group's selection with them.
    mSphere = mTypeGroup->AddButton("Sphere");
    mBox = mTypeGroup->AddButton("Box");
    mCapsule = mTypeGroup->AddButton("Capsule");
    mCylinder = mTypeGroup->AddButton("Cylinder");
  }
  mRouterCollision = dynamic_cast<XCheckBox*>(mDialog->GetControl("RouterCollision"));
  mPhysicsGeometry = dynamic_cast<XCheckBox*>(mDialog->GetControl("CheckboxPhysicsGeometry"));
  mBodyBox = dynamic_cast<XListBox*>(mDialog->GetControl("BodyBox"));
  mGeomBox = dynamic_cast<XListBox*>(mDialog->GetControl("GeomBox"));
  mShowModel = dynamic_cast<XDropList*>(mDialog->GetControl("ShowModel"));
  if (mShowModel != nullptr) {
    mShowModel->Clear();  // the layout's empty entry
    for (const char* state : kPhysicsShowModels) mShowModel->AddItem(state, 0);
    mShowModel->SelectByIndex(0);
  }
  mFreeze = dynamic_cast<XCheckBox*>(mDialog->GetControl("CheckboxFreezeAtStartup"));
  mStatic = dynamic_cast<XCheckBox*>(mDialog->GetControl("CheckboxStatic"));
  mHideChildren = dynamic_cast<XCheckBox*>(mDialog->GetControl("HideChildren"));
  mHideCeiling = dynamic_cast<XCheckBox*>(mDialog->GetControl("HideCeiling"));
  mObjects = dynamic_cast<XListBox*>(mDialog->GetControl("PhysicsObjectSelectionList"));
}

// The prototypes may be gone by now: the backups are dropped without touching them.
PhysicsEditor::~PhysicsEditor() { mTaken.clear(); }

// Looks the field up by name at each call; null when there is no dialog, no such control or a
// control that isn't an edit box. PhysicsRead and PhysicsWrite accept that null.
XEditBox* PhysicsEditor::Box(const char* name) const {
  return mDialog != nullptr ? dynamic_cast<XEditBox*>(mDialog->GetControl(name)) : nullptr;
}

// Both indices are checked against the description itself, so a stale mBody or mGeom gives null
// rather than an access out of range.
PHGeom* PhysicsEditor::GetCurrentGeom() const {
  if (mEdited == nullptr || mBody < 0 || mBody >= mEdited->GetNumBodies()) return nullptr;
  PHBody* body = mEdited->GetBody(mBody);
  return body != nullptr && mGeom >= 0 && mGeom < body->GetNumGeoms() ? body->GetGeom(mGeom) : nullptr;
}

// The pointer goes into a vector and is valid only until mRecords is cleared, assigned, resized or
// erased from. ApplyRecords changes values but not the layout, so ChangeShape may hold the pointer
// across ReplaceGeom.
GeomEditRecord* PhysicsEditor::GetRecord() {
  if (mBody < 0 || mBody >= int(mRecords.size())) return nullptr;
  std::vector<GeomEditRecord>& records = mRecords[size_t(mBody)];
  return mGeom >= 0 && mGeom < int(records.size()) ? &records[size_t(mGeom)] : nullptr;
}

// The original moves into mTaken, which owns it from here on, and the prototype gets a clone to be
// edited. Pointers to the template fetched before this call refer to the backup, not to the
// working copy.
void PhysicsEditor::TakeDescription(Prototype* prototype) {
  if (prototype == nullptr || prototype->mPhysicsTemplate == nullptr) return;
  // A prototype is taken once. Several parts of a house may share one prototype, and a second
  // round would store the already edited clone as if it were the original.
  for (const auto& entry : mTaken)
    if (entry.first == prototype) return;
  mTaken.emplace_back(prototype, std::unique_ptr<PHPrototypeObject>(prototype->mPhysicsTemplate));
  prototype->mPhysicsTemplate = mTaken.back().second->Clone();
  if (prototype->mPhysicsTemplate != nullptr && prototype->mPhysicsTemplate->GetNumBodies() >= 2)
    AlignToSkeleton(*prototype);
}

// The copy's bodies along the model's skeleton, the model standing at the origin.
void PhysicsEditor::AlignToSkeleton(Prototype& prototype) {
  const BLString model = prototype.mModelName.ToNarrow();
  if (!Vision::IsInitialized() || model.IsEmpty()) return;
  // The entity exists only to supply the bones and is removed again below. With no model or no
  // bones the bodies stay where the clone has them.
  VisBaseEntity_cl* entity = Vision::Game.CreateEntity("VisBaseEntity_cl", VisVector_cl(0.0f, 0.0f, 0.0f),
                                                       Vision::Game.GetContainerEntity(), model.Text());
  if (entity == nullptr) return;
  if (entity->GetModel() != nullptr && entity->GetModel()->GetNumOfBones() > 0)
    AlignBodiesToBones(entity, VisBone_cl(entity, entity->GetModel()->GetRootBoneName(), VisBone_cl::kLookupByName),
                       prototype.mPhysicsTemplate);
  Vision::Game.RemoveEntity(entity);
}

// Makes a description for a prototype that has none. It tries the model first and falls back to a
// single box, so the result has at least one body with one geom. The caller owns the returned
// object.
PHPrototypeObject* PhysicsEditor::GenerateDescription(const Prototype& prototype) {
  auto description = std::make_unique<PHPrototypeObject>();
  PHControl* control = PHControl::GetCurrent();
  PHWorld* world = control != nullptr ? control->GetWorld() : nullptr;
  const BLString model = prototype.mModelName.ToNarrow();
  if (world != nullptr && Vision::IsInitialized() && !model.IsEmpty()) {
    // The model's bounding box, or for a person its skeleton's bodies.
    VisBaseEntity_cl* entity = Vision::Game.CreateEntity("VisBaseEntity_cl", VisVector_cl(0.0f, 0.0f, 0.0f),
                                                         Vision::Game.GetContainerEntity(), model.Text());
    // A generation that reports failure may have filled the description partly, so an empty one
    // takes its place and the box fallback below applies.
    if (entity != nullptr && entity->GetModel() != nullptr &&
        !GeneratePhysicsObjectForEntity(world, entity, "", description.get(),
                                        prototype.mCategory == Prototype::kPersons))
      description = std::make_unique<PHPrototypeObject>();
    if (description != nullptr) {
      // The entity is removed a few lines further down; the description must not go on pointing to
      // it.
      description->SetEntity(nullptr);
      // A description holds bodies only: the model's collision mesh the generation attached goes.
      if (PHCollisionMesh* mesh = description->GetCollisionMesh()) {
        // The mesh is detached before its reference is released, so the description never holds a
        // pointer to a mesh that has just been deleted. It is deleted here only when the count
        // drops to zero.
        description->SetCollisionMesh(nullptr);
        if (mesh->Release() == 0) delete mesh;
      }
    }
    if (entity != nullptr) Vision::Game.RemoveEntity(entity);
  }
  if (description->GetNumBodies() == 0) {
    description = std::make_unique<PHPrototypeObject>();
    auto* body = new PHBody();
    PHBoxGeom* box = PHWorld::CreateBoxGeom();
    box->SetSize(50.0f, 50.0f, 50.0f);
    body->AddGeom(box);
    description->AddBody(body);
  }
  description->SetPosition(VisVector_cl(0.0f, 0.0f, 0.0f));
  description->Freeze(true);
  description->SetFreezed(true);
  return description.release();
}

// Switches the editor to a prototype, or to one part of the open house. Edits of the former target
// are written to its geoms first, because mRecords is then rebuilt for the new one. A null
// prototype empties the editor without applying the records or ending the edit: the backups stay
// in mTaken until EndEditing.
void PhysicsEditor::SetTarget(Prototype* prototype, PrototypeChild* part) {
  if (prototype != nullptr) ApplyRecords();
  mRecords.clear();
  mTarget = prototype;
  mEdited = nullptr;
  mBody = mGeom = 0;
  mScene.SetBurnState(1);
  if (prototype == nullptr) {
    if (mOpenHouse != nullptr) ClearObjectList();
    mScene.Clear();
    return;
  }
  // No description yet: one made for the model, which stays with the prototype.
  if (prototype->mPhysicsTemplate == nullptr) prototype->mPhysicsTemplate = GenerateDescription(*prototype);
  // The old part loses its highlight while mPart still names it.
  if (mPart != nullptr) mScene.SetPartHighlight(mPart, false);
  mPart = part;
  if (part != nullptr) {
    mScene.SetPartHighlight(part, true);
    // FillObjectList has already taken the parts that had a description. This call catches a part
    // whose description was generated just above; for the others it returns at once.
    TakeDescription(prototype);
  } else if (prototype->mCategory != Prototype::kOpenHouses) {
    TakeDescription(prototype);
    if (mObjects != nullptr) mObjects->Clear();
    mScene.Build(prototype, true);
  } else if (mOpenHouse == nullptr) {
    // Runs only when the house is first opened. On the way back from a part to its house
    // mOpenHouse is set, so the scene, the object list and the backups stay as they are.
    mScene.Build(prototype, true);
    FillObjectList(prototype);
    mOpenHouse = prototype;
    TakeDescription(prototype);
  }
  // Must follow TakeDescription, which swaps the template for its clone; taken earlier, the
  // pointer would lead to the backup and the edits would spoil what Cancel restores.
  mEdited = prototype->mPhysicsTemplate;
  // One row for each body, a null body getting an empty one. AddGeom, CloneGeom and DeleteGeom
  // index the rows by mBody and rely on this.
  mRecords.assign(size_t(mEdited->GetNumBodies()), {});
  for (int b = 0; b < mEdited->GetNumBodies(); ++b)
    mRecords[size_t(b)].resize(size_t(mEdited->GetBody(b) != nullptr ? mEdited->GetBody(b)->GetNumGeoms() : 0));
  ReadGeoms();
  if (mFreeze != nullptr) mFreeze->SetChecked(mEdited->IsFreezed());
  if (mStatic != nullptr) mStatic->SetChecked(mEdited->IsStatic());
  if (mView != nullptr) mView->ResetCamera();
  // Applies the state chosen in the list again, since the scene was put back to state 1 at the
  // start.
  SetBurnState();
  RefreshControls();
  SetChildrenShown(mHideChildren == nullptr || !mHideChildren->IsChecked());
}

// Lists the house first and then its walls and ceiling. The item data is a Prototype pointer in
// the first row but a PrototypeChild pointer in the others, so OnEvent must tell them apart by the
// row before it casts.
void PhysicsEditor::FillObjectList(Prototype* house) {
  if (mObjects == nullptr || house == nullptr) return;
  mObjects->Clear();
  mObjects->AddItem(house->mName.ToNarrow().Text(), reinterpret_cast<intptr_t>(house));
  auto* openHouse = dynamic_cast<PrototypeOpenHouse*>(house);
  if (openHouse == nullptr) return;
  std::vector<PrototypeChild*> parts;
  for (int i = 0; i < openHouse->mWalls.GetCount(); ++i) parts.push_back(openHouse->mWalls[i]);
  parts.push_back(openHouse->mCeiling);
  for (PrototypeChild* part : parts) {
    if (part == nullptr || part->mPrototype == nullptr) continue;
    mObjects->AddItem(part->mPrototype->mName.ToNarrow().Text(), reinterpret_cast<intptr_t>(part));
    // The parts are taken now, not when they are selected, because DrawOpenHouseParts outlines
    // what is in mTaken.
    TakeDescription(part->mPrototype);
  }
}

void PhysicsEditor::ClearObjectList() {
  if (mObjects != nullptr) mObjects->Clear();
  mOpenHouse = nullptr;
}

void PhysicsEditor::SetCeilingHidden(bool hidden) {
  // While a part is edited mTarget is the part's prototype, so the house has to come from
  // mOpenHouse.
  Prototype* house = mTarget != nullptr && mTarget->mCategory == Prototype::kOpenHouses ? mTarget : mOpenHouse;
  auto* openHouse = dynamic_cast<PrototypeOpenHouse*>(house);
  if (openHouse != nullptr && openHouse->mCeiling != nullptr) mScene.SetPartVisible(openHouse->mCeiling, !hidden);
}

// Loads the records from the geoms and overwrites what they held, so pending edits must have gone
// through ApplyRecords before. A size that the geom's class doesn't have keeps its earlier value
// in the record.
void PhysicsEditor::ReadGeoms() {
  if (mEdited == nullptr) return;
  for (int b = 0; b < mEdited->GetNumBodies() && b < int(mRecords.size()); ++b) {
    PHBody* body = mEdited->GetBody(b);
    if (body == nullptr) continue;
    mRecords[size_t(b)].resize(size_t(body->GetNumGeoms()));
    for (int g = 0; g < body->GetNumGeoms(); ++g) {
      const PHGeom* geom = body->GetGeom(g);
      if (geom == nullptr) continue;
      GeomEditRecord& r = mRecords[size_t(b)][size_t(g)];
      const VisVector_cl& p = geom->GetLocalPosition();
      r.position[0] = p.x;
      r.position[1] = p.y;
      r.position[2] = p.z;
      float a[3];
      // Stored angles are preferred. The matrix is decomposed only when there are none, since many
      // sets of Euler angles describe one rotation and the user would see other numbers than those
      // typed in.
      if (geom->HasAngles())
        geom->GetAngles(a[0], a[1], a[2]);
      else
        EulerAnglesFromMatrix(geom->GetLocalRotation(), a[0], a[1], a[2]);
      for (int i = 0; i < 3; ++i) r.angles[i] = a[i] * kPhysicsDegrees;
      r.mass = geom->GetMass();
      r.density = geom->GetDensity();
      r.friction = geom->GetFriction();
      r.bounce = geom->GetBounce();
      switch (geom->GetClass()) {
        case PHGeom::kBox: static_cast<const PHBoxGeom*>(geom)->GetSize(r.width, r.height, r.length); break;
        case PHGeom::kSphere: r.radius = static_cast<const PHSphereGeom*>(geom)->GetRadius(); break;
        case PHGeom::kCapsule: static_cast<const PHCapsuleGeom*>(geom)->GetSize(r.radius, r.height); break;
        case PHGeom::kCylinder: static_cast<const PHCylinderGeom*>(geom)->GetSize(r.radius, r.height); break;
        default: break;
      }
    }
  }
}

// Reads the fields into the current record, whichever geom they were filled for. After a change of
// mBody or mGeom, RefreshControls has to run first, or the former geom's values land in the new
// record.
void PhysicsEditor::ReadControls() {
  GeomEditRecord* r = mTarget != nullptr ? GetRecord() : nullptr;
  if (r == nullptr) return;
  const char* positions[3] = {"GXPE", "GYPE", "GZPE"};
  const char* angles[3] = {"GXRE", "GYRE", "GZRE"};
  for (int i = 0; i < 3; ++i) {
    r->position[i] = PhysicsRead(Box(positions[i]));
    r->angles[i] = PhysicsRead(Box(angles[i]));
  }
  r->width = PhysicsRead(Box("WidthE"));
  r->height = PhysicsRead(Box("HeightE"));
  r->length = PhysicsRead(Box("LengthE"));
  // WidthE doubles as the radius field for spheres, capsules and cylinders, so its value goes to
  // both members and ApplyRecords picks the one that the class uses.
  r->radius = r->width;
  r->mass = PhysicsRead(Box("MassE"));
  r->density = PhysicsRead(Box("DensityE"));
  r->friction = PhysicsRead(Box("FrictionE"));
  r->bounce = PhysicsRead(Box("BounceE"));
}

// Writes all records, not just the current one, together with the freeze and static flags; a
// missing check box counts as unchecked. Positions, angles and sizes are cleaned in the records as
// well, so the next RefreshControls shows what the geoms really got.
void PhysicsEditor::ApplyRecords() {
  if (mEdited == nullptr) return;
  mEdited->SetFreezed(mFreeze != nullptr && mFreeze->IsChecked());
  mEdited->SetStatic(mStatic != nullptr && mStatic->IsChecked());
  for (int b = 0; b < mEdited->GetNumBodies() && b < int(mRecords.size()); ++b) {
    PHBody* body = mEdited->GetBody(b);
    if (body == nullptr) continue;
    for (int g = 0; g < body->GetNumGeoms() && g < int(mRecords[size_t(b)].size()); ++g) {
      PHGeom* geom = body->GetGeom(g);
      if (geom == nullptr) continue;
      GeomEditRecord& r = mRecords[size_t(b)][size_t(g)];
      for (int i = 0; i < 3; ++i) {
        r.position[i] = PhysicsFinite(r.position[i]);
        // fmod keeps the sign: 370 becomes 10 and -370 becomes -10.
        r.angles[i] = std::fmod(PhysicsFinite(r.angles[i]), 360.0f);
      }
      r.width = PhysicsSize(r.width);
      r.height = PhysicsSize(r.height);
      r.length = PhysicsSize(r.length);
      r.radius = PhysicsSize(r.radius);
      geom->SetLocalPosition(VisVector_cl(r.position[0], r.position[1], r.position[2]));
      geom->SetAngles(r.angles[0] * kPhysicsRadians, r.angles[1] * kPhysicsRadians, r.angles[2] * kPhysicsRadians);
      // No negative zeros: an unturned geom keeps the identity as stored.
      VisMatrix3x3_cl rotation = geom->GetLocalRotation();
      // The comparison is true for negative zero as well, so the assignment turns -0.0 into 0.0
      // and leaves other values alone.
      for (float& v : rotation.m)
        if (v == 0.0f) v = 0.0f;
      geom->SetLocalRotation(rotation);
      switch (geom->GetClass()) {
        case PHGeom::kBox: static_cast<PHBoxGeom*>(geom)->SetSize(r.width, r.height, r.length); break;
        case PHGeom::kSphere: static_cast<PHSphereGeom*>(geom)->SetRadius(r.radius); break;
        case PHGeom::kCapsule: static_cast<PHCapsuleGeom*>(geom)->SetSize(r.radius, r.height); break;
        case PHGeom::kCylinder: static_cast<PHCylinderGeom*>(geom)->SetSize(r.radius, r.height); break;
        default: break;
      }
      // There is no substitute for a mass, density, friction or bounce that isn't finite: the geom
      // simply keeps the value it had.
      if (std::isfinite(r.mass)) geom->SetMass(r.mass);
      if (std::isfinite(r.density)) geom->SetDensity(r.density);
      if (std::isfinite(r.friction)) geom->SetFriction(r.friction);
      if (std::isfinite(r.bounce)) geom->SetBounce(r.bounce);
    }
  }
}

void PhysicsEditor::ShowRow(const char* label, const char* minus, const char* plus, const char* box, bool shown) {
  for (const char* name : {label, minus, plus, box})
    if (XControl* control = GetControl(name)) control->Show(shown);
}

// Shows the current record and adapts the dialog to the geom's class. It changes neither records
// nor geoms, so it can be called after each change of selection or shape.
void PhysicsEditor::RefreshControls() {
  if (mEdited == nullptr) return;
  // The lists are refilled only when their count differs from the description's, which leaves the
  // user's selection alone on ordinary refreshes.
  if (mBodyBox != nullptr && mBodyBox->GetCount() != mEdited->GetNumBodies()) {
    mBodyBox->Clear();
    for (int b = 0; b < mEdited->GetNumBodies(); ++b) mBodyBox->AddItem(BLString::Printf("Body %d", b).Text(), b);
    mBodyBox->Select(mBodyBox->GetIdByIndex(0), 0);
  }
  PHBody* body = mBody >= 0 && mBody < mEdited->GetNumBodies() ? mEdited->GetBody(mBody) : nullptr;
  const int geoms = body != nullptr ? body->GetNumGeoms() : 0;
  if (mGeomBox != nullptr && mGeomBox->GetCount() != geoms) {
    mGeomBox->Clear();
    for (int g = 0; g < geoms; ++g) mGeomBox->AddItem(BLString::Printf("Geom %d", g).Text(), g);
    mGeomBox->Select(mGeomBox->GetIdByIndex(mGeom), 0);
  }
  PHGeom* geom = GetCurrentGeom();
  const GeomEditRecord* r = GetRecord();
  if (geom == nullptr || r == nullptr) return;
  const char* positions[3] = {"GXPE", "GYPE", "GZPE"};
  const char* angles[3] = {"GXRE", "GYRE", "GZRE"};
  for (int i = 0; i < 3; ++i) {
    PhysicsWrite(Box(positions[i]), r->position[i]);
    PhysicsWrite(Box(angles[i]), r->angles[i]);
  }
  PhysicsWrite(Box("MassE"), r->mass);
  PhysicsWrite(Box("DensityE"), r->density);
  PhysicsWrite(Box("FrictionE"), r->friction);
  PhysicsWrite(Box("BounceE"), r->bounce);
  XControl* widthLabel = GetControl("Label_Width");
  XControl* heightLabel = GetControl("Label_Height");
  const int geomClass = geom->GetClass();
  if (geomClass == PHGeom::kBox) {
    PhysicsWrite(Box("WidthE"), r->width);
    PhysicsWrite(Box("HeightE"), r->height);
    PhysicsWrite(Box("LengthE"), r->length);
    if (widthLabel != nullptr) widthLabel->SetCaption("Width :");
    if (heightLabel != nullptr) heightLabel->SetCaption("Height :");
    ShowRow("Label_Height", "Height-", "Height+", "HeightE", true);
    ShowRow("Label_Length", "Length-", "Length+", "LengthE", true);
    if (mTypeGroup != nullptr) mTypeGroup->Select(mBox);
  } else if (geomClass == PHGeom::kSphere) {
    PhysicsWrite(Box("WidthE"), r->radius);
    if (widthLabel != nullptr) widthLabel->SetCaption("Radius :");
    ShowRow("Label_Height", "Height-", "Height+", "HeightE", false);
    ShowRow("Label_Length", "Length-", "Length+", "LengthE", false);
    if (mTypeGroup != nullptr) mTypeGroup->Select(mSphere);
  } else {
    // Capsules and cylinders share the box's fields: WidthE holds the radius and HeightE the
    // length along the axis, with the labels renamed to suit. The row of LengthE is hidden.
    PhysicsWrite(Box("WidthE"), r->radius);
    PhysicsWrite(Box("HeightE"), r->height);
    if (widthLabel != nullptr) widthLabel->SetCaption("Radius :");
    if (heightLabel != nullptr) heightLabel->SetCaption("Length :");
    ShowRow("Label_Height", "Height-", "Height+", "HeightE", true);
    ShowRow("Label_Length", "Length-", "Length+", "LengthE", false);
    if (mTypeGroup != nullptr) mTypeGroup->Select(geomClass == PHGeom::kCapsule ? mCapsule : mCylinder);
  }
  if (mRouterCollision != nullptr) mRouterCollision->SetChecked(mEdited->GetRouterCollision(mBody, mGeom));
  if (mPhysicsGeometry != nullptr) mPhysicsGeometry->SetChecked(mEdited->GetUseAlwayPhysicsGeometry());
  if (mHideCeiling != nullptr) {
    const bool house = (mTarget != nullptr && mTarget->mCategory == Prototype::kOpenHouses) ||
                       (mOpenHouse != nullptr && mOpenHouse->mCategory == Prototype::kOpenHouses);
    mHideCeiling->Show(house);
    if (house) {
      // The open house comes first because mTarget may be one of its parts. The check mark follows
      // what the ceiling's entity really shows, and a house without a ceiling entity counts as
      // hidden.
      auto* openHouse = dynamic_cast<PrototypeOpenHouse*>(mOpenHouse != nullptr ? mOpenHouse : mTarget);
      PreviewPartEntity* ceiling =
          openHouse != nullptr && openHouse->mCeiling != nullptr ? mScene.GetPartEntity(openHouse->mCeiling) : nullptr;
      mHideCeiling->SetChecked(ceiling == nullptr || !ceiling->IsShown());
    }
  }
  mRefresh = true;
}

// Changes only the text of the field; OnClick follows with ReadControls and ApplyRecords to bring
// the value to the geom.
void PhysicsEditor::StepValue(XEditBox* box, float step) {
  if (box != nullptr) PhysicsWrite(box, PhysicsRead(box) + step);
}

// Takes over the replacement: it is deleted here if there is no body to receive it. ApplyRecords
// runs before the swap, while the records still go to the old geom, so the new one keeps the
// values it was created with until ChangeShape has updated the record.
void PhysicsEditor::ReplaceGeom(PHGeom* replacement) {
  PHBody* body = mEdited != nullptr ? mEdited->GetBody(mBody) : nullptr;
  if (body == nullptr || replacement == nullptr) {
    delete replacement;
    return;
  }
  ApplyRecords();
  body->ReplaceGeom(mGeom, replacement);
}

// Puts a geom of another class in place of the current one and converts the sizes in the record.
// OnClick must call RefreshControls next, because the ReadControls after it would otherwise bring
// the old shape's numbers back from the fields.
void PhysicsEditor::ChangeShape(int geomClass) {
  PHGeom* d = GetCurrentGeom();
  GeomEditRecord* r = GetRecord();
  if (d == nullptr || r == nullptr) return;
  const int from = d->GetClass();
  auto largest = [r] { return std::max(r->width, std::max(r->height, r->length)); };
  if (geomClass == PHGeom::kBox) {
    if (from == PHGeom::kBox) return;
    if (from == PHGeom::kSphere) {
      r->width = r->height = r->length = r->radius;
    } else {
      r->width = r->height = r->radius;
    }
    PHBoxGeom* box = PHWorld::CreateBoxGeom();
    box->SetSize(PhysicsSize(r->width), PhysicsSize(r->height), PhysicsSize(r->length));
    box->SetLocalPosition(d->GetLocalPosition());
    box->SetLocalRotation(d->GetLocalRotation());
    ReplaceGeom(box);
  } else if (geomClass == PHGeom::kSphere) {
    if (from == PHGeom::kSphere) return;
    if (from == PHGeom::kBox) r->radius = largest();
    PHSphereGeom* sphere = PHWorld::CreateSphereGeom();
    sphere->SetRadius(PhysicsSize(r->radius));
    ReplaceGeom(sphere);
    // The sphere sits at its body's origin, unturned.
    for (float& v : r->position) v = 0.0f;
    for (float& v : r->angles) v = 0.0f;
  } else {
    if (from == PHGeom::kBox) {
      // The box's longest edge becomes the height and the longer of the other two the radius. A
      // box with width 10, height 40 and length 20 gives height 40 and radius 20. On a tie the
      // width is tested first: 50, 50, 20 gives height 50 and radius 50.
      const float w = r->width, h = r->height, l = r->length;
      const float longest = largest();
      r->height = longest;
      r->radius = longest == w ? std::max(h, l) : longest == h ? std::max(w, l) : std::max(w, h);
    } else if (from == PHGeom::kSphere) {
      r->height = r->radius;
    }
    // Position and rotation are copied before ReplaceGeom takes the old geom out of the body; d is
    // not used after that.
    const VisVector_cl position = d->GetLocalPosition();
    const VisMatrix3x3_cl rotation = d->GetLocalRotation();
    PHGeom* round = nullptr;
    if (geomClass == PHGeom::kCapsule) {
      PHCapsuleGeom* capsule = PHWorld::CreateCapsuleGeom();
      capsule->SetSize(PhysicsSize(r->radius), PhysicsSize(r->height));
      round = capsule;
    } else {
      PHCylinderGeom* cylinder = PHWorld::CreateCylinderGeom();
      cylinder->SetSize(PhysicsSize(r->radius), PhysicsSize(r->height));
      round = cylinder;
    }
    round->SetLocalPosition(position);
    round->SetLocalRotation(rotation);
    ReplaceGeom(round);
  }
  // A new geom's mass, density, friction and bounce.
  if (PHGeom* replaced = GetCurrentGeom()) {
    // Without this the next ApplyRecords would write the old geom's values, still in the record,
    // over those of the new one.
    r->mass = replaced->GetMass();
    r->density = replaced->GetDensity();
    r->friction = replaced->GetFriction();
    r->bounce = replaced->GetBounce();
  }
}

// Brings records, fields and lists in line after the number of geoms changed. ReadGeoms has to
// come first: a record added for a new geom is still at its defaults, and applying it would
// overwrite the geom with them.
void PhysicsEditor::AfterGeomListChange() {
  ReadGeoms();
  RefreshControls();
  ReadControls();
  PHBody* body = mEdited != nullptr ? mEdited->GetBody(mBody) : nullptr;
  if (body != nullptr && mGeom >= body->GetNumGeoms()) mGeom = std::max(0, body->GetNumGeoms() - 1);
  ApplyRecords();
  RefreshControls();
}

void PhysicsEditor::AddGeom() {
  PHBody* body = mEdited != nullptr ? mEdited->GetBody(mBody) : nullptr;
  if (body == nullptr) return;
  PHBoxGeom* box = PHWorld::CreateBoxGeom();
  box->SetSize(50.0f, 50.0f, 50.0f);
  body->AddGeom(box);
  mRecords[size_t(mBody)].emplace_back();
  // The new geom becomes the current one, so RefreshControls selects its row and shows its values.
  mGeom = body->GetNumGeoms() - 1;
  AfterGeomListChange();
}

void PhysicsEditor::CloneGeom() {
  PHBody* body = mEdited != nullptr ? mEdited->GetBody(mBody) : nullptr;
  PHGeom* current = GetCurrentGeom();
  if (body == nullptr || current == nullptr) return;
  body->AddGeom(current->Clone());
  mRecords[size_t(mBody)].emplace_back();
  mGeom = body->GetNumGeoms() - 1;
  AfterGeomListChange();
}

// A body keeps at least one geom; deleting the last one does nothing.
void PhysicsEditor::DeleteGeom() {
  PHBody* body = mEdited != nullptr ? mEdited->GetBody(mBody) : nullptr;
  PHGeom* current = GetCurrentGeom();
  if (mTarget == nullptr || body == nullptr || current == nullptr || body->GetNumGeoms() <= 1) return;
  body->RemoveGeom(current);
  std::vector<GeomEditRecord>& records = mRecords[size_t(mBody)];
  // The record goes from the same index as the geom, so those behind it still match. With three
  // geoms, deleting geom 2 moves the selection to 0, while deleting geom 0 leaves it at 0, now on
  // the former geom 1.
  if (mGeom < int(records.size())) records.erase(records.begin() + mGeom);
  if (mGeom >= body->GetNumGeoms()) mGeom = 0;
  AfterGeomListChange();
}

// Finds the state by the text of the selected entry, ignoring case. With no selected text the
// scene keeps its state.
void PhysicsEditor::SetBurnState() {
  if (mShowModel == nullptr) return;
  const char* text = mShowModel->GetItemText(mShowModel->GetSelected());
  if (text == nullptr) return;
  for (int i = 0; i < 3; ++i)
    if (PhysicsSameNoCase(text, kPhysicsShowModels[i])) mScene.SetBurnState(1 << i);
}

void PhysicsEditor::SetChildrenShown(bool shown) {
  if (mTarget == nullptr) return;
  for (int i = 0; i < mTarget->mChildren.GetCount(); ++i)
    if (mTarget->mChildren[i] != nullptr) mScene.SetPartVisible(mTarget->mChildren[i], shown);
}

// Ends the edit of all taken prototypes, so they must still exist. With restore each clone is
// deleted and the prototype owns its original again; otherwise the clone stays and KeepForFile
// carries it over to the file's element. mEdited is cleared since it may point to a deleted clone.
void PhysicsEditor::EndEditing(bool restore) {
  for (auto& [prototype, backup] : mTaken) {
    if (restore) {
      delete prototype->mPhysicsTemplate;
      prototype->mPhysicsTemplate = backup.release();
    } else {
      KeepForFile(*prototype);
    }
    // Without restore the backup goes with the list.
  }
  mTaken.clear();
  mEdited = nullptr;
}

void PhysicsEditor::KeepForFile(Prototype& prototype) {
  // The prototype file writes the "PhysicsObject" element it read; the kept description becomes it.
  // A description of a separate physics file stays there: the element keeps the reference and the
  // prototype's next save writes the file.
  PHPrototypeObject* kept = prototype.mPhysicsTemplate;
  if (kept == nullptr) return;
  const BLString reference = prototype.mPhysics != nullptr ? prototype.mPhysics->mFileRef : BLString("");
  // The reference is set before WriteXml, so that the element read back below still carries it.
  kept->SetFileRef(reference);
  // The document lives only in memory: the description is written as XML and read back, which
  // converts a PHPrototypeObject into the PhysicsObject that the prototype saves.
  XmlDocument document("physics");
  auto* root = static_cast<XmlElement*>(document.InsertEndChild(XmlElement("Prototype")));
  if (root == nullptr || !kept->WriteXml(root)) return;
  auto element = std::make_unique<PhysicsObject>();
  if (!element->ReadXML(root)) {
    LogPrintf("?PhysicsEditor: the description of %s could not be kept for its file",
              prototype.mFileName.ToNarrow().Text());
    return;
  }
  // The old element is deleted only now that the new one has been read, so the early returns above
  // leave the prototype with what it had. reference is a copy and outlives the delete.
  delete prototype.mPhysics;
  prototype.mPhysics = element.release();
  prototype.mPhysicsFileChanged = !reference.IsEmpty();
}

// Brings back the originals and starts again with the house or the single prototype, not with the
// selected part. The target is noted first because the lines below clear both sources of it.
// EndEditing clears mEdited, so the ApplyRecords in SetTarget can't write old edits into the
// restored description.
void PhysicsEditor::Reset() {
  Prototype* target = mOpenHouse != nullptr ? mOpenHouse : mTarget;
  EndEditing(true);
  mRecords.clear();
  mTarget = nullptr;
  mPart = nullptr;
  // The house is forgotten first, so that it and its parts are taken anew.
  ClearObjectList();
  SetTarget(target);
}

// Drops the edit without keeping anything. Call it while the prototypes still exist, because
// EndEditing(true) writes through the pointers in mTaken; the destructor, in contrast, leaves them
// alone.
void PhysicsEditor::Forget() {
  if (IsShown()) ShowModal(false);
  mRecords.clear();
  mTarget = nullptr;
  mPart = nullptr;
  ClearObjectList();
  EndEditing(true);
  mScene.Clear();
}

// The fields are read before mTarget is cleared, as ReadControls does nothing without a target.
// The model list returns to its first entry so that the next target opens in the normal state.
void PhysicsEditor::Close(bool keep) {
  if (mShowModel != nullptr) mShowModel->SelectByIndex(0);
  if (keep) {
    ReadControls();
    ApplyRecords();
  }
  ShowModal(false);
  mRecords.clear();
  mTarget = nullptr;
  mPart = nullptr;
  ClearObjectList();
  EndEditing(!keep);
  mScene.Clear();
}

bool PhysicsEditor::OnClick(XControl* sender) {
  if (mEdited == nullptr) {
    XMessageBox::Tell("Nomodel to edit", "Physics Editor");
    return false;
  }
  if (sender == nullptr) return false;
  auto is = [this, sender](const char* name) { return sender == GetControl(name); };
  for (const PhysicsStepperRow& row : kPhysicsSteppers) {
    if (is(row.minus) || is(row.plus)) {
      StepValue(Box(row.box), is(row.minus) ? -row.step : row.step);
      ReadControls();
      ApplyRecords();
      return true;
    }
  }
  // The sender may be the group itself or one of its buttons. It isn't null here, so a button that
  // was never created can't match.
  bool typeButton = sender == mTypeGroup;
  for (XRadioButton* button : {mSphere, mBox, mCapsule, mCylinder}) typeButton = typeButton || sender == button;
  if (typeButton && mTypeGroup != nullptr) {
    XRadioButton* chosen = mTypeGroup->GetSelected();
    const int geomClass = chosen == mSphere ? PHGeom::kSphere : chosen == mBox ? PHGeom::kBox
                          : chosen == mCapsule ? PHGeom::kCapsule : PHGeom::kCylinder;
    ChangeShape(geomClass);
    RefreshControls();
  } else if (sender == mRouterCollision) {
    // The check box needs no null test: it equals the sender, which was tested above. The same
    // holds for the other check boxes in this chain.
    mEdited->SetRouterCollision(mBody, mGeom, mRouterCollision->IsChecked());
  } else if (sender == mPhysicsGeometry) {
    mEdited->SetUseAlwayPhysicsGeometry(mPhysicsGeometry->IsChecked());
  } else if (is("Button_Ok")) {
    Close(true);
    return true;
  } else if (is("Button_Cancel")) {
    Close(false);
    return true;
  } else if (is("Button_Reset")) {
    Reset();
  } else if (is("GeomAdd")) {
    AddGeom();
  } else if (is("GeomClone")) {
    CloneGeom();
  } else if (is("GeomDel")) {
    DeleteGeom();
  } else if (sender == mHideChildren) {
    SetChildrenShown(!mHideChildren->IsChecked());
  } else if (sender == mHideCeiling) {
    SetCeilingHidden(mHideCeiling->IsChecked());
  } else {
    return false;
  }
  // The branches that change the selection or the shape have refreshed the fields, so reading them
  // back is harmless. This also picks up the freeze and static boxes, which have no branch of
  // their own.
  ReadControls();
  ApplyRecords();
  return true;
}

bool PhysicsEditor::OnEvent(const XEvent& event) {
  switch (event.type) {
    case XEV_CLICK: return OnClick(event.sender);
    case XEV_SELECT: {
      XControl* sender = event.sender;
      if (sender == nullptr) return false;
      // Handled before the test of mEdited, because the burn state belongs to the scene and not to
      // a description.
      if (sender == mShowModel) {
        SetBurnState();
        return true;
      }
      if (mEdited == nullptr) return false;
      if (sender == mObjects) {
        if (event.GetInt() < 0 || mOpenHouse == nullptr) return true;
        // Text still standing in the fields belongs to the former target, so it is stored before
        // SetTarget refills them.
        ReadControls();
        ApplyRecords();
        const intptr_t value = mObjects->GetItemData(event.GetInt());
        if (event.GetInt() == mObjects->GetIdByIndex(0)) {
          SetTarget(mOpenHouse);
        } else if (auto* part = reinterpret_cast<PrototypeChild*>(value); part != nullptr && part->mPrototype != nullptr) {
          SetTarget(part->mPrototype, part);
        }
        return true;
      }
      if (sender == mBodyBox || sender == mGeomBox) {
        // A body or geom of the list: its values into the fields.
        ReadControls();
        ApplyRecords();
        if (sender == mBodyBox && event.GetInt() >= 0) {
          mBody = int(mBodyBox->GetItemData(event.GetInt()));
          mGeom = 0;
          // Emptying the list forces RefreshControls to fill it again. It compares counts only, so
          // going from one body with three geoms to another with three would leave the old row
          // selected while mGeom is 0.
          if (mGeomBox != nullptr) mGeomBox->Clear();
        } else if (sender == mGeomBox && event.GetInt() >= 0) {
          mGeom = int(mGeomBox->GetItemData(event.GetInt()));
        }
        RefreshControls();
        return true;
      }
      for (const PhysicsStepperRow& row : kPhysicsSteppers)
        if (sender == Box(row.box)) {
          // A select event from an edit box takes over the typed values at once.
          ReadControls();
          ApplyRecords();
          return true;
        }
      return false;
    }
    case XEV_KEY_DOWN:
    case XEV_KEY_UP: {
      for (const PhysicsStepperRow& row : kPhysicsSteppers)
        if (event.sender != nullptr && event.sender == Box(row.box)) return false;
      // Keys go on to the preview unless they were typed into one of the number fields; otherwise
      // entering a value would steer the view too.
      if (mView != nullptr)
        mView->OnInput(XEvent::Ints(event.type == XEV_KEY_DOWN ? XIN_KEY_DOWN : XIN_KEY_UP, nullptr, event.GetInt(), 0));
      return false;
    }
    default: return false;
  }
}

namespace {

// Half the extents of the box that a geom's edges outline; false for a class without one.
bool PhysicsHalfSize(const PHGeom* geom, VisVector_cl& half) {
  switch (geom->GetClass()) {
    case PHGeom::kBox: {
      float w, h, l;
      static_cast<const PHBoxGeom*>(geom)->GetSize(w, h, l);
      half = VisVector_cl(w, h, l) * 0.5f;
      return true;
    }
    case PHGeom::kSphere: {
      const float r = static_cast<const PHSphereGeom*>(geom)->GetRadius();
      half = VisVector_cl(r, r, r);
      return true;
    }
    case PHGeom::kCapsule:
    case PHGeom::kCylinder: {
      float r, length;
      if (geom->GetClass() == PHGeom::kCapsule)
        static_cast<const PHCapsuleGeom*>(geom)->GetSize(r, length);
      else
        static_cast<const PHCylinderGeom*>(geom)->GetSize(r, length);
      // Round geoms lie along z. A capsule's length leaves out its two caps, so the radius is
      // added at each end: radius 10 and length 40 give half extents 10, 10, 30, and the cylinder
      // of the same numbers 10, 10, 20.
      half = VisVector_cl(r, r, length * 0.5f + (geom->GetClass() == PHGeom::kCapsule ? r : 0.0f));
      return true;
    }
    default: return false;
  }
}

// Where a description is drawn: its model translation at the preview origin, turned by the pose.
struct PhysicsDrawPose {
  VisVector_cl from;  // the description's own position
  VisVector_cl to;    // the model translation plus the preview origin
  VisMatrix3x3_cl rotation;
};

// A point p of the description is drawn at rotation * (p - from) + to, so the turn is about the
// description's own position. The position is asked for only when there is a body.
PhysicsDrawPose PhysicsPoseOf(const PHPrototypeObject& description, const VisMatrix3x3_cl& rotation) {
  PhysicsDrawPose pose;
  pose.from = description.GetNumBodies() > 0 ? description.GetPosition() : VisVector_cl(0.0f, 0.0f, 0.0f);
  pose.to = description.GetModelTranslation() + PhysicsEditor::Origin();
  pose.rotation = rotation;
  return pose;
}

void PhysicsDrawGeom(const PHBody& body, int g, const PhysicsDrawPose& pose, const VColorRef& colour, float width) {
  const PHGeom* geom = body.GetGeom(g);
  VisVector_cl half(0.0f, 0.0f, 0.0f);
  if (geom == nullptr || !PhysicsHalfSize(geom, half)) return;
  const VisMatrix3x3_cl rotation = pose.rotation * (body.GetRotation() * geom->GetLocalRotation());
  const VisVector_cl centre = pose.rotation * (body.GetGeomWorldPosition(g) - pose.from) + pose.to;
  VisVector_cl corners[8];
  // The three bits of k choose the signs of x, y and z: k = 5 is the corner +x, -y, +z.
  for (int k = 0; k < 8; ++k)
    corners[k] = centre + rotation * VisVector_cl((k & 1) ? half.x : -half.x, (k & 2) ? half.y : -half.y,
                                                  (k & 4) ? half.z : -half.z);
  // Corners whose numbers differ in one bit share an edge. Drawing only from the corner with that
  // bit clear gives the 12 edges once each.
  for (int k = 0; k < 8; ++k)
    for (int bit = 1; bit < 8; bit <<= 1)
      if ((k & bit) == 0) Vision::Game.DrawSingleLine(corners[k], corners[k | bit], colour, width);
}

}  // namespace

void PhysicsEditor::DrawPhysics() {
  if (mEdited == nullptr) return;
  // An open house's part is drawn turned as it stands in the house.
  const PhysicsDrawPose pose = PhysicsPoseOf(*mEdited, mPart != nullptr ? mPart->mRotation : VisMatrix3x3_cl());
  // Two passes, so that the current geom's thick yellow outline is drawn after the thin red ones
  // and isn't covered where they overlap.
  for (int pass = 0; pass < 2; ++pass)
    for (int b = 0; b < mEdited->GetNumBodies(); ++b) {
      PHBody* body = mEdited->GetBody(b);
      for (int g = 0; body != nullptr && g < body->GetNumGeoms(); ++g) {
        const bool current = b == mBody && g == mGeom;
        if (current != (pass == 1)) continue;
        PhysicsDrawGeom(*body, g, pose, current ? VColorRef(255, 255, 0, 255) : VColorRef(255, 0, 0, 255),
                        current ? 3.0f : 1.0f);
      }
    }
}

// Outlines the working copies of the house and its parts in blue, unturned. The template is
// fetched from the prototype at each call, because the pointer in mTaken's entry is the backup.
void PhysicsEditor::DrawOpenHouseParts() {
  for (const auto& entry : mTaken) {
    const PHPrototypeObject* description = entry.first != nullptr ? entry.first->mPhysicsTemplate : nullptr;
    if (description == nullptr) continue;
    const PhysicsDrawPose pose = PhysicsPoseOf(*description, VisMatrix3x3_cl());
    for (int b = 0; b < description->GetNumBodies(); ++b)
      if (const PHBody* body = description->GetBody(b))
        for (int g = 0; g < body->GetNumGeoms(); ++g) PhysicsDrawGeom(*body, g, pose, VColorRef(0, 0, 255, 255), 2.0f);
  }
}

// The outlines are issued before FrameAndRender, and the scene stands at the preview origin only
// around that call. The bounds are relative to the scene, hence the added Origin(): from (-10,
// -10, 0) to (10, 10, 40) the view gets a diagonal of about 49 and a centre 20 above the origin.
void PhysicsEditor::FrameUpdate() {
  if (!IsShown()) return;
  DrawPhysics();
  if (mEdited != nullptr && mOpenHouse != nullptr) DrawOpenHouseParts();
  if (mEdited != nullptr && mScene.GetMainEntity() != nullptr && mView != nullptr) {
    mScene.Place(Origin());
    const PreviewBox bounds = mScene.GetBoundingBox();
    mView->FrameAndRender((bounds.max - bounds.min).GetLength(), (bounds.min + bounds.max) * 0.5f + Origin());
    mScene.Hide();
  }
  mRefresh = false;
}

// The point that drags and turns refer to: the current geom's centre at the preview origin, or the
// origin itself when no geom is selected.
VisVector_cl PhysicsEditor::GeomCentre() const {
  PHBody* body = mEdited != nullptr && mBody < mEdited->GetNumBodies() ? mEdited->GetBody(mBody) : nullptr;
  if (body == nullptr || GetCurrentGeom() == nullptr) return Origin();
  return body->GetGeomWorldPosition(mGeom) + Origin();
}

// Notes the point under the mouse on the view plane through the geom's centre. DragVector measures
// from it, so this has to come first; when the ray misses the plane the anchor stays as it was.
void PhysicsEditor::BeginDrag(float x, float y) {
  if (mEdited == nullptr || mView == nullptr) return;
  VisVector_cl point;
  if (mView->PointOnViewPlane(x, y, GeomCentre(), point)) mMoveAnchor = point;
}

// Adds the mouse's motion since the last call to v, which may be a position or a size. The mask
// allows the components: 1 for x, 2 for y, 4 for z, so 3 moves along the ground and 4 changes only
// z.
void PhysicsEditor::DragVector(float x, float y, VisVector_cl& v, int mask) {
  if (mEdited == nullptr || mView == nullptr) return;
  VisVector_cl h;
  if (!mView->PointOnViewPlane(x, y, GeomCentre(), h)) return;
  // Old point minus new point, the reverse of the motion, which is why the results are subtracted
  // below. The anchor then moves along, so each call handles just its own step.
  const VisVector_cl d = mMoveAnchor - h;
  mMoveAnchor = h;
  const VisVector_cl f = mView->GetLookAt() - mView->GetCameraPosition();
  // The horizontal direction to the right of the view: looking along (0, 1, 0) gives (1, 0, 0).
  // Moving the mouse 10 units to the right there makes d.x -10 and adds 10 * kDragScale to v.x.
  const VisVector_cl right = PhysicsNormalised(VisVector_cl(f.y, -f.x, 0.0f));
  const float b = right.Dot(d) * kDragScale;
  const VisVector_cl ahead = PhysicsNormalised(VisVector_cl(f.x, f.y, 0.0f));
  VisVector_cl n = f.Cross(right);
  // The cross product's horizontal part points away from the viewer only when looking upwards.
  // Negating it for a downward look makes a mouse motion up the screen push v ahead: for f = (0,
  // 1, -1) the product (0, -1, -1) becomes (0, 1, 1).
  if (f.z < 0.0f) n = -n;
  n = PhysicsNormalised(n);
  const float c = n.Dot(d) * kDragScale;
  if ((mask & 1) != 0) v.x -= c * ahead.x + b * right.x;
  if ((mask & 2) != 0) v.y -= c * ahead.y + b * right.y;
  if ((mask & 4) != 0) v.z -= d.z * kDragScale;
}

// Notes where the mouse ray meets the plane through the geom's centre at right angles to the axis.
// The view's corner is added because GetViewDirection is given coordinates that include it, while
// x and y are relative to the view.
void PhysicsEditor::BeginRotate(float x, float y, const VisVector_cl& axis) {
  if (mEdited == nullptr || mView == nullptr) return;
  const VisVector_cl w = mView->GetViewDirection(x + mView->GetRect().x, y + mView->GetRect().y);
  const float g = axis.Dot(w);
  // The ray runs almost along the plane, and dividing by g would throw the point far away; the
  // anchor is left unchanged.
  if (std::fabs(g) < 0.001f) return;
  const VisVector_cl e = mView->GetCameraPosition();
  // Solves axis . (e + w * t) = axis . centre for t. With the z axis, the camera at height 100,
  // the centre at 0 and w.z = -0.5, t is 200.
  const float t = (axis.Dot(GeomCentre()) - axis.Dot(e)) / g;
  mRotateAnchor = e + w * t;
}

// Adds the angle that the mouse swept around the centre since the last call to the record. The
// geom itself turns only when ApplyRecords runs, and the fields follow with RefreshControls.
void PhysicsEditor::DragRotate(float x, float y, const VisVector_cl& axis) {
  GeomEditRecord* r = GetRecord();
  if (mEdited == nullptr || mView == nullptr || r == nullptr) return;
  const VisVector_cl w = mView->GetViewDirection(x + mView->GetRect().x, y + mView->GetRect().y);
  const float g = axis.Dot(w);
  if (std::fabs(g) < 0.001f) return;
  const VisVector_cl e = mView->GetCameraPosition();
  const VisVector_cl c = GeomCentre();
  const VisVector_cl h = e + w * ((axis.Dot(c) - axis.Dot(e)) / g);
  const VisVector_cl p = PhysicsNormalised(mRotateAnchor - c), q = PhysicsNormalised(h - c);
  // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN, so it
  // is clamped first.
  float angle = std::acos(std::max(-1.0f, std::min(1.0f, p.Dot(q))));
  // acos gives no direction; the cross product along the axis supplies it. About z, from (1, 0, 0)
  // to (0, 1, 0) counts as +90 degrees and the way back as -90.
  if (axis.Dot(p.Cross(q)) < 0.0f) angle = -angle;
  // Only a component equal to 1 receives the angle, so the axis has to be one of the positive
  // world axes; another direction would change nothing.
  for (int i = 0; i < 3; ++i)
    if (std::fabs(axis[i] - 1.0f) < 0.0001f) r->angles[i] += angle * kPhysicsDegrees;
  mRotateAnchor = h;
}

VisVector_cl PhysicsEditor::GetGeomPosition() const {
  // GetRecord isn't const because it hands out a writable record; here it is only read.
  const GeomEditRecord* r = const_cast<PhysicsEditor*>(this)->GetRecord();
  return r != nullptr ? VisVector_cl(r->position[0], r->position[1], r->position[2]) : VisVector_cl(0.0f, 0.0f, 0.0f);
}

// The geom is moved at once, not only the record, because GeomCentre and the outlines take their
// position from the geom. RefreshControls has to run before the next ReadControls, or the old
// numbers in the fields undo the move.
void PhysicsEditor::SetGeomPosition(const VisVector_cl& v) {
  GeomEditRecord* r = GetRecord();
  if (r == nullptr) return;
  r->position[0] = v.x;
  r->position[1] = v.y;
  r->position[2] = v.z;
  if (PHGeom* geom = GetCurrentGeom()) geom->SetLocalPosition(v);
}

// Packs the sizes into one vector that DragVector can change and SetGeomSize can take back: width,
// height, length for a box, the radius in all three for a sphere, radius and height in x and y for
// the round shapes.
VisVector_cl PhysicsEditor::GetGeomSize() const {
  const GeomEditRecord* r = const_cast<PhysicsEditor*>(this)->GetRecord();
  const PHGeom* geom = GetCurrentGeom();
  if (r == nullptr || geom == nullptr) return VisVector_cl(0.0f, 0.0f, 0.0f);
  switch (geom->GetClass()) {
    case PHGeom::kBox: return VisVector_cl(r->width, r->height, r->length);
    case PHGeom::kSphere: return VisVector_cl(r->radius, r->radius, r->radius);
    default: return VisVector_cl(r->radius, r->height, r->length);
  }
}

// The counterpart of GetGeomSize. A sphere takes only x, a capsule or cylinder only x and y. Just
// the record changes, without a lower limit here; ApplyRecords raises sizes to kMinSize and passes
// them to the geom.
void PhysicsEditor::SetGeomSize(const VisVector_cl& v) {
  GeomEditRecord* r = GetRecord();
  const PHGeom* geom = GetCurrentGeom();
  if (r == nullptr || geom == nullptr) return;
  switch (geom->GetClass()) {
    case PHGeom::kBox:
      r->width = v.x;
      r->height = v.y;
      r->length = v.z;
      break;
    case PHGeom::kSphere: r->radius = v.x; break;
    case PHGeom::kCapsule:
    case PHGeom::kCylinder:
      r->radius = v.x;
      r->height = v.y;
      break;
    default: break;
  }
}
