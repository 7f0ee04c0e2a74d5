/*
 * Gives a model entity its rigid bodies, one per bone or a single box.
 * GeneratePhysicsObjectForEntity picks the source: the element held by the world's reader, then a
 * file, then generation from the bones or the bounding box. Every bone path runs through the
 * recursive BuildBodiesFromSkeleton, which creates bodies for an object that has none and
 * repositions those of an object that has some. Meshes are attached while the entity stands
 * unrotated at the origin, so its pose is saved on entry and used to place the object.
 */
#include "physics/phskeletonbodies.h"

#include <cstring>

#include "baselib/console/console.h"
#include "baselib/filesystem/blfilesystem.h"
#include "baselib/strings/blstring.h"
#include "baselib/strings/blwstring.h"
#include "baselib/xml/xmldocument.h"
#include "baselib/xml/xmlelement.h"
#include "engine/core/vision.h"
#include "engine/math/visboundingbox.h"
#include "engine/model/visbone.h"
#include "engine/model/vismodel.h"
#include "engine/scene/visbaseentity.h"
#include "engine/scene/visphysics.h"
#include "physics/phbody.h"
#include "physics/phcollisionmesh.h"
#include "physics/phentitycollision.h"
#include "physics/phgeom.h"
#include "physics/phjoint.h"
#include "physics/phobjectserializer.h"
#include "physics/phphysicsobject.h"
#include "physics/phworld.h"

namespace {

VisMatrix4x4_cl Global(VisBaseEntity_cl* entity, const char* bone) {
  VisMatrix4x4_cl m;
  VisBone_cl(entity, bone).GetGlobalBoneMatrix(m);
  return m;
}

// A body placed at the point with the rotation, its bone-joint point 0 at the anchor.
void Place(PHBody* body, const VisVector_cl& at, const VisMatrix3x3_cl& rotation, const VisVector_cl& anchor) {
  body->SetRotation(rotation);
  body->SetPosition(at);
  body->SetBoneJointWorld(0, anchor);
}

// The length lies along the body's x axis, the same axis (column 0) along which the walk extends a
// leaf bone.
void AddBox(PHBody* body, float length) {
  PHBoxGeom* box = PHWorld::CreateBoxGeom();
  box->SetSize(length, 5.0f, 5.0f);
  box->SetMass(1.0f);
  body->AddGeom(box);
}

// The entity's model mesh, shared by name or built from the render triangles.
void AttachModelMesh(PHWorld* world, VisBaseEntity_cl* entity, PHPhysicsObject* object) {
  const char* name = entity->GetModel() != nullptr ? entity->GetModel()->GetModelFileName() : "";
  PHCollisionMesh* mesh = world != nullptr ? world->FindCollisionMesh(BLString(name != nullptr ? name : "")) : nullptr;
  // A mesh the world already has is attached through the world; otherwise one is built and handed
  // straight to the object. If building fails too, the object gets no mesh here.
  if (mesh != nullptr) {
    world->AttachCollisionMesh(object, mesh);
  } else if (BuildMeshFromModelTriangles(&mesh, entity)) {
    object->SetCollisionMesh(mesh);
  }
}

// A name that leaves its device (an absolute path or "..") is refused.
bool SafeName(const char* name) {
  const BLString text(name);
  if (text.IsEmpty() || text.c_str()[0] == '/' || text.c_str()[0] == '\\') return false;
  return std::strstr(text.c_str(), "..") == nullptr;
}

}  // namespace

