// The game's Specs files from one input, picked by its first byte: 0 a campaign file,
// 1 a progress file, 2 a score file, 3 an award file, anything else a key file. Whatever the
// rest holds, the readers report and go on; a score file that does not belong to this machine
// never changes the total.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Game/eawardlist.h"
#include "Game/ecampaign.h"
#include "app/registrations/registerall.h"
#include "baselib/xml/xmldocument.h"
#include "baselib/xml/xmlelement.h"
#include "tests/baselib/fuzz/localinput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool registered = [] {
    RegisterAll();
    return true;
  }();
  (void)registered;
  if (size < 1 || size > 1 << 20) return 0;
  const int kind = data[0];
  if (kind == 2) {
    if (size != 13) return 0;
    uint32_t words[3];
    for (int i = 0; i < 3; ++i)
      words[i] = uint32_t(data[1 + i * 4]) | uint32_t(data[2 + i * 4]) << 8 | uint32_t(data[3 + i * 4]) << 16 |
                 uint32_t(data[4 + i * 4]) << 24;
    int32_t total = 7;
    const bool taken = ECampaign::DecodeScore(ECampaign::MachineWord(), words, total);
    if (!taken && total != 7) std::abort();
    if (taken) {
      uint32_t again[3];
      ECampaign::EncodeScore(ECampaign::MachineWord(), total, again);
      if (again[0] != words[0] || again[1] != words[1] || again[2] != words[2]) std::abort();
    }
    return 0;
  }
  static const LocalInputFile input("spec.xml");
  if (!input.Write(data + 1, size - 1)) return 0;
  XmlDocument document;
  const bool loaded = document.LoadFile(input.Path().c_str());
  std::remove(input.Path().c_str());
  if (!loaded) return 0;
  static ECampaign campaign;
  static EAwardList awards;
  switch (kind) {
    case 0:
      campaign.ReadCampaign(document);
      for (int i = 0; i < campaign.GetEntryCount(); ++i)
        if (campaign.FindMission(campaign.GetEntry(i)->index) == nullptr) std::abort();
      break;
    case 1:
      campaign.ReadProgress(document);
      campaign.SaveProgress();
      break;
    case 3:
      awards.ReadAwards(document);
      for (int i = 0; i < awards.GetCount(); ++i) awards.FindAward(awards.GetAward(i)->conditions.empty() ? 0 : 1, 0.5f);
      break;
    default:
      // A key file's bindings as the game reads them: elements named "binding" with two texts.
      if (const XmlElement* root = document.FirstChildElement())
        for (const XmlElement* e = root->FirstChildElement("binding"); e != nullptr; e = e->NextSiblingElement("binding"))
          (void)e->Attribute("key");
      break;
  }
  return 0;
}
