#pragma once
// UIGeneralButton: the button proper. Each state (disabled, normal, highlighted, pressed) has an
// image, a text, a sound and child elements, falling back to the normal state's where it has
// none; a fifth record gives an image for blinking. Rising to a state plays its sound; blinking
// highlights the button 0.7 s of every second, or through the "BlinkButton" effect. In tutorial
// mode only blinking or tutorial-enabled buttons take presses.
#include "ui/uibuttonstate.h"
#include "ui/uiselectable.h"

// The grey level (63 to 102) of the blink effect's colour at a time of the UI clock.
int UIBlinkGrey(float seconds);

class UIGeneralButton : public UISelectable {
 public:
  static constexpr int kBlinkingRecord = 4;

  UIGeneralButton();
  ~UIGeneralButton() override;

  bool ProcessAttribute(UILoadContext& context, const char16_t* name, const char16_t* value) override;
  bool AcceptSubNode(UILoadContext& context) override;
  bool ProcessSubElements(UILoadContext& context, const XmlElement& element) override;
  bool Validate(const XmlElement& element) override;
  const char* GetTypeName() const override { return "UIGeneralButton"; }
  UIGeneralButton* AsGeneralButton() override { return this; }
  bool Initialize() override;
  void ResetState() override;
  void Reset() override;
  void SetParent(UIContainer* parent) override;
  int Render(const UITransform& parent, int order) override;
  void Redraw() override;
  void AppendPlacedTexts(std::vector<const UIPlacedText*>& out) const override;
  void HideVisuals() override;
  void OnStateChanging() override;
  void OnStateChanged(int oldState) override;
  void OnButtonDown(int button) override;
  void OnButtonUp(int button) override;

  // Draws one record over (x, y, width, height); the next free order.
  virtual int DrawState(UIButtonStateRecord& record, const UITransform& parent, int order, float x, float y,
                        float width, float height);

  void SetBlinking(bool on, bool animated);
  bool IsBlinking() const { return mBlinking; }
  bool IsBlinkEffectApplied() const { return mEffectApplied; }
  void SetTutorialEnabled(bool on) { mTutorialEnabled = on; }
  bool IsTutorialEnabled() const { return mTutorialEnabled; }
  // Replaces the image of state 0 to 3 (nothing when it shows that file already).
  void SetStateImage(const BLWString& file, int state);
  void SetAllStateImages(const BLWString& file);
  // The texture size of the normal state's image; false without one.
  bool GetNormalImageSize(float& width, float& height) const;
  // A record taken to be changed: the button is drawn anew.
  UIButtonStateRecord& GetRecord(int index) {
    Invalidate();
    return mRecords[index];
  }
  const UIButtonStateRecord& GetRecord(int index) const { return mRecords[index]; }

 protected:
  // Whether a sub-tag inside a state tag is read by the button itself (the slider's track
  // pieces) rather than created as a child element of that state.
  virtual bool IsOwnStateSubTag(const char16_t*) const { return false; }
  // The record named by a sub-tag ("disabled" .. "pressed", "blinking"), or -1.
  static int RecordFromName(const char16_t* name);
  // 1 read, 0 failed, -1 not a record attribute.
  int ProcessRecordAttribute(UIButtonStateRecord& record, const char16_t* name, const char16_t* value);
  void ResetRecord(UIButtonStateRecord& record);
  void ApplyBlinkEffect(bool on);
  // The states' part of Render; placed when the button is unchanged since the last Render with
  // the same parent and first order (the state texts and the children are handed on again).
  int RenderStates(const UITransform& parent, int order, bool placed);
  int RenderStatesAnew(const UITransform& parent, int order);
  // Whether what the last Render placed may stay: no blinking, no image held elsewhere too.
  bool CanStayPlaced() const;

  bool mBlinking = false;
  bool mTutorialEnabled = false;
  bool mEffectApplied = false;
  UIButtonStateRecord mRecords[5];
  // What the last Render drew of the states: the text, and the children with their place.
  UIPlacedText mPlacedStateText;
  UIContainer* mPlacedChildren = nullptr;
  UITransform mPlacedChildPlace;
  int mPlacedChildOrder = 0;
};
