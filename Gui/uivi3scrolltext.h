#pragma once
// UIVi3ScrollText: a growing column of text lines in a clipped window with a slider. Each added
// text becomes a static text from the layout's template; lines taller than the window wake the
// slider and jump the view to the newest line; the mouse wheel scrolls over the element.
#include <vector>

#include "baselib/strings/blwstring.h"
#include "baselib/core/colour.h"
#include "ui/uicontainer.h"

class UIBox;
class UISlider;
class UIStaticText;
class XmlElement;

class UIVi3ScrollText : public UIContainer {
 public:
  // The events the game posts for its wheel actions, with the element under the pointer.
  static constexpr int kScrollUpEvent = 1000;
  static constexpr int kScrollDownEvent = 1001;
  static constexpr float kWheelStep = 0.05f;

  UIVi3ScrollText() = default;
  ~UIVi3ScrollText() override;

  bool ProcessAttribute(UILoadContext& context, const char16_t* name, const char16_t* value) override;
  bool ProcessSubElement(UILoadContext& context, const XmlElement& element) override;
  bool Initialize() override;
  int Render(const UITransform& parent, int order) override;
  bool OnEvent(const UIEvent& event) override;
  void Clear() override;
  const char* GetTypeName() const override { return "UIVi3ScrollText"; }

  void AddText(const BLWString& text, const Colour& colour);
  void AddTextById(const char* id);
  // Removes every line.
  void ClearLines();
  void SetScrollPos(float pos);
  bool CanScroll() const { return mOverflow > 0.0f; }

  const std::vector<UIStaticText*>& GetLines() const { return mLines; }
  float GetContentHeight() const { return mContentHeight; }
  float GetOverflow() const { return mOverflow; }
  UISlider* GetSlider() const { return mSlider; }
  UIBox* GetContentBox() const { return mContent; }
  UIBox* GetTextWindow() const { return mWindow; }
  int GetMaxLines() const { return mMaxLines; }

 private:
  float PlaceLine(UIStaticText* line, float y) const;

  UIBox* mWindow = nullptr;
  UISlider* mSlider = nullptr;
  UIBox* mContent = nullptr;
  XmlElement* mTemplate = nullptr;  // owned copy
  std::vector<UIStaticText*> mLines;
  bool mFixedKnobSize = false;
  int mMaxLines = 0;
  float mLineSpace = 4.0f;
  float mContentHeight = 0.0f;
  float mOverflow = 0.0f;
};
