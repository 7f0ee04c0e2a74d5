// libFuzzer target: the sound system's XML tables (soundtracks and unit voices) on arbitrary
// file bytes; whatever they read must be usable.
#include <cstdint>
#include <cstdlib>

#include "app/registrations/registerall.h"
#include "audio/musicmanager.h"
#include "audio/unitvoices.h"
#include "tests/baselib/fuzz/localinput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool registered = (RegisterAll(), true);
  (void)registered;
  static LocalInputFile input("table.xml");
  if (!input.Write(data, size)) return 0;
  const BLWString path(input.Path().c_str());
  MusicManager music;
  music.LoadSoundtracksFrom(path.Text());
  for (float level : {0.0f, 0.5f, 1.0f})
    if (const Soundtrack* t = music.FindSoundtrack("freeplay")) MusicManager::FindEntry(*t, level);
  UnitVoices commands, screams;
  commands.LoadCommands(path.Text());
  screams.LoadReasons(path.Text());
  if (const VoiceEntry* e = commands.FindEntry(u"MoveTo"))
    for (const BLWString& file : e->files) UnitVoices::SamplePath(u"m", 0, file);
  return 0;
}
