#pragma once
// Configuration variables: named, typed settings that hold their value in five
// forms at once (float, int, bool, narrow text, wide text), so that code reads
// the form it needs and the console, scripts and the configuration file set
// them from text. The ConfigVarManager (configvarmanager.h) finds them by name.
#include "baselib/strings/blstring.h"
#include "baselib/strings/blwstring.h"

// Flags of a variable.
enum : unsigned {
  CVF_READONLY = 0x1,     // refused by the command "set"; other setters ignore it
  CVF_SAVED = 0x2,        // written to the configuration file
  CVF_OWNED = 0x8000,     // deleted by the manager when the manager goes
  CVF_LOCKED = 0x10000,   // override lock: every setter refuses
};

class ConfigVar {
 public:
  // Phases of a change handler call.
  static constexpr int kBefore = 1;  // the proposed text; false refuses the change
  static constexpr int kAfter = 0;   // the variable holds the new value

  using ChangeHandler = bool (*)(ConfigVar& var, int phase, const BLString& text);
  using WideChangeHandler = void (*)(ConfigVar& var, int phase, const BLWString& text);

  // The typed constructors store the default through the matching setter, then
  // register the variable, then attach the handler: the default never reaches
  // the handler and is never refused. The name must outlive the variable.
  ConfigVar(const char* name, float value, unsigned flags = 0, ChangeHandler handler = nullptr);
  ConfigVar(const char* name, int value, unsigned flags = 0, ChangeHandler handler = nullptr);
  ConfigVar(const char* name, bool value, unsigned flags = 0, ChangeHandler handler = nullptr);
  ConfigVar(const char* name, const char* value, unsigned flags = 0, ChangeHandler handler = nullptr);
  ConfigVar(const char* name, const char16_t* value, unsigned flags = 0, ChangeHandler handler = nullptr);
  // Unregisters the variable when it is the one registered under its name.
  virtual ~ConfigVar();
  ConfigVar(const ConfigVar&) = delete;
  ConfigVar& operator=(const ConfigVar&) = delete;

  // Each setter returns true when the value was changed, false when refused.
  bool SetFloat(float value);
  bool SetInt(int value);
  bool SetBool(bool value);
  bool SetString(const char* text);
  bool SetWString(const char16_t* text);
  ConfigVar& operator=(float value) { SetFloat(value); return *this; }
  ConfigVar& operator=(int value) { SetInt(value); return *this; }
  ConfigVar& operator=(bool value) { SetBool(value); return *this; }
  ConfigVar& operator=(const char* text) { SetString(text); return *this; }
  ConfigVar& operator=(const char16_t* text) { SetWString(text); return *this; }
  // SetString with the other variable's text.
  bool Assign(const ConfigVar& other) { return SetString(other.GetString()); }

  float GetFloat() const { return mFloat; }
  int GetInt() const { return mInt; }
  bool GetBool() const { return mBool; }
  const char* GetString() const { return mText.c_str(); }
  const char16_t* GetWString() const { return mWText.c_str(); }
  const BLString& GetText() const { return mText; }
  const BLWString& GetWText() const { return mWText; }
  // "f", "i", "b" or "s".
  const char* GetTypeText() const { return mType; }
  const char* GetName() const { return mName; }
  unsigned GetFlags() const { return mFlags; }

  // Fills or empties a handler slot; an empty slot accepts every change.
  void SetChangeHandler(ChangeHandler handler) { mHandler = handler; }
  ChangeHandler GetChangeHandler() const { return mHandler; }
  void SetWideChangeHandler(WideChangeHandler handler) { mWideHandler = handler; }

  // A secret (a key or a password) is never shown by a listing.
  void SetSecret(bool secret) { mSecret = secret; }
  bool IsSecret() const { return mSecret; }

  bool operator==(int value) const { return mInt == value; }
  bool operator==(float value) const { return mFloat == value; }
  // Compares the wide text, ignoring case.
  bool operator!=(const char16_t* text) const { return mWText != text; }

  // The float text: fixed notation with the shortest digits that read back
  // as the same float, and a decimal point after an integral value ("20.").
  static BLString FloatText(float value);

 private:
  ConfigVar(const char* name, unsigned flags);
  void Finish(ChangeHandler handler, const char* type);
  bool IsBoolType() const { return mType[0] == 'b'; }
  struct Forms;
  // Asks the handler, stores the five forms, tells the handlers and listeners.
  bool Commit(const BLString& proposed, const Forms& forms);

  unsigned mFlags = 0;
  ChangeHandler mHandler = nullptr;
  WideChangeHandler mWideHandler = nullptr;
  const char* mName = nullptr;
  float mFloat = 0.0f;
  int mInt = 0;
  bool mBool = false;
  BLString mText;
  BLWString mWText;
  const char* mType = "";
  bool mSecret = false;
};
