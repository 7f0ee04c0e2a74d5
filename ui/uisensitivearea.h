#pragma once
// An element area of the user interface that reacts to the cursor.
class UISensitiveArea {
 public:
  UISensitiveArea();
  virtual ~UISensitiveArea();

  bool IsActive() const { return mActive; }
  void SetActive(bool active) { mActive = active; }

 private:
  bool mActive = false;
};

// The global sensitive area, built before the program's entry.
UISensitiveArea& GetGlobalSensitiveArea();
