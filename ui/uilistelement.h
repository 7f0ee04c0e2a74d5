#pragma once
// UIListElement: a row of a list. The game's rows derive from it and fill their children when
// told which item they show.
#include "ui/uicontainer.h"

class UIList;

class UIListElement : public UIContainer {
 public:
  virtual void SetItem(UIList* list, int item, int row, bool selected);
  int GetItemIndex() const { return mItem; }
  bool IsSelected() const { return mSelected; }

 protected:
  int mItem = -1;
  bool mSelected = false;
};
