#pragma once
// UIListElement: a row of a list. The game's rows derive from it and fill their children when
// told which item they show. The whole row answers the mouse: a point where the row's texts or
// pictures lie over its buttons picks the topmost selectable child under it.
#include "ui/uicontainer.h"

class UIList;

class UIListElement : public UIContainer {
 public:
  virtual void SetItem(UIList* list, int item, int row, bool selected);
  int GetItemIndex() const { return mItem; }
  bool IsSelected() const { return mSelected; }
  // The first selectable child under the point (in child order, inside nested containers too);
  // where there is none, the first element hit, as a container picks.
  bool Pick(float x, float y, const UITransform& parent, UIElement** result) override;

 protected:
  int mItem = -1;
  bool mSelected = false;
};
