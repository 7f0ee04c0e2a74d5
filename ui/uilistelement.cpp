#include "ui/uilistelement.h"

void UIListElement::SetItem(UIList*, int item, int, bool selected) {
  mItem = item;
  mSelected = selected;
}
