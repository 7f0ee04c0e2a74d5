/*
 * Chooses a decoder for a sound file by its extension alone, without opening the file or looking
 * at its contents.
 */
#include "audio/adecoder.h"

#include <new>

#include "audio/adecoderogg.h"
#include "audio/adecoderwav.h"
#include "audio/audiolog.h"
#include "baselib/strings/blfilepath.h"

ADecoder* ADecoder::CreateFromURL(const BLWString& file, bool precache) {
  const BLWFilePath path(file);
  // A failed allocation also gives null, but logs nothing here.
  if (path.mExtension == u".wav") return new (std::nothrow) ADecoderWAV(precache);
  if (path.mExtension == u".ogg") return new (std::nothrow) ADecoderOGG(precache);
  AudioErrorPrintf("?ADecoder::CreateFromURL(): not suitable decoder found for extension '%S'", path.mExtension.Text());
  return nullptr;
}
