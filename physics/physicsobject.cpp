/*
 * Keeps a prototype's physics settings between reading and writing, in either the text or the
 * binary file form. A read first finds its element, then drops whatever was kept before, takes the
 * switches and the file reference into fields, and stores clones of the description and collision
 * elements. A write starts from a clone of the kept element, or from a conversion when it was read
 * in the other form, and puts the current fields over it. Since a read drops the elements of both
 * forms first, elements of at most one form are held at a time.
 */
#include "physics/physicsobject.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "baselib/strings/blwstring.h"
#include "baselib/xml/binaryxmlnode.h"
#include "baselib/xml/xmlattribute.h"
#include "baselib/xml/xmlelement.h"

namespace {

// A number of the text form as a typed binary attribute: a whole decimal
// integer, else a decimal number, else the text itself.
void SetConverted(BinaryXMLNode& to, const BLWString& name, const char16_t* value) {
  const BLString text(value);
  const char* s = text.Text();
  char* end = nullptr;
  const long integer = std::strtol(s, &end, 10);
  // The integer counts only when strtol used the whole text: "12" becomes 12, while "1.5" stops at
  // the point and goes on to the decimal parse. So does "3000000000" where long has 64 bits, as it
  // exceeds INT32_MAX. The test of *s keeps an empty text out, for which end would also stand on
  // the terminator.
  if (*s != 0 && end != nullptr && *end == 0 && integer >= INT32_MIN && integer <= INT32_MAX) {
    to.SetInt(name, static_cast<int>(integer));
    return;
  }
  double real = 0.0;
  const char* last = s + text.Length();
  // from_chars expects a point as decimal sign whatever the locale, and takes neither leading
  // blanks nor a plus sign, so "+1.5" stays text.
  const std::from_chars_result parsed = std::from_chars(s, last, real);
  if (*s != 0 && parsed.ec == std::errc() && parsed.ptr == last) {
    to.SetFloat(name, static_cast<float>(real));
    return;
  }
  to.SetAttribute(name, BLWString(value));
}

// Converts depth first and hands the new tree to the caller, who deletes it. Attributes and child
// elements are carried over, text between the tags is not. A child that cannot be allocated is
// left out with its subtree; null comes back only when this node itself fails.
BinaryXMLNode* ToBinary(const XmlElement& from) {
  BinaryXMLNode* node = new (std::nothrow) BinaryXMLNode(BLWString(from.Value()));
  if (node == nullptr) return nullptr;
  for (const XmlAttribute* a = from.FirstAttribute(); a != nullptr; a = a->Next())
    SetConverted(*node, BLWString(a->Name()), a->Value());
  for (const XmlElement* child = from.FirstChildElement(); child != nullptr; child = child->NextSiblingElement()) {
    BinaryXMLNode* converted = ToBinary(*child);
    if (converted == nullptr) continue;
    // The converted child is deleted right after this call, so the code relies on LinkEndChild
    // storing its own copy.
    node->LinkEndChild(*converted);
    delete converted;
  }
  return node;
}

XmlElement* ToXml(const BinaryXMLNode& from) {
  XmlElement* element = new (std::nothrow) XmlElement(from.Name().Text());
  if (element == nullptr) return nullptr;
  for (const BinaryXMLAttribute* a = from.FirstAttribute(); a != nullptr; a = a->Next()) {
    int i = 0;
    float f = 0.0f;
    double d = 0.0;
    BLWString text;
    char number[64];
    // The getters are tried in a fixed order: integer, float, double, text. The first that
    // succeeds decides how the value is written, and an attribute for which none succeeds is left
    // out.
    if (a->GetInt(&i)) {
      element->SetAttribute(BLString(a->Name().Text()).Text(), i);
    } else if (a->GetFloat(&f) || (a->GetDouble(&d) && ((f = static_cast<float>(d)), true))) {
      // Nine significant digits are enough to get the same float back from the text: 0.1f is
      // written as 0.100000001. A double has already been narrowed to float here.
      std::snprintf(number, sizeof number, "%.9g", static_cast<double>(f));
      element->SetAttribute(BLString(a->Name().Text()).Text(), number);
    } else if (a->GetWString(&text)) {
      element->SetAttribute(a->Name().Text(), text.Text());
    }
  }
  for (const BinaryXMLNode* child = from.FirstChildElement(); child != nullptr; child = child->NextSiblingElement()) {
    XmlElement* converted = ToXml(*child);
    if (converted == nullptr) continue;
    element->InsertEndChild(*converted);
    delete converted;
  }
  return element;
}

XmlElement* CloneElement(const XmlElement* element) {
  return element != nullptr ? static_cast<XmlElement*>(element->Clone()) : nullptr;
}

BinaryXMLNode* CloneNode(const BinaryXMLNode* node) {
  return node != nullptr ? static_cast<BinaryXMLNode*>(node->Clone()) : nullptr;
}

}  // namespace

PhysicsObject::PhysicsObject() = default;

PhysicsObject::~PhysicsObject() { Forget(); }

// Frees the kept elements of both forms and leaves the switches and mFileRef alone. The pointers
// are set to null because the object lives on after a read calls this, and the destructor will
// delete them again.
void PhysicsObject::Forget() {
  delete mXmlDescription;
  delete mXmlCollisions;
  delete mBinaryDescription;
  delete mBinaryCollisions;
  mXmlDescription = mXmlCollisions = nullptr;
  mBinaryDescription = mBinaryCollisions = nullptr;
}

