#pragma once
// The running mission, bound to its script.
class EMission {
 public:
  EMission();
  virtual ~EMission();
  EMission(const EMission&) = delete;
  EMission& operator=(const EMission&) = delete;

  // The campaign mission index, -1 for none.
  int GetIndex() const { return mIndex; }
  void SetIndex(int index) { mIndex = index; }

 private:
  int mIndex = -1;
};

// The running mission (a mission or the free-play manager); null for none.
extern EMission* gMission;
