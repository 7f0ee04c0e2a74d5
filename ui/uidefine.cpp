/*
 * Keeps a layout tag's attributes as uninterpreted text in document order, to be read back by
 * index or name, with a flag that guards against recursive use.
 */
#include "ui/uidefine.h"

#include <new>

#include "baselib/console/console.h"
#include "baselib/core/blerror.h"
#include "baselib/strings/textutil.h"
#include "ui/uiloadcontext.h"

UIDefine::UIDefine() = default;

UIDefine::~UIDefine() { Clear(); }

bool UIDefine::ProcessAttribute(UILoadContext& context, const char16_t* name, const char16_t* value) {
  if (context.GetDepth() > 0 || UIIsName(name, "id")) return UIBase::ProcessAttribute(context, name, value);
  Record* record = new (std::nothrow) Record{BLWString(name), BLWString(value)};
  // Until PushBack succeeds the list does not own the record, so a failure deletes it here.
  if (record == nullptr || !mAttributes.PushBack(record)) {
    delete record;
    BLError("Out of memory", 1, "define", __LINE__);
    return false;
  }
  return true;
}

void UIDefine::Clear() {
  for (int i = 0; i < mAttributes.GetCount(); ++i) delete mAttributes[i];
  while (mAttributes.GetCount() > 0) mAttributes.RemoveAt(mAttributes.GetCount() - 1);
  UIBase::Clear();
}

bool UIDefine::BeginUse() {
  // A define reached again while it is being applied would recurse without end. A caller refused
  // here must not call EndUse, which would clear the outer use's flag.
  if (mInUse) {
    LogPrintf("?Recursive %s '%s' detected", GetTypeName(), GetId().Text());
    return false;
  }
  mInUse = true;
  return true;
}

void UIDefine::GetAttribute(int index, BLWString& name, BLWString& value) const {
  // An index out of range leaves both outputs untouched.
  if (index < 0 || index >= mAttributes.GetCount()) return;
  name = mAttributes[index]->name;
  value = mAttributes[index]->value;
}

const char16_t* UIDefine::FindAttribute(const char16_t* name) const {
  for (int i = 0; i < mAttributes.GetCount(); ++i)
    if (BLWStrICmp(mAttributes[i]->name.Text(), name != nullptr ? name : u"") == 0) return mAttributes[i]->value.Text();
  return nullptr;
}
