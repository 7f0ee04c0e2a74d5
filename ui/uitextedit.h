#pragma once
// UITextEdit: the single-line text entry. It shows a prompt followed by the edited text (shown
// literally, whatever codes it holds), a blinking caret while it has the keyboard, and a frame
// of three parts or a background per state; it scrolls to keep the caret in view, limits the
// length, refuses a set of characters, and posts events 3 (text changed), 11 (Enter) and 12
// (Escape). A masked edit shows one '*' per character and keeps the text itself.
#include "baselib/strings/blwstring.h"
#include "ui/uiselectable.h"

class VBitmap;

// What SaveEditState keeps of an edit.
struct UITextEditState {
  BLWString text;
  int caret = 0;
  bool replaceOnType = true;
  bool editing = false;
};

class UITextEdit : public UISelectable {
 public:
  using Part = UIFramePiece;
  struct Frame {
    VBitmap* image = nullptr;  // the background, one reference held
    Part left, middle, right;
    Colour colour;
  };

  // Windows key codes the edit reads.
  enum Key {
    kBackspace = 8,
    kTab = 9,
    kEnter = 13,
    kEscape = 27,
    kEnd = 35,
    kHome = 36,
    kLeft = 37,
    kRight = 39,
    kDelete = 46
  };

  UITextEdit();
  ~UITextEdit() override;

  bool ProcessAttribute(UILoadContext& context, const char16_t* name, const char16_t* value) override;
  bool AcceptSubNode(UILoadContext& context) override;
  bool Validate(const XmlElement& element) override;
  const char* GetTypeName() const override { return "UITextEdit"; }
  UITextEdit* AsTextEdit() override { return this; }
  bool Initialize() override;
  int Render(const UITransform& parent, int order) override;
  void HideVisuals() override;
  void OnStateChanging() override;
  void OnStateChanged(int oldState) override;
  void OnButtonDown(int button) override;
  void OnButtonUp(int button) override;
  void OnChar(unsigned character) override;
  void OnKeyDown(int key) override;
  void OnOtherPressed(UIElement* element) override;

  // No event; forbidden characters become the replacement character.
  void SetText(const BLWString& text);
  void SetTextID(const BLWString& id);
  const BLWString& GetText() const { return mText; }
  void SetPrompt(const BLWString& prompt);
  void SetForbiddenChars(const BLWString& set);
  void SetMaxTextLength(int length);
  int GetMaxTextLength() const { return mMaxLength; }
  void ClearReplaceOnType() { mReplaceOnType = false; }
  bool GetReplaceOnType() const { return mReplaceOnType; }
  // Shows one '*' per character (password edits); the text itself is kept.
  void SetMasked(bool masked);
  bool IsMasked() const { return mMasked; }
  void BeginInput();
  void EndInput();
  bool IsEditing() const { return mEditing; }
  void SetCaret(int index);
  int GetCaret() const { return mCaret; }
  float GetCaretX() const { return mCaretX; }
  float GetCaretY() const { return mCaretY; }
  float GetScrollOffset() const { return mScroll; }
  const BLWString& GetDisplayText() const { return mDisplay; }
  void SaveEditState(UITextEditState& state) const;
  void RestoreEditState(const UITextEditState& state);
  const Frame& GetFrame(int state) const { return mFrames[state]; }
  VBitmap* GetCursorImage() const { return mCursorImage; }

 private:
  Part* PartOf(int state, const char16_t* tag);
  void ApplyForbidden();
  void BuildDisplay();
  // Sets the text manager's font, scale and spacing; the text height in virtual units.
  float PrepareFont() const;
  // The caret's place for an index with the current scroll offset (virtual units).
  void CaretPosition(int index, float& x, float& y) const;
  // Places the caret at the index (clamped), also when it is there already.
  void PlaceCaret(int index);
  float GraphicsTime() const;
  void HideFrames();
  void TextChanged();

  BLWString mText, mPrompt, mDisplay, mFont;
  Colour mTextColour = UIRgba(255, 255, 255);
  float mTextHeight = 1.0f, mCharSpacing = 0.0f;
  int mHAlign = 0, mVAlign = 1;
  float mMarginLeft = 0.0f, mMarginTop = 0.0f, mMarginRight = 0.0f, mMarginBottom = 0.0f;
  int mMaxLength = 0;
  bool mReplaceOnType = true;
  bool mEditing = false;
  BLWString mForbidden;
  char16_t mReplacement = u'_';
  bool mTabbing = false;
  bool mMasked = false;
  Frame mFrames[4];
  VBitmap* mCursorImage = nullptr;  // one reference held
  Colour mCursorColour = UIRgba(255, 255, 255);
  float mCursorWidth = -1.0f, mCursorHeight = -1.0f;
  int mCaret = 0;
  float mCaretX = 0.0f, mCaretY = 0.0f;
  float mScroll = 0.0f;
  float mBlinkStart = 0.0f;
};
