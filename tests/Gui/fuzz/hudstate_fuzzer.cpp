// Reads the input as the in-game windows' save blocks in the save's order: the radar's row, then
// the message ticker (also read alone from the start), the objectives, the base window. A block that loads stays within its bounds and writes back to bytes that
// load to the same block again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "Gui/cvi3basewindow.h"
#include "Gui/cvi3messageticker.h"
#include "Gui/cvi3objectives.h"
#include "Gui/radar.h"
#include "baselib/streams/memoryarchive.h"

namespace {

std::vector<uint8_t> Bytes(MemoryArchive& a) {
  std::vector<uint8_t> out(static_cast<size_t>((a.GetSize() + 7) / 8));
  if (!out.empty()) a.GetData(out.data());
  return out;
}

float Fixed(const BLWString& text) { return 7.0f * static_cast<float>(text.Length()); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1 << 16) return 0;
  CVi3MessageTicker::SetMeasureFunction(Fixed);
  MemoryArchive input;
  if (size > 0) input.SetData(data, static_cast<int>(size * 8));
  VI3Interface::Radar radar;
  if (radar.SerializeFrom(input)) {
    MemoryArchive again;
    radar.SerializeTo(again);
    VI3Interface::Radar copy;
    if (!copy.SerializeFrom(again)) std::abort();
    for (int i = 0; i < VI3Interface::Radar::kSlots; ++i)
      if (copy.IsSlotSet(i) != radar.IsSlotSet(i)) std::abort();
  }
  // The ticker after the radar's row, and also from the start of the input.
  MemoryArchive alone;
  if (size > 0) alone.SetData(data, static_cast<int>(size * 8));
  for (MemoryArchive* stream : {&input, &alone}) {
    CVi3MessageTicker ticker;
    if (ticker.LoadState(*stream)) {
      if (ticker.GetEntries().size() > static_cast<size_t>(CVi3MessageTicker::kMaxEntries)) std::abort();
      if (ticker.GetState() < 0 || ticker.GetState() > 5) std::abort();
      for (const TickerEntry* e : ticker.GetEntries())
        if (e->mText.Length() > CVi3MessageTicker::kMaxTextLength) std::abort();
      MemoryArchive first;
      ticker.SaveState(first);
      CVi3MessageTicker copy;
      if (!copy.LoadState(first)) std::abort();
      MemoryArchive second;
      copy.SaveState(second);
      if (Bytes(first) != Bytes(second)) std::abort();
    }
  }
  // The objectives' block after the ticker's.
  CVi3Objectives objectives;
  if (objectives.Read(input)) {
    if (objectives.GetEntries().size() > static_cast<size_t>(CVi3Objectives::kRows)) std::abort();
    MemoryArchive first;
    objectives.Write(first);
    CVi3Objectives copy;
    if (!copy.Read(first)) std::abort();
    MemoryArchive second;
    copy.Write(second);
    if (Bytes(first) != Bytes(second)) std::abort();
  }
  // The base window's block after the objectives'.
  CVi3BaseWindow base;
  if (base.ReadState(input)) {
    if (base.GetPage() < 0 || base.GetPage() > 6) std::abort();
    if (base.GetState() != (base.GetPage() != 0 ? 2 : base.IsTickerActive() ? 1 : 0)) std::abort();
    MemoryArchive first;
    base.WriteState(first);
    CVi3BaseWindow copy;
    if (!copy.ReadState(first) || copy.GetPage() != base.GetPage()) std::abort();
  } else if (base.GetState() != 0 || base.GetPage() != 0) {
    std::abort();
  }
  return 0;
}
