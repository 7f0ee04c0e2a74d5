/*
 * Keeps the linked child list of a parameter tree node and turns the subtree into bytes and back.
 * Nodes handed to the public insert methods are cloned before anything is linked, so a failed
 * clone leaves the list unchanged and the caller's node is not taken over. Read and Write recurse
 * through the same fields in the same order and GetSize adds them up, so the three must change
 * together. mChildCount is written as the child count, so it must stay in step with the list.
 */
#include "baselib/xml/binaryxmlbase.h"

#include <new>

#include "baselib/xml/binaryxmldocument.h"
#include "baselib/xml/binaryxmlnode.h"
#include "baselib/xml/xmllinks.h"

BinaryXMLBase::~BinaryXMLBase() { Clear(); }

void BinaryXMLBase::Clear() {
  ChildList<BinaryXMLBase>::DeleteAll(this);
  mChildCount = 0;
}

void BinaryXMLBase::Append(BinaryXMLBase* node) {
  ChildList<BinaryXMLBase>::LinkLast(this, node);
  ++mChildCount;
}

bool BinaryXMLBase::CloneChildrenTo(BinaryXMLBase* target) const {
  for (const BinaryXMLBase* child = mFirstChild; child != nullptr; child = child->mNext) {
    BinaryXMLBase* copy = child->Clone();
    // The copies made so far stay with target; the Clone methods that call this delete target,
    // whose destructor clears them.
    if (copy == nullptr) return false;
    target->Append(copy);
  }
  return true;
}

BinaryXMLBase* BinaryXMLBase::LinkEndChild(const BinaryXMLBase& node) {
  BinaryXMLBase* copy = node.Clone();
  if (copy == nullptr) return nullptr;
  Append(copy);
  return copy;
}

BinaryXMLBase* BinaryXMLBase::InsertBeforeChild(BinaryXMLBase* reference, const BinaryXMLBase& node) {
  // A reference under another parent would put the copy into a foreign list while this node's
  // count went up, so it is refused.
  if (reference == nullptr || reference->mParent != this) return nullptr;
  BinaryXMLBase* copy = node.Clone();
  if (copy == nullptr) return nullptr;
  ChildList<BinaryXMLBase>::LinkBefore(this, reference, copy);
  ++mChildCount;
  return copy;
}

BinaryXMLBase* BinaryXMLBase::InsertAfterChild(BinaryXMLBase* reference, const BinaryXMLBase& node) {
  if (reference == nullptr || reference->mParent != this) return nullptr;
  BinaryXMLBase* copy = node.Clone();
  if (copy == nullptr) return nullptr;
  ChildList<BinaryXMLBase>::LinkAfter(this, reference, copy);
  ++mChildCount;
  return copy;
}

BinaryXMLBase* BinaryXMLBase::ReplaceChild(BinaryXMLBase* child, const BinaryXMLBase& with) {
  if (child == nullptr || child->mParent != this) return nullptr;
  // with may be the child itself or lie below it, so it is cloned before the child is destroyed.
  // The count stays as it is, since one node leaves and one arrives.
  BinaryXMLBase* copy = with.Clone();
  if (copy == nullptr) return nullptr;
  ChildList<BinaryXMLBase>::LinkInPlaceOf(this, child, copy);
  delete child;
  return copy;
}

bool BinaryXMLBase::RemoveChild(BinaryXMLBase* child) {
  if (child == nullptr || child->mParent != this) return false;
  ChildList<BinaryXMLBase>::Unlink(this, child);
  delete child;
  --mChildCount;
  return true;
}

BinaryXMLBase* BinaryXMLBase::FirstChild(const BLWString& name) const {
  for (BinaryXMLBase* node = mFirstChild; node != nullptr; node = node->mNext)
    if (node->mName == name) return node;
  return nullptr;
}

BinaryXMLBase* BinaryXMLBase::LastChild(const BLWString& name) const {
  for (BinaryXMLBase* node = mLastChild; node != nullptr; node = node->mPrev)
    if (node->mName == name) return node;
  return nullptr;
}

BinaryXMLBase* BinaryXMLBase::NextSibling(const BLWString& name) const {
  for (BinaryXMLBase* node = mNext; node != nullptr; node = node->mNext)
    if (node->mName == name) return node;
  return nullptr;
}

BinaryXMLBase* BinaryXMLBase::PreviousSibling(const BLWString& name) const {
  for (BinaryXMLBase* node = mPrev; node != nullptr; node = node->mPrev)
    if (node->mName == name) return node;
  return nullptr;
}

