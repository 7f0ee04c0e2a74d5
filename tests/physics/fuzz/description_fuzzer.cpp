// Feeds arbitrary descriptions into a physics world: the first byte chooses
// the encoding (even: XML text, odd: BinaryXML bytes), the rest is the
// description. Whatever is read is added to the world and stepped, then
// written in both encodings and read again. An abort of the simulation
// library is a crash like any other.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "baselib/xml/binaryxmldocument.h"
#include "baselib/xml/binaryxmlnode.h"
#include "baselib/xml/xmldocument.h"
#include "baselib/xml/xmlelement.h"
#include "physics/phcontrol.h"
#include "physics/phobjectserializer.h"
#include "physics/phphysicsobject.h"
#include "physics/phworld.h"

namespace {

PHWorld* World() {
  static PHWorld* world = [] {
    PHWorld* w = PHControl::GetInstance()->GetWorld();
    return w;
  }();
  return world;
}

void Step(PHWorld* world, PHPhysicsObject* object) {
  world->AddPhysicsObject(object);
  for (int i = 0; i < 3; ++i) world->Step();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > 32768) return 0;
  PHWorld* world = World();
  world->Clear();
  const float bounds[6] = {-1000, -1000, -100, 1000, 1000, 1000};
  world->SetBounds(false, bounds);
  PHObjectSerializer* serializer = world->GetSerializer();
  PHPhysicsObject* object = PHWorld::CreatePhysicsObject();
  if ((data[0] & 1) == 0) {
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    XmlDocument doc;
    doc.Parse(BLWString(text.c_str()).c_str());
    XmlElement* root = doc.FirstChildElement();
    XmlElement* element = root == nullptr ? nullptr
                          : BLWString(root->Value()) == u"PhysicsObject" ? root
                                                                          : root->FirstChildElement("PhysicsObject");
    serializer->SetElement(element);
    serializer->ReadXml(object, "fuzz");
    serializer->SetElement(nullptr);
  } else {
    BinaryXMLDocument doc;
    doc.ReadBytes(data + 1, static_cast<int64_t>(size - 1));
    const BinaryXMLNode* node = doc.FindChild(BLWString(u"PhysicsObject"));
    serializer->ReadBinary(node, object, "fuzz");
  }
  Step(world, object);

  // Written back, the description reads again.
  XmlElement holder("holder");
  serializer->SetElement(&holder);
  serializer->WriteXml(object, false);
  PHPhysicsObject* back = PHWorld::CreatePhysicsObject();
  serializer->SetElement(holder.FirstChildElement("PhysicsObject"));
  if (!serializer->ReadXml(back, "fuzz again")) std::abort();
  serializer->SetElement(nullptr);
  if (back->GetNumBodies() != object->GetNumBodies()) std::abort();
  BinaryXMLNode binary(BLWString(u"holder"));
  serializer->WriteBinary(&binary, object, true);
  PHPhysicsObject* compact = PHWorld::CreatePhysicsObject();
  serializer->ReadBinary(binary.FindChild(BLWString(u"PhysicsObject")), compact, "fuzz compact");
  Step(world, back);
  Step(world, compact);
  world->Clear();
  return 0;
}
