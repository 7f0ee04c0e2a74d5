#pragma once
// UIDefine: a reusable set of attributes of a layout ("Define" tag), applied where an element
// names it in "call". It is neither placed nor drawn.
#include "baselib/containers/blringbuffer.h"
#include "baselib/strings/blwstring.h"
#include "ui/uibase.h"

class UIDefine : public UIBase {
 public:
  UIDefine();
  ~UIDefine() override;

  bool ProcessAttribute(UILoadContext& context, const char16_t* name, const char16_t* value) override;
  const char* GetTypeName() const override { return "UIDefine"; }
  UIDefine* AsDefine() override { return this; }
  void Clear() override;

  // False (with the recursion line) while the define is being applied already.
  bool BeginUse();
  void EndUse() { mInUse = false; }
  bool IsInUse() const { return mInUse; }
  int GetAttributeCount() const { return mAttributes.GetCount(); }
  void GetAttribute(int index, BLWString& name, BLWString& value) const;
  // The value of the first attribute of that name (ignoring case), or null.
  const char16_t* FindAttribute(const char16_t* name) const;

 private:
  struct Record {
    BLWString name;
    BLWString value;
  };
  BLRingBuffer<Record*> mAttributes;  // owned, in document order
  bool mInUse = false;
};
