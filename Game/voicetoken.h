#pragma once
// The voice tokens: one recognised word each (a verb, a grid column, a number, a vehicle, a
// person, a location or a camera slot). The head token of the voice queue decides when the
// sentence heard so far is complete and what it does.
#include <cstdint>

class VoiceToken {
 public:
  enum Kind : int32_t { kVerb = 1, kGrid = 2, kNumber = 3, kVehicle = 4, kCrew = 5, kLocation = 6, kCameraSlot = 7 };
  // Results of Execute and OnAdded.
  enum Result : int { kWait = 0, kDone = 1, kFailed = 2 };
  // StartsSentence: the queue is emptied before the token joins it.
  static constexpr int kClearsQueue = 3;

  VoiceToken(int kind, int value) : mKind(kind), mValue(value) {}
  virtual ~VoiceToken() = default;
  VoiceToken(const VoiceToken&) = delete;
  VoiceToken& operator=(const VoiceToken&) = delete;

  // Runs the sentence while this token heads the queue.
  virtual int Execute() = 0;
  // The reaction when the token is pushed.
  virtual int OnAdded() { return kWait; }
  virtual int StartsSentence() { return 0; }

  int GetKind() const { return mKind; }
  int GetValue() const { return mValue; }

 private:
  int32_t mKind;
  int32_t mValue;
};

class VoiceVerbToken : public VoiceToken {
 public:
  explicit VoiceVerbToken(int verb) : VoiceToken(kVerb, verb) {}
  // The send-to verb gives a running target selection up when its sentence is dropped.
  ~VoiceVerbToken() override;
  int Execute() override;
  int OnAdded() override;
  int StartsSentence() override;
};

class VoiceGridToken : public VoiceToken {
 public:
  explicit VoiceGridToken(int column) : VoiceToken(kGrid, column) {}
  int Execute() override;
};

class VoiceNumberToken : public VoiceToken {
 public:
  explicit VoiceNumberToken(int number) : VoiceToken(kNumber, number) {}
  // A number cannot start a sentence.
  int Execute() override { return kFailed; }
};

class VoiceVehicleToken : public VoiceToken {
 public:
  explicit VoiceVehicleToken(int number) : VoiceToken(kVehicle, number) {}
  int Execute() override;
  int OnAdded() override;
};

class VoiceCrewToken : public VoiceToken {
 public:
  explicit VoiceCrewToken(int number) : VoiceToken(kCrew, number) {}
  int Execute() override;
  int OnAdded() override;
};

class VoiceLocationToken : public VoiceToken {
 public:
  explicit VoiceLocationToken(int number) : VoiceToken(kLocation, number) {}
  int Execute() override;
};

class VoiceCameraSlotToken : public VoiceToken {
 public:
  explicit VoiceCameraSlotToken(int slot) : VoiceToken(kCameraSlot, slot) {}
  int Execute() override { return kFailed; }
};