// The kept elements are cloned, not shared, because each object deletes its own in Forget. The
// caller owns the copy; null means that it could not be allocated.
PhysicsObject* PhysicsObject::Clone() const {
  PhysicsObject* copy = new (std::nothrow) PhysicsObject();
  if (copy == nullptr) return nullptr;
  copy->mFileRef = mFileRef;
  copy->mEnabled = mEnabled;
  copy->mFrozen = mFrozen;
  copy->mUseAlwaysPhysicsGeometry = mUseAlwaysPhysicsGeometry;
  copy->mXmlDescription = CloneElement(mXmlDescription);
  copy->mXmlCollisions = CloneElement(mXmlCollisions);
  copy->mBinaryDescription = CloneNode(mBinaryDescription);
  copy->mBinaryCollisions = CloneNode(mBinaryCollisions);
  return copy;
}

bool PhysicsObject::ReadXML(const XmlElement* root) {
  const XmlElement* element = root != nullptr ? root->FirstChildElement("PhysicsObject") : nullptr;
  if (element == nullptr) return false;
  // Reached only once the element is found, so a read that returns false leaves the object as it
  // was.
  Forget();
  int value = 0;
  if (element->Attribute("Enabled", &value) != nullptr) mEnabled = value != 0;
  if (element->Attribute("UseAlwayPhysicsGeometry", &value) != nullptr) mUseAlwaysPhysicsGeometry = value != 0;
  if (element->Attribute("freezed", &value) != nullptr) mFrozen = value != 0;
  const char16_t* ref = element->Attribute("FileRef");
  mFileRef = ref != nullptr ? BLString(ref) : BLString("");
  mXmlDescription = CloneElement(element);
  // The collisions are a sibling of the description under root, not a child of it, and may be
  // absent; CloneElement then gives null.
  mXmlCollisions = CloneElement(root->FirstChildElement("RouterCollisions"));
  return true;
}

bool PhysicsObject::ReadBinaryXML(const BinaryXMLNode* root) {
  const BinaryXMLNode* node = root != nullptr ? root->FindChild(u"PhysicsObject") : nullptr;
  if (node == nullptr) return false;
  Forget();
  bool flag = false;
  mEnabled = node->GetBool(u"Enabled", &flag) ? flag : true;
  mUseAlwaysPhysicsGeometry = node->GetBool(u"UseAlwayPhysicsGeometry", &flag) ? flag : true;
  // Unlike the two switches above, an absent "freezed" keeps the present setting in this form too.
  if (node->GetBool(u"freezed", &flag)) mFrozen = flag;
  BLString ref;
  mFileRef = node->GetString(u"FileRef", &ref) ? ref : BLString("");
  mBinaryDescription = CloneNode(node);
  mBinaryCollisions = CloneNode(root->FindChild(u"RouterCollisions"));
  return true;
}

void PhysicsObject::WriteXML(XmlElement* root) const {
  if (root == nullptr) return;
  // The element in the text form is preferred since it needs no conversion. With nothing kept, a
  // bare element is made to carry the fields.
  XmlElement* description = mXmlDescription != nullptr      ? CloneElement(mXmlDescription)
                            : mBinaryDescription != nullptr ? ToXml(*mBinaryDescription)
                                                            : new (std::nothrow) XmlElement("PhysicsObject");
  if (description == nullptr) return;
  // The fields are set after cloning, so a switch changed since the read replaces the value in the
  // kept element.
  if (!mFileRef.IsEmpty()) description->SetAttribute("FileRef", mFileRef.Text());
  description->SetAttribute("Enabled", mEnabled ? 1 : 0);
  description->SetAttribute("UseAlwayPhysicsGeometry", mUseAlwaysPhysicsGeometry ? 1 : 0);
  root->InsertEndChild(*description);
  delete description;
  XmlElement* collisions = mXmlCollisions != nullptr      ? CloneElement(mXmlCollisions)
                           : mBinaryCollisions != nullptr ? ToXml(*mBinaryCollisions)
                                                          : nullptr;
  if (collisions != nullptr) root->InsertEndChild(*collisions);
  delete collisions;
}

void PhysicsObject::WriteBinaryXML(BinaryXMLNode* root) const {
  if (root == nullptr) return;
  BinaryXMLNode* description = mBinaryDescription != nullptr ? CloneNode(mBinaryDescription)
                               : mXmlDescription != nullptr  ? ToBinary(*mXmlDescription)
                                                             : new (std::nothrow) BinaryXMLNode(u"PhysicsObject");
  if (description == nullptr) return;
  if (!mFileRef.IsEmpty()) description->SetAttribute(u"FileRef", mFileRef);
  // A text Enabled="1" has become the integer 1 in ToBinary. SetBool writes the switch as a bool,
  // which is what ReadBinaryXML asks for with GetBool.
  description->SetBool(u"Enabled", mEnabled);
  description->SetBool(u"UseAlwayPhysicsGeometry", mUseAlwaysPhysicsGeometry);
  root->LinkEndChild(*description);
  delete description;
  BinaryXMLNode* collisions = mBinaryCollisions != nullptr ? CloneNode(mBinaryCollisions)
                              : mXmlCollisions != nullptr  ? ToBinary(*mXmlCollisions)
                                                           : nullptr;
  if (collisions != nullptr) root->LinkEndChild(*collisions);
  delete collisions;
}
