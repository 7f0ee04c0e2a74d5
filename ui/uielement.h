#pragma once
// UIElement: the base of every element with a place on the virtual screen: a transform (its
// position, its rectangle as clip, rotation and colour), a parent container, the sleeping and
// pickable flags, alignment to the parent and an optional pick mask. Elements draw their screen
// masks with running order numbers: Render takes the next free number and answers the one after
// what it used, and smaller numbers lie in front.
//
// Drawing is retained: an element whose look, parent transform and first order are those of its
// last Render leaves its masks as they were placed and only hands its texts to the text manager
// again (Redraw). Whatever changes the look calls Invalidate, which marks the element and every
// ancestor; a container whose children are all unchanged costs one check. Elements that do not
// keep what they placed (the default) stay marked and are drawn anew every frame.
#include <vector>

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
  // Hands the texts of an element unchanged since its last Render to the text manager again.
  virtual void Redraw() {}
  // The texts its last Render drew, in drawing order.
  virtual void AppendPlacedTexts(std::vector<const UIPlacedText*>&) const {}
  // The look changed: drawn anew at the next frame, and its ancestors walked to it.
  void Invalidate();
  // Whether the next frame must draw the element or something inside it anew.
  bool NeedsRender() const { return mDirty || mChildDirty; }
  // Every element is drawn anew at the next frame (the screen or the masks under the elements
  // changed).
  static void InvalidateAll() { ++sPlacementGeneration; }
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
  virtual void Show();
  virtual void AdjustToParent();

  void SetX(float x);
  void SetY(float y);
  void SetPosition(float x, float y);
  void SetRotation(float degrees);
  void SetRect(float left, float top, float width, float height);
  void SetWidth(float width);
  void SetHeight(float height);
  void SetSize(float width, float height);
  void SetModulationColor(const Colour& colour);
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
  // Whether the element is unchanged since a Render with this parent transform and first order.
  bool IsPlaced(const UITransform& parent, int order) const {
    return !mDirty && order == mPlacedOrder && mPlacedGeneration == sPlacementGeneration &&
           mPlacedParent.SamePlacement(parent);
  }
  // A Render that places all the element shows begins: a change made while it runs marks the
  // element again.
  void BeginPlacing() { mDirty = false; }
  // It ended: what it was given and answered.
  void Placed(const UITransform& parent, int order, int end) {
    mPlacedParent = parent;
    mPlacedOrder = order;
    mPlacedEnd = end;
    mPlacedGeneration = sPlacementGeneration;
  }

  UIContainer* mParent = nullptr;
  UITransform mTransform;
  bool mSleeping = false;
  bool mCanBePicked = true;
  bool mAdjustToParent = false;
  int mAlignH = 3;
  int mAlignV = 3;
  UIActivationMask mPickMask;
  BLString mPickMaskFile;
  // Retained drawing (see above): the own look changed; something inside changed (containers
  // and buttons with children); what the last Render was given and answered.
  bool mDirty = true;
  bool mChildDirty = false;
  UITransform mPlacedParent;
  int mPlacedOrder = -1;
  int mPlacedEnd = -1;
  uint32_t mPlacedGeneration = 0;
  static uint32_t sPlacementGeneration;
};
