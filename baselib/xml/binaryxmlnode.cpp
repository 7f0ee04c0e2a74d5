/*
 * Gives an element typed access to its attribute set. Getters look the attribute up by name and
 * let it check its own type; setters go through Slot, which finds or appends the attribute, and
 * then overwrite its type and value. Clone rebuilds the attributes through those same setters and
 * leaves the children to the base class.
 */
#include "baselib/xml/binaryxmlnode.h"

#include <new>

bool BinaryXMLNode::GetInt(const BLWString& name, int* value) const {
  const BinaryXMLAttribute* a = mAttributes.Find(name);
  return a != nullptr && a->GetInt(value);
}

bool BinaryXMLNode::GetFloat(const BLWString& name, float* value) const {
  const BinaryXMLAttribute* a = mAttributes.Find(name);
  return a != nullptr && a->GetFloat(value);
}

bool BinaryXMLNode::GetDouble(const BLWString& name, double* value) const {
  const BinaryXMLAttribute* a = mAttributes.Find(name);
  return a != nullptr && a->GetDouble(value);
}

bool BinaryXMLNode::GetString(const BLWString& name, BLString* value) const {
  const BinaryXMLAttribute* a = mAttributes.Find(name);
  return a != nullptr && a->GetString(value);
}

bool BinaryXMLNode::GetWString(const BLWString& name, BLWString* value) const {
  const BinaryXMLAttribute* a = mAttributes.Find(name);
  return a != nullptr && a->GetWString(value);
}

bool BinaryXMLNode::GetBool(const BLWString& name, bool* value) const {
  // GetInt leaves number alone when it fails, hence the start value. There is no boolean type: an
  // integer 5 reads as true, 0 as false with a true result, and a text "1" counts as not found.
  int number = 0;
  const bool found = GetInt(name, &number);
  *value = found && number != 0;
  return found;
}

// The setters test the result for null, so when no attribute can be made they do nothing and
// report nothing.
BinaryXMLAttribute* BinaryXMLNode::Slot(const BLWString& name) {
  BinaryXMLAttribute* a = mAttributes.Find(name);
  if (a != nullptr) return a;
  a = new (std::nothrow) BinaryXMLAttribute(name);
  if (a != nullptr) mAttributes.Add(a);
  return a;
}

void BinaryXMLNode::SetAttribute(const BLWString& name, const BLWString& value) {
  if (BinaryXMLAttribute* a = Slot(name)) a->SetString(value);
}

void BinaryXMLNode::SetAttribute(const BLWString& name, const BLString& value) {
  SetAttribute(name, value.ToWide());
}

void BinaryXMLNode::SetAttribute(const BLWString& name, const char* value) { SetAttribute(name, BLWString(value)); }

void BinaryXMLNode::SetAttribute(const BLWString& name, const char16_t* value) {
  SetAttribute(name, BLWString(value));
}

void BinaryXMLNode::SetInt(const BLWString& name, int value) {
  if (BinaryXMLAttribute* a = Slot(name)) a->SetInt(value);
}

void BinaryXMLNode::SetFloat(const BLWString& name, float value) {
  if (BinaryXMLAttribute* a = Slot(name)) a->SetFloat(value);
}

void BinaryXMLNode::SetDouble(const BLWString& name, double value) {
  if (BinaryXMLAttribute* a = Slot(name)) a->SetDouble(value);
}

// Stored as an integer, so GetInt finds it as 1 or 0 as well.
void BinaryXMLNode::SetBool(const BLWString& name, bool value) { SetInt(name, value ? 1 : 0); }

void BinaryXMLNode::RemoveAttribute(const BLWString& name) {
  BinaryXMLAttribute* a = mAttributes.Find(name);
  if (a != nullptr) mAttributes.Remove(a);
}

BinaryXMLBase* BinaryXMLNode::Clone() const {
  BinaryXMLNode* copy = new (std::nothrow) BinaryXMLNode(mName);
  if (copy == nullptr) return nullptr;
  // Walking from the first attribute and appending through Slot keeps the order. Two attributes
  // that Find takes for the same name would end up as one, with the later value.
  for (const BinaryXMLAttribute* a = FirstAttribute(); a != nullptr; a = a->Next()) {
    int i;
    float f;
    double d;
    BLWString text;
    if (a->GetInt(&i))
      copy->SetInt(a->Name(), i);
    else if (a->GetFloat(&f))
      copy->SetFloat(a->Name(), f);
    else if (a->GetDouble(&d))
      copy->SetDouble(a->Name(), d);
    else if (a->GetWString(&text))
      copy->SetAttribute(a->Name(), text);
    // Attributes of other types are not copied.
  }
  // Deleting the copy also destroys the children it had already received, so the caller gets a
  // whole subtree or null.
  if (!CloneChildrenTo(copy)) {
    delete copy;
    return nullptr;
  }
  return copy;
}
