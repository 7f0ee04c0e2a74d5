// Free play's files from one input, picked by its first byte: 0 a global parameter file, 1 a
// kind file (read without defaults), 2 a campaign file's "Missions", 3 a starting-vehicle file,
// anything else a high-score list. Whatever the rest holds, the readers keep their values in
// range and a high-score list read back holds at most ten entries ranked 1, 2, ...
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "app/registrations/registerall.h"
#include "baselib/xml/xmldocument.h"
#include "baselib/xml/xmlelement.h"
#include "freeplay/efreeplay.h"
#include "freeplay/ehighscorelist.h"
#include "tests/baselib/fuzz/localinput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool registered = [] {
    RegisterAll();
    return true;
  }();
  (void)registered;
  // The first byte picks the reader, so an empty input is turned away before data[0] is read. The
  // shift binds tighter than the comparison: an input of exactly 1048576 bytes is still used.
  if (size < 1 || size > 1 << 20) return 0;
  const int kind = data[0];
  static const LocalInputFile input("freeplay.xml");
  if (!input.Write(data + 1, size - 1)) return 0;
  if (kind > 3) {
    EHighscoreList list;
    list.LoadFile(BLString(input.Path().c_str()));
    std::remove(input.Path().c_str());
    // A damaged list is moved aside under ".bad", so both names are removed to keep one input's
    // files from reaching the next.
    std::remove((input.Path() + ".bad").c_str());
    if (list.GetCount() > EHighscoreList::kMaxEntries) std::abort();
    for (int i = 0; i < list.GetCount(); ++i)
      if (list.GetEntry(i).rank != i + 1) std::abort();
    // The list may already be full here, so this checks that an added result pushes one out or is
    // refused instead of growing the list.
    list.Add(BLWString(u"fuzz"), 100, 359);
    if (list.GetCount() > EHighscoreList::kMaxEntries) std::abort();
    return 0;
  }
  XmlDocument document;
  const bool loaded = document.LoadFile(input.Path().c_str());
  std::remove(input.Path().c_str());
  if (!loaded || document.FirstChildElement() == nullptr) return 0;
  const XmlElement& root = *document.FirstChildElement();
  // One object serves every input of the process, so its parameters are read over those of earlier
  // inputs and the checks below must hold from whatever state those left.
  static EFreeplay freeplay;
  static const bool events = [] {
    freeplay.CreateEvents();
    return true;
  }();
  (void)events;
  switch (kind) {
    case 0:
    case 1: {
      freeplay.LoadParameterRoot(root, kind == 0);
      const FreeplayParameters& p = freeplay.GetParameters();
      if (p.startHour < 0 || p.startHour > 23 || p.startMinute < 0 || p.startMinute > 59) std::abort();
      if (p.timeZones.GetCount() < 1) std::abort();
      for (int i = 0; i < p.timeZones.GetCount(); ++i) {
        const FreeplayTimeZone& z = p.timeZones[i];
        if (z.hour < 0 || z.hour > 23 || z.minute < 0 || z.minute > 59) std::abort();
        // Zones are compared as minutes of the day: after 6:30 (390) a zone at 6:15 (375) aborts,
        // while one at the same time passes.
        if (i > 0 && z.hour * 60 + z.minute < p.timeZones[i - 1].hour * 60 + p.timeZones[i - 1].minute) std::abort();
      }
      if (freeplay.GetHistory().GetMaxSize() < 1) std::abort();
      break;
    }
    case 2: {
      FreeplayMissionParameters mission;
      fpparams::LoadMissionParameters(root, 0, 5.0f, mission);
      if (mission.startHour < 0 || mission.startHour > 23 || mission.startMinute < 0 || mission.startMinute > 59)
        std::abort();
      break;
    }
    default: {
      std::vector<FreeplayBaseVehicle> vehicles;
      fpparams::LoadBaseVehicles(root, vehicles);
      // Each pair is compared once: a prototype that the file lists twice must come out as a
      // single entry.
      for (size_t i = 0; i < vehicles.size(); ++i)
        for (size_t j = i + 1; j < vehicles.size(); ++j)
          if (vehicles[i].prototype == vehicles[j].prototype) std::abort();
      break;
    }
  }
  return 0;
}
