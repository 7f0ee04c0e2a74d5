#pragma once
// CVi3Infos: the in-game information panel of the selected unit. So far the
// request that the units make when their shown state changes.
class EGenericObject;

class CVi3Infos {
 public:
  // Fills the panel for the object, or clears it for null; while
  // z4_poll_selinfo is set the panel follows the selection by itself and a
  // call with an object does nothing.
  static void ShowObjectInfo(EGenericObject* object);
  // The object the panel shows; null when it is clear.
  static EGenericObject* GetShownObject() { return sShown; }

 private:
  static EGenericObject* sShown;
};
