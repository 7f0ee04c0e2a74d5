#include "ui/uisensitivearea.h"

UISensitiveArea& UISensitiveArea::GetModalBlocker() {
  static UISensitiveArea* blocker = new UISensitiveArea();  // never deleted: it outlives every manager
  return *blocker;
}
