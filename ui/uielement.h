#pragma once
// UIElement: the base of every element with a place on the virtual screen: a transform (its
// position, its rectangle as clip, rotation and colour), a parent container, the sleeping and
// pickable flags, alignment to the parent and an optional pick mask. Elements draw their screen
// masks with running order numbers: Render takes the next free number and answers the one after
// what it used, and smaller numbers lie in front.
#include "baselib/strings/blstring.h"
#include "ui/uiactivationmask.h"
#include "ui/uibase.h"
#include "ui/uitransform.h"

class UIContainer;
class UISelectable;
class UISensitiveAreaBase;

class UIElement : public UIBase {
 public:
  UIElement() = default;
  // Leaves its parent and the manager's pointers.
  ~UIElement() override;

  bool ProcessAttribute(UILoadContext& context, const char16_t* name, const char16_t* value) override;
  const char* GetTypeName() const override { return "UIElement"; }
  UIElement* AsElement() override { return this; }
  bool Initialize() override;
  UIDefine* FindDefine(const BLString& name, bool searchParents) override;
  bool OnEvent(const UIEvent& event) override;

  virtual void OnSizeChanged() {}
  virtual void ResetState() {}
  virtual void Reset() {}
  virtual void SetParent(UIContainer* parent) { mParent = parent; }
  // The keyboard order search (Part of the manager's Tab handling): 1 ends the search.
  virtual int FindNextInTabOrder(int current, int& best, UISelectable*& result);
  virtual int FindPrevInTabOrder(int current, int& best, UISelectable*& result);
  // Draws the element; answers the next free order.
  virtual int Render(const UITransform& parent, int order) = 0;
  // Hides every screen mask of the element.
  virtual void HideVisuals() {}
  // The element under the point (virtual units); with a null result only whether it is hit.
  virtual bool Pick(float x, float y, const UITransform& parent, UIElement** result);
  // The sensitive area under the point: true with a null result when a plain element covers it.
  virtual bool PickSensitiveArea(float x, float y, const UITransform& parent, bool covered,
                                 UISensitiveAreaBase*& result);
  // Into the parent's children (at the head), or as a window of the manager without a parent.
  virtual void Open(UIContainer* parent);
  virtual void Close();
  virtual void OnOpen() {}
  virtual void OnClose() {}
  virtual void Hide();
  virtual void Show() { mSleeping = false; }
  virtual void AdjustToParent();

  void SetX(float x) { mTransform.SetX(x); }
  void SetY(float y) { mTransform.SetY(y); }
  void SetPosition(float x, float y) { mTransform.SetPosition(x, y); }
  void SetRotation(float degrees) { mTransform.SetRotation(degrees); }
  void SetRect(float left, float top, float width, float height);
  void SetWidth(float width);
  void SetHeight(float height);
  void SetSize(float width, float height);
  void SetModulationColor(const Colour& colour) { mTransform.SetColor(colour); }
  void DisablePicking() { mCanBePicked = false; }
  void BringToFront();
  // The own transform combined with every ancestor's.
  void GetScreenTransform(UITransform& out) const;
  void GetScreenPosition(float& x, float& y) const;

  UIContainer* GetParent() const { return mParent; }
  const UITransform& GetTransform() const { return mTransform; }
  float GetX() const { return mTransform.GetOffsetX(); }
  float GetY() const { return mTransform.GetOffsetY(); }
  float GetWidth() const { return mTransform.GetClipWidth(); }
  float GetHeight() const { return mTransform.GetClipHeight(); }
  bool IsSleeping() const { return mSleeping; }
  bool CanBePicked() const { return mCanBePicked; }
  int GetHAlign() const { return mAlignH; }
  int GetVAlign() const { return mAlignV; }
  const UIActivationMask& GetPickMask() const { return mPickMask; }

  // "min", "left", "top" 0; "center", "middle" 1; "max", "right", "bottom" 2; "fit" 3; else 1.
  static int ParseAlignment(const char16_t* text);

 protected:
  // Steps 2 and 3 of the pick: the combined transform holds the point and the pick mask hits.
  bool HitTest(float x, float y, const UITransform& parent) const;

  UIContainer* mParent = nullptr;
  UITransform mTransform;
  bool mSleeping = false;
  bool mCanBePicked = true;
  bool mAdjustToParent = false;
  int mAlignH = 3;
  int mAlignV = 3;
  UIActivationMask mPickMask;
  BLString mPickMaskFile;
};
