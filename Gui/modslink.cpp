/*
 * Holds the one shared ModsLink and compares a modification's needed version with the program's
 * version variables.
 */
#include "Gui/modslink.h"

#include "app/registrations/appregistrations.h"

ModsLink& GetModsLink() {
  static ModsLink link;
  return link;
}

bool IsModVersionUsable(int major, int minor) {
  const int programMajor = cvar::z4_ver_major().GetInt();
  const int programMinor = cvar::z4_ver_minor().GetInt();
  // The minor number counts only between equal majors: program 2.0 meets a need of 1.5.
  if (programMajor != major) return programMajor > major;
  return programMinor >= minor;
}
