/*
 * Keeps the device handle behind a forward declaration, so that files including this one do not
 * need the OpenAL headers.
 */
#pragma once
// Recording through OpenAL's default capture device.
#include "audio/microphonedevices.h"

struct ALCdevice_struct;

class OpenAlCapture : public MicrophoneCapture {
 public:
  ~OpenAlCapture() override;
  bool Open(int rate, int frames) override;
  bool Start() override;
  int Read(uint8_t* out, int max) override;
  void Stop() override;
  bool Close() override;

 private:
  ALCdevice_struct* mDevice = nullptr;
};
