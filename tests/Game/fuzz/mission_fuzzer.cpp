// Reads a mission's save block from a file (the input) into a mission on
// fake script hooks that read a value and a text of their own. A block that
// does not read whole leaves the mission exactly as it was.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "Game/emission.h"
#include "Game/missionhooks.h"
#include "app/registrations/registerall.h"
#include "baselib/streams/archive.h"
#include "tests/baselib/fuzz/localinput.h"

namespace {

// The script's own part of the block: an int and a text, as a script reads them.
class ReadingHooks : public MissionHooks {
 public:
  bool SerializeFrom(Archive& archive, ScriptTextStore& texts, bool& result) override {
    int value = 0;
    char* text = nullptr;
    result = archive.Read(value) > 0;
    if (result && archive.ReadAlloc(&text) > 0 && text != nullptr) {
      const int length = static_cast<int>(std::string(text).size());
      std::string(text).copy(texts.Allocate(length), static_cast<size_t>(length));
    }
    delete[] text;
    return true;
  }
};

// What a failed load must leave alone.
std::string Describe(EMission& m) {
  return std::to_string(m.GetCounterNameCount()) + " " + std::to_string(m.GetCounter("Win")) + " " +
         std::to_string(m.GetMoney()) + " " + std::to_string(m.GetStoredState()) + " " +
         std::to_string(m.GetCountDownTicks()) + " " + std::to_string(m.GetIndex()) + " " +
         std::to_string(m.GetObjectives().GetCount()) + " " + std::to_string(m.GetTimers().GetCount());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool registered = [] {
    RegisterAll();
    return true;
  }();
  (void)registered;
  static const LocalInputFile input("mission.sav");
  if (size > 1 << 20 || !input.Write(data, size)) return 0;

  Archive archive;
  uint8_t* header = nullptr;
  int headerSize = 0;
  const bool opened = archive.OpenRead(input.Path().c_str(), &header, &headerSize, BLFM_READ, false);
  std::remove(input.Path().c_str());
  if (!opened) return 0;
  delete[] header;
  EMission mission(std::make_unique<ReadingHooks>());
  mission.IncCounter("Win", 3);
  mission.SetMoney(1234);
  const std::string before = Describe(mission);
  if (!mission.SerializeFrom(archive) && Describe(mission) != before) std::abort();
  return 0;
}
