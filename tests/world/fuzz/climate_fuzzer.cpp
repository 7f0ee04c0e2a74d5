// Reads the input as a "climate" element, runs the weather a few hundred
// ticks on a seeded generator and writes and reads its save block.
#include <cstddef>
#include <cstdint>
#include <string>

#include "baselib/streams/memoryarchive.h"
#include "baselib/strings/blwstring.h"
#include "baselib/xml/xmldocument.h"
#include "baselib/xml/xmlelement.h"
#include "world/scenelink.h"
#include "world/weathermanager.h"

namespace {
int gTick = 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  GetSceneLink().stepCounter = [] { return gTick; };
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const BLWString text(bytes.c_str());
  XmlDocument document;
  document.Parse(text.Text());
  const XmlElement* climate = document.FirstChildElement("climate");
  if (climate == nullptr) return 0;
  WeatherManager* weather = WeatherManager::GetInstance();
  weather->LoadStates(*climate);
  weather->StartSeeded(7);
  for (int i = 0; i < 300; ++i) {
    ++gTick;
    weather->Update();
  }
  MemoryArchive stream;
  weather->SerializeTo(stream);
  weather->SerializeFrom(stream);
  const float rain = weather->GetCurrentValues().mRain;
  if (rain != rain) return 0;  // a NaN from the file is carried, not a fault
  return 0;
}
