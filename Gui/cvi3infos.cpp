#include "Gui/cvi3infos.h"

#include "app/registrations/gameregistrations.h"

EGenericObject* CVi3Infos::sShown = nullptr;

void CVi3Infos::ShowObjectInfo(EGenericObject* object) {
  if (object != nullptr && cvar::z4_poll_selinfo().GetBool()) return;
  sShown = object;
}
