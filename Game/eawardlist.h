#pragma once
// The award definitions and the awards earned.
#include "baselib/core/singleton.h"

class EAwardList : public Singleton<EAwardList> {
 public:
  EAwardList();
  ~EAwardList() override;

  // Clears the definitions and reads "mod:Specs/awards.xml" again.
  void Reload();
  // Clears the awards earned.
  void ClearEarned();
  int GetCount() const { return 0; }
};