void BuildBodiesFromSkeleton(VisBaseEntity_cl* entity, const VisBone_cl& bone, PHPhysicsObject* object,
                             std::vector<PHBody*>& bodies, int childIndex, int parent, PHBody* grandparent,
                             int& counter, bool joinBodies) {
  if (entity == nullptr || object == nullptr || !bone.IsValid()) return;
  // Tested again at every bone, so the object's body count must not change during the walk. New
  // bodies therefore gather in the vector; adding one to the object midway would switch the
  // remaining bones to reusing bodies.
  const bool made = object->GetNumBodies() == 0;
  PHBody* body = nullptr;
  if (!made) {
    body = object->GetBody(counter);
    if (body == nullptr) return;  // more bones than bodies
    ++counter;
  } else {
    body = PHWorld::CreateBody();
    body->SetName(bone.GetBoneName());
  }
  VisMatrix4x4_cl matrix;
  bone.GetGlobalBoneMatrix(matrix);
  const VisVector_cl position = matrix.GetTranslation();
  const int children = bone.GetNumOfChildren();
  // The root has parent -1 and skips this block; its body is placed when its first child is
  // visited.
  if (!bodies.empty() && parent >= 0 && parent < static_cast<int>(bodies.size())) {
    PHBody* parentBody = bodies[static_cast<size_t>(parent)];
    const VisMatrix4x4_cl parentMatrix = Global(entity, bone.GetParentBoneName());
    const VisMatrix3x3_cl parentRotation = parentMatrix.GetRotation();
    const VisVector_cl parentPosition = parentMatrix.GetTranslation();
    // One body in the list means this is the first bone after the root. The root bone's position,
    // turned into the root's own axes, becomes the model translation, also when bodies are only
    // being aligned.
    if (bodies.size() == 1) object->SetModelTranslation(parentRotation.TransposedMul(parentPosition));
    const float length = (position - parentPosition).GetLength();
    // A leaf has no child to give its length, so it gets 10 units along the parent's x axis. With
    // that axis along world x and the leaf at x = 50, the tip is at 60 and the body's centre at
    // 55.
    if (children == 0) {
      const VisVector_cl tip = position + parentRotation.GetColumn(0) * 10.0f;
      Place(body, (position + tip) * 0.5f, parentRotation, position);
      if (made) AddBox(body, 10.0f);
    }
    // A body spans from its bone to a child, so the parent can be placed only now. The first child
    // does this, and a later leaf child places the parent again, towards itself.
    if (childIndex == 0 || children == 0) {
      Place(parentBody, (parentPosition + position) * 0.5f, parentRotation, parentPosition);
      // A parent meets each child: its box comes with the first.
      if (made && parentBody->GetNumGeoms() == 0) AddBox(parentBody, length);
      // The joint to the grandparent waits until the parent has its pose and anchor. In a chain
      // root, A, B, visiting A joins nothing; visiting the leaf B joins A to the root, then B to
      // A, giving two joints for three bodies.
      if (joinBodies && bodies.size() > 1 && grandparent != nullptr)
        PHJoint::ConnectBodiesWithBallJoint(object, parentBody, grandparent);
      if (joinBodies && children == 0) PHJoint::ConnectBodiesWithBallJoint(object, body, parentBody);
    }
  }
  bodies.push_back(body);
  const int index = static_cast<int>(bodies.size()) - 1;
  // This bone's parent body is the grandparent of the children visited below; for the root it is
  // null.
  PHBody* parentBody =
      parent >= 0 && parent < static_cast<int>(bodies.size()) ? bodies[static_cast<size_t>(parent)] : nullptr;
  for (int i = 0; i < children; ++i) {
    const VisBone_cl child(entity, bone.GetChildBoneName(i));
    BuildBodiesFromSkeleton(entity, child, object, bodies, i, index, parentBody, counter, joinBodies);
  }
}

void AlignBodiesToBones(VisBaseEntity_cl* entity, const VisBone_cl& bone, PHPhysicsObject* object) {
  // With at least two bodies present the walk takes its reuse branch, so it creates no bodies or
  // boxes, and the local list is only scratch space.
  if (entity == nullptr || object == nullptr || object->GetNumBodies() < 2) return;
  std::vector<PHBody*> bodies;
  int counter = 0;
  BuildBodiesFromSkeleton(entity, bone, object, bodies, 0, -1, nullptr, counter, false);
}

