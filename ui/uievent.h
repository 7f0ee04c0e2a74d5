#pragma once
// The events of the user interface: a type number and the element that raised it; the released
// button and the input action carry one more value.
class UIBase;

// Event types of the framework; game code adds 10, 1000 and 1001.
enum UIEventType {
  UIE_PRESSED = 0,
  UIE_DOUBLECLICK = 1,
  UIE_RELEASED = 2,
  UIE_TEXTCHANGED = 3,
  UIE_VALUECHANGED = 4,
  UIE_DIALOGOPENED = 5,
  UIE_DIALOGCLOSED = 6,
  UIE_RIGHTPRESSED = 7,
  UIE_MIDDLEPRESSED = 8,
  UIE_STATECHANGED = 9,
  UIE_ENTER = 11,
  UIE_ESCAPE = 12,
  UIE_ACTION = 13,
  UIE_PAGECLOSED = 14,
};

class UIEvent {
 public:
  UIEvent(int type, UIBase* sender) : mType(type), mSender(sender) {}
  virtual ~UIEvent() = default;

  virtual int GetType() const { return mType; }
  UIBase* GetSender() const { return mSender; }

 private:
  int mType;
  UIBase* mSender;
};

// Event 2: the button released (0 left, 1 right, 2 middle).
class UIButtonEvent : public UIEvent {
 public:
  UIButtonEvent(UIBase* sender, int button) : UIEvent(UIE_RELEASED, sender), mButton(button) {}
  int GetButton() const { return mButton; }

 private:
  int mButton;
};

// An input action: offered to the focused element as type 0, posted as type 13 when nothing
// took it (without a sender).
class UIActionEvent : public UIEvent {
 public:
  UIActionEvent(int type, int actionId, float value) : UIEvent(type, nullptr), mActionId(actionId), mValue(value) {}
  int GetActionId() const { return mActionId; }
  float GetValue() const { return mValue; }

 private:
  int mActionId;
  float mValue;
};
