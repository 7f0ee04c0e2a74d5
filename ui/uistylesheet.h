#pragma once
// UIStyleSheet: defines (and elements) brought into a layout from a file of their own, whose
// root tag is "stylesheet" with "version" 1. Each file is read once along a chain of parents;
// its defines are visible to the container that holds it and to everything below.
#include "ui/uicontainer.h"

class UIStyleSheet : public UIContainer {
 public:
  UIStyleSheet() = default;

  bool Validate(const XmlElement& element) override;
  bool ProcessAttribute(UILoadContext& context, const char16_t* name, const char16_t* value) override;
  bool Initialize() override;
  const char* GetTypeName() const override { return "UIStyleSheet"; }
  UIStyleSheet* AsStyleSheet() override { return this; }

  void SetFileName(const BLString& file) { mFileName = file; }
  const BLString& GetFileName() const { return mFileName; }
  int GetVersion() const { return mVersion; }

 private:
  BLString mFileName;
  int mVersion = -1;
};
