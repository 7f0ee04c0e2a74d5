#include "audio/alsamicrophonemixer.h"

#include <alsa/asoundlib.h>

#include "audio/soundlibrarylog.h"

namespace {

bool IsMicrophoneName(const char* name) {
  const std::string n(name != nullptr ? name : "");
  return n == "Mic" || n == "Microphone" || n == "Mikrofon";
}

}  // namespace

AlsaMicrophoneMixer::AlsaMicrophoneMixer() = default;

AlsaMicrophoneMixer::~AlsaMicrophoneMixer() { Close(); }

bool AlsaMicrophoneMixer::Open() {
  Close();
  // ALSA's own messages on a machine without a card stay off the terminal.
  QuietSoundLibraries();
  if (snd_mixer_open(&mMixer, 0) < 0) {
    mMixer = nullptr;
    return false;
  }
  if (snd_mixer_attach(mMixer, "default") < 0 || snd_mixer_selem_register(mMixer, nullptr, nullptr) < 0 ||
      snd_mixer_load(mMixer) < 0) {
    Close();
    return false;
  }
  return true;
}

void AlsaMicrophoneMixer::Close() {
  if (mMixer != nullptr) snd_mixer_close(mMixer);
  mMixer = nullptr;
}

snd_mixer_elem_t* AlsaMicrophoneMixer::Microphone() const {
  if (mMixer == nullptr) return nullptr;
  snd_mixer_elem_t* last = nullptr;
  for (snd_mixer_elem_t* e = snd_mixer_first_elem(mMixer); e != nullptr; e = snd_mixer_elem_next(e)) {
    if (!snd_mixer_selem_has_capture_volume(e) && !snd_mixer_selem_has_capture_switch(e)) continue;
    if (IsMicrophoneName(snd_mixer_selem_get_name(e))) return e;
    last = e;
  }
  return last;
}

snd_mixer_elem_t* AlsaMicrophoneMixer::SourceList() const {
  if (mMixer == nullptr) return nullptr;
  for (snd_mixer_elem_t* e = snd_mixer_first_elem(mMixer); e != nullptr; e = snd_mixer_elem_next(e))
    if (snd_mixer_selem_is_enum_capture(e)) return e;
  return nullptr;
}

bool AlsaMicrophoneMixer::SetCaptureSwitch(bool on) {
  snd_mixer_elem_t* e = Microphone();
  if (e == nullptr || !snd_mixer_selem_has_capture_switch(e)) return false;
  return snd_mixer_selem_set_capture_switch_all(e, on ? 1 : 0) >= 0;
}

bool AlsaMicrophoneMixer::GetCaptureVolumeRange(long& minimum, long& maximum) {
  snd_mixer_elem_t* e = Microphone();
  if (e == nullptr || !snd_mixer_selem_has_capture_volume(e)) return false;
  return snd_mixer_selem_get_capture_volume_range(e, &minimum, &maximum) >= 0;
}

bool AlsaMicrophoneMixer::SetCaptureVolume(long value) {
  snd_mixer_elem_t* e = Microphone();
  if (e == nullptr || !snd_mixer_selem_has_capture_volume(e)) return false;
  return snd_mixer_selem_set_capture_volume_all(e, value) >= 0;
}

bool AlsaMicrophoneMixer::GetSources(std::vector<std::string>& names, std::vector<bool>& selected, bool& singleSelect) {
  names.clear();
  selected.clear();
  if (snd_mixer_elem_t* list = SourceList()) {
    singleSelect = true;
    unsigned current = 0;
    snd_mixer_selem_get_enum_item(list, SND_MIXER_SCHN_FRONT_LEFT, &current);
    const int items = snd_mixer_selem_get_enum_items(list);
    for (int i = 0; i < items; ++i) {
      char name[64] = {};
      snd_mixer_selem_get_enum_item_name(list, static_cast<unsigned>(i), sizeof name - 1, name);
      names.emplace_back(name);
      selected.push_back(static_cast<unsigned>(i) == current);
    }
    return true;
  }
  if (mMixer == nullptr) return false;
  singleSelect = false;
  for (snd_mixer_elem_t* e = snd_mixer_first_elem(mMixer); e != nullptr; e = snd_mixer_elem_next(e)) {
    if (!snd_mixer_selem_has_capture_switch(e)) continue;
    int on = 0;
    snd_mixer_selem_get_capture_switch(e, SND_MIXER_SCHN_FRONT_LEFT, &on);
    names.emplace_back(snd_mixer_selem_get_name(e));
    selected.push_back(on != 0);
  }
  return !names.empty();
}

bool AlsaMicrophoneMixer::SetSources(const std::vector<bool>& selected) {
  if (snd_mixer_elem_t* list = SourceList()) {
    for (size_t i = 0; i < selected.size(); ++i)
      if (selected[i])
        return snd_mixer_selem_set_enum_item(list, SND_MIXER_SCHN_FRONT_LEFT, static_cast<unsigned>(i)) >= 0;
    return false;
  }
  if (mMixer == nullptr) return false;
  size_t i = 0;
  for (snd_mixer_elem_t* e = snd_mixer_first_elem(mMixer); e != nullptr && i < selected.size();
       e = snd_mixer_elem_next(e)) {
    if (!snd_mixer_selem_has_capture_switch(e)) continue;
    snd_mixer_selem_set_capture_switch_all(e, selected[i++] ? 1 : 0);
  }
  return true;
}
