#pragma once
// UIList: a window of rows over a longer sequence of items: a fixed number of rows made from one
// template tag and placed one below the other, filled from the first visible item on, scrolled
// with a previous and a next button or a slider, with an optional selection. The game's lists
// derive from it and give the number of items and the class of their rows.
#include <vector>

#include "ui/uicontainer.h"

class UIButton;
class UIListElement;
class UISlider;

class UIList : public UIContainer {
 public:
  // Most rows a list makes.
  static constexpr int kMaxRows = 1024;

  UIList() = default;
  ~UIList() override;

  bool ProcessAttribute(UILoadContext& context, const char16_t* name, const char16_t* value) override;
  bool ProcessSubElement(UILoadContext& context, const XmlElement& element) override;
  const char* GetTypeName() const override { return "UIList"; }
  bool Initialize() override;
  void Clear() override;
  int Render(const UITransform& parent, int order) override;
  bool OnEvent(const UIEvent& event) override;

  // The type name of the row class.
  virtual const char* GetElementTypeName() const = 0;
  // Each row before it is loaded; false fails the initialisation.
  virtual bool OnElementCreated(UIListElement*) { return true; }
  virtual int GetItemCount() const = 0;

  void Refresh(bool force);
  void SetSelection(int item);
  void ClearSelection();
  void RefreshItem(int item);
  void SetFirstVisible(int item);
  void Scroll(int delta);
  int GetFirstVisible() const { return mFirst; }
  int GetSelection() const { return mSelected; }
  int GetRowCount() const { return static_cast<int>(mRows.size()); }
  UIListElement* GetRow(int row) const { return mRows[static_cast<size_t>(row)]; }
  UIButton* GetPrevButton() const { return mPrev; }
  UIButton* GetNextButton() const { return mNext; }
  UISlider* GetSlider() const { return mSlider; }
  float GetElementHeight() const { return mElementHeight; }
  float GetContentTopEdge() const { return mContentTop; }

 private:
  float mElementHeight = -1.0f;
  float mContentTop = -1e12f;
  int mDisplayCount = -1;
  UIButton* mPrev = nullptr;    // a child
  UIButton* mNext = nullptr;    // a child
  UISlider* mSlider = nullptr;  // a child
  bool mSliderUpdate = false;
  bool mFixedKnobSize = false;
  std::vector<UIListElement*> mRows;  // children
  int mFirst = 0;
  bool mCanSelect = false, mEnforceSelection = false, mEnforceInDisplay = false;
  int mSelected = -1;
  XmlElement* mTemplate = nullptr;  // owned copy of the "element" tag
};
