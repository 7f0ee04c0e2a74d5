#pragma once
// UISelectable: the base of what the user can point at, press and reach with the keyboard. It
// has a state (0 disabled, 1 normal, 2 highlighted, 3 pressed) whose changes post event 9,
// activation masks per state that narrow the pickable area to an image's opaque part (the
// normal state's, the "hotspot", serves states without their own), a priority in the Tab order
// and a tooltip id. The manager hands it mouse buttons, drags, characters and keys.
#include <climits>
#include <cstdint>
#include <memory>
#include <vector>

#include "baselib/strings/blwstring.h"
#include "ui/uiactivationmask.h"
#include "ui/uielement.h"
#include "ui/uiframepiece.h"

class VBitmap;

enum UISelectableState { UIS_DISABLED = 0, UIS_NORMAL = 1, UIS_HIGHLIGHTED = 2, UIS_PRESSED = 3 };

class UISelectable : public UIElement {
 public:
  using ActivationMask = UIActivationMask;

  UISelectable() = default;

  bool ProcessAttribute(UILoadContext& context, const char16_t* name, const char16_t* value) override;
  bool AcceptSubNode(UILoadContext& context) override;
  const char* GetTypeName() const override { return "UISelectable"; }
  UISelectable* AsSelectable() override { return this; }
  bool Initialize() override;
  void ResetState() override;
  int FindNextInTabOrder(int current, int& best, UISelectable*& result) override;
  int FindPrevInTabOrder(int current, int& best, UISelectable*& result) override;
  bool Pick(float x, float y, const UITransform& parent, UIElement** result) override;

  void Highlight();
  void Unhighlight();
  void Disable();
  void Enable();
  // 0 presses (also a disabled element: the mouse handlers look at that), 1 and 2 post events
  // 7 and 8 only.
  void Press(int button);
  void Release(int button);

  virtual void OnStateChanging() {}
  virtual void OnStateChanged(int oldState);
  virtual void OnDoubleClick(float x, float y);
  virtual void OnLeftButtonDown(float x, float y);
  virtual void OnLeftButtonUp(float x, float y);
  virtual void OnMiddleButtonDown(float x, float y);
  virtual void OnMiddleButtonUp(float x, float y);
  virtual void OnRightButtonDown(float x, float y);
  virtual void OnRightButtonUp(float x, float y);
  virtual void OnButtonDown(int) {}
  virtual void OnButtonUp(int) {}
  virtual void OnDrag(float, float) {}
  virtual void OnChar(unsigned) {}
  virtual void OnKeyDown(int) {}
  virtual void OnKeyUp(int) {}
  virtual void OnOtherPressed(UIElement*) {}

  int GetState() const { return mState; }
  bool IsDisabled() const { return mState == UIS_DISABLED; }
  bool IsPressed() const { return mState == UIS_PRESSED; }
  int GetSelectionPriority() const { return mSelectionPriority; }
  void SetSelectionPriority(int priority) { mSelectionPriority = priority; }
  const BLWString& GetTooltip() const { return mTooltip; }
  void SetTooltip(const BLWString& id) {
    mTooltip = id;
    ++mTooltipChanges;
  }
  // Counts the tooltip's changes, for those that remember which tooltip they gave.
  uint32_t GetTooltipChanges() const { return mTooltipChanges; }
  // The masks of a state's set (after Pick, states without their own hold the hotspot's).
  int GetMaskCount(int state) const;

  // "disabled", "normal", "highlighted", "pressed"; -1 for any other name.
  static int StateFromName(const char16_t* name);
  // The log name of a state, "unknown" for other values.
  static const char* StateName(int state);

 protected:
  struct MaskSet {
    BLString file;
    std::vector<std::shared_ptr<UIActivationMask>> masks;
  };

  // The state through OnStateChanging and OnStateChanged.
  void ChangeState(int state);
  // Posts an event with this element as the sender.
  void Post(int type);
  // The bitmap of the file in place of the one held in slot; false, with a line, when it cannot
  // be made.
  bool ReadBitmap(const char16_t* file, VBitmap*& slot);
  // The "image", "width", "height" and "activationMask" attributes of a frame piece's tag: true
  // where the name is one of them, with ok false when the value is refused.
  bool ProcessPieceAttribute(UIFramePiece& piece, const char16_t* name, const char16_t* value, bool& ok);
  // Takes the image's size where none is given and sizes the image; warns about a mask without
  // an image.
  void SizePiece(UIFramePiece& piece) const;

  int mSelectionPriority = INT_MIN;
  int mState = UIS_NORMAL;
  BLWString mTooltip;
  uint32_t mTooltipChanges = 0;
  MaskSet mMaskSets[4];
};