// The cast rests on mKind: the BinaryXMLNode constructors pass kElement, so no other class may use
// that kind.
BinaryXMLNode* BinaryXMLBase::FirstChildElement() const {
  for (BinaryXMLBase* node = mFirstChild; node != nullptr; node = node->mNext)
    if (node->mKind == kElement) return static_cast<BinaryXMLNode*>(node);
  return nullptr;
}

BinaryXMLNode* BinaryXMLBase::NextSiblingElement() const {
  for (BinaryXMLBase* node = mNext; node != nullptr; node = node->mNext)
    if (node->mKind == kElement) return static_cast<BinaryXMLNode*>(node);
  return nullptr;
}

BinaryXMLNode* BinaryXMLBase::FindChild(const BLWString& name) const {
  for (BinaryXMLBase* node = mFirstChild; node != nullptr; node = node->mNext)
    if (node->mKind == kElement && node->mName == name) return static_cast<BinaryXMLNode*>(node);
  return nullptr;
}

BinaryXMLNode* BinaryXMLBase::NextSiblingElement(const BLWString& name) const {
  for (BinaryXMLBase* node = mNext; node != nullptr; node = node->mNext)
    if (node->mKind == kElement && node->mName == name) return static_cast<BinaryXMLNode*>(node);
  return nullptr;
}

int64_t BinaryXMLBase::GetSize() const {
  // Name and child count, then four bytes of kind ahead of each child's own size. A childless
  // document named "ab" takes 4 + 4 + 4 = 12 bytes; a nested document with an empty name adds 4 +
  // 8, making 24.
  int64_t size = BinaryXMLTextSize(mName) + 4;
  for (const BinaryXMLBase* child = mFirstChild; child != nullptr; child = child->mNext)
    size += 4 + child->GetSize();
  return size + GetAttributesSize();
}

// Existing children stay and the new ones are appended, so a caller that wants a fresh tree clears
// first, as ReadBytes does.
bool BinaryXMLBase::Read(BinaryXMLCursor& in, int depth) {
  if (depth > kBinaryXMLMaxDepth) {
    in.failed = true;
    return false;
  }
  uint32_t count;
  if (!in.ReadText(&mName) || !in.ReadU32(&count)) return false;
  // Each child takes at least its kind.
  if (static_cast<int64_t>(count) > in.Left() / 4) {
    // With 40 bytes left a count of 11 ends here, since ten kinds already fill them; this bounds
    // the loop before any child is made.
    in.failed = true;
    return false;
  }
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t kind;
    if (!in.ReadU32(&kind)) return false;
    // An unknown kind makes nothing; the next kind follows.
    if (kind != kDocument && kind != kElement) continue;
    // A child below the deepest level fails the read as one that cannot be made.
    BinaryXMLBase* child = nullptr;
    // The root is depth 0, so children are made down to depth 256 and the recursion cannot go
    // deeper.
    if (depth < kBinaryXMLMaxDepth) {
      if (kind == kDocument)
        child = new (std::nothrow) BinaryXMLDocument();
      else
        child = new (std::nothrow) BinaryXMLNode();
    }
    if (child == nullptr) {
      in.failed = true;
      return false;
    }
    // Linked first, so that what was read stays in the tree after a failure.
    Append(child);
    if (!child->Read(in, depth + 1)) return false;
  }
  return ReadAttributes(in);
}

void BinaryXMLBase::Write(BinaryXMLWriter& out) const {
  out.WriteText(mName);
  out.WriteU32(static_cast<uint32_t>(mChildCount));
  for (const BinaryXMLBase* child = mFirstChild; child != nullptr; child = child->mNext) {
    out.WriteU32(static_cast<uint32_t>(child->mKind));
    child->Write(out);
  }
  WriteAttributes(out);
}

// Returns how far the cursor got, which may be less than size; trailing bytes are no error here.
int64_t BinaryXMLBase::Read(const uint8_t* data, int64_t size) {
  BinaryXMLCursor in{data, data + size};
  return Read(in, 0) ? in.p - data : -1;
}

int64_t BinaryXMLBase::Write(uint8_t* data, int64_t size) const {
  BinaryXMLWriter out{data, data + size};
  // The writer's failed flag sticks, so a buffer that is too small is noticed once, after the
  // whole tree was walked.
  Write(out);
  return out.failed ? -1 : out.p - data;
}