bool GeneratePhysicsObjectForEntity(PHWorld* world, VisBaseEntity_cl* entity, const char* fileName,
                                    PHPhysicsObject* object, bool buildRagdoll) {
  if (world == nullptr || entity == nullptr || object == nullptr) return false;
  const VisVector_cl keptPosition = entity->GetPosition();
  const VisMatrix3x3_cl keptRotation = entity->GetRotationMatrix();
  VisModelInterface_cl* model = entity->GetModel();
  const bool bones = model != nullptr && model->GetNumOfBones() > 0;
  PHObjectSerializer* reader = world->GetSerializer();
  BLFileSystem* fs = BLFileSystem::GetInstance();
  BLString name(fileName != nullptr ? fileName : "");
  auto exists = [fs](const BLString& n) { return fs != nullptr && !n.IsEmpty() && fs->Exists(n.ToWide(), true); };
  // A name such as "door.xml" that is not found becomes "base:door.xml". If that does not exist
  // either, the object is generated below.
  if (!reader->HasElement() && !exists(name) && !name.IsEmpty()) name = BLString::Printf("base:%s", name.c_str());
  if (reader->HasElement() || exists(name)) {
    XmlDocument document(name.c_str());
    // Noted before SetElement below gives the reader an element, because the clean-up must clear
    // only an element set here.
    const bool fromFile = !reader->HasElement();
    if (fromFile) {
      // The check takes the caller's name, since a "base:" prefix would hide a leading slash.
      if (!SafeName(fileName) || !document.LoadFile()) {
        LogPrintf("?GeneratePhysicsObjectForEntity: the physics file \"%s\" cannot be read", name.c_str());
        return false;
      }
      XmlElement* root = document.FirstChildElement();
      XmlElement* physics = root != nullptr ? root->FirstChildElement("PhysicsObject") : nullptr;
      if (physics == nullptr) {
        LogPrintf("?GeneratePhysicsObjectForEntity: the physics file \"%s\" holds no \"PhysicsObject\"", name.c_str());
        return false;
      }
      reader->SetElement(physics);
    }
    bool read;
    if (!bones) {
      read = reader->ReadXml(object, name.c_str());
      if (read && object->GetNumBodies() > 0) {
        object->SetRotation(keptRotation);
        const VisVector_cl centre = PHWorld::ComputeCentreOfMass(object->GetBody(0));
        // The object's position is its centre of mass in the world. For an unrotated entity at
        // (100, 0, 0), model translation (0, 0, 20) and centre (0, 0, 5), it is (100, 0, 25).
        object->SetPosition(keptPosition + keptRotation * object->GetModelTranslation() + keptRotation * centre);
      }
      entity->SetPosition(VisVector_cl());
      entity->SetRotationMatrix(VisMatrix3x3_cl());
      AttachModelMesh(world, entity, object);
      entity->SetPosition(keptPosition);
    } else {
      const VisBone_cl root(entity, model->GetRootBoneName());
      const VisBone_cl first(entity, root.GetChildBoneName(0));
      VisMatrix4x4_cl a, b;
      root.GetGlobalBoneMatrix(a);
      // Without a child bone the midpoint below falls on the root bone itself.
      if (!first.GetGlobalBoneMatrix(b)) b = a;
      read =
          reader->ReadXmlPlaced(object, name.c_str(), (a.GetTranslation() + b.GetTranslation()) * 0.5f, keptRotation);
      std::vector<PHBody*> bodies;
      int counter = 0;
      // The description's bodies are matched to bones purely by depth-first order, so their order
      // in the description matters.
      if (read) BuildBodiesFromSkeleton(entity, root, object, bodies, 0, -1, nullptr, counter);
    }
    // The element belongs to the local document, so the reader must let go of it before the
    // document is destroyed.
    if (fromFile) reader->SetElement(nullptr);
    object->SetEntity(entity);
    return read;
  }

  // Generated.
  object->SetEntity(entity);
  object->SetName("");
  if (bones && buildRagdoll) {
    entity->SetPosition(VisVector_cl());
    entity->SetRotationMatrix(VisMatrix3x3_cl());
    std::vector<PHBody*> bodies;
    int counter = 0;
    BuildBodiesFromSkeleton(entity, VisBone_cl(entity, model->GetRootBoneName()), object, bodies, 0, -1, nullptr,
                            counter);
    // Added only after the walk has ended, which keeps it creating bodies to the last bone.
    for (PHBody* body : bodies) object->AddBody(body);
    // The bodies were built around the origin; this shifts the whole object to the entity's place.
    object->SetPosition(object->GetPosition() + keptPosition);
    return true;
  }
  VisBoundingBox_cl box;
  Vision::Physics.GetEntityBoundingBox(entity, box);
  // An invalid bounding box is replaced by a unit cube centred on the model's origin.
  VisVector_cl extent = box.IsValid() ? box.GetExtent() : VisVector_cl(1, 1, 1);
  const VisVector_cl centre = box.IsValid() ? box.GetCenter() : VisVector_cl();
  PHBody* body = PHWorld::CreateBody();
  PHBoxGeom* geom = PHWorld::CreateBoxGeom();
  geom->SetSize(extent.x, extent.y, extent.z);
  geom->SetMass(10.0f);
  body->AddGeom(geom);
  object->AddBody(body);
  object->SetModelTranslation(centre);
  object->SetRotation(keptRotation);
  // Needs the geom and its mass already in the body, as the centre of mass is computed from them.
  object->SetPosition(keptPosition + keptRotation * centre + keptRotation * PHWorld::ComputeCentreOfMass(body));
  entity->SetPosition(VisVector_cl());
  entity->SetRotationMatrix(VisMatrix3x3_cl());
  AttachModelMesh(world, entity, object);
  return true;
}
