#pragma once
// Prepared map content put into play: a flock of dead contaminated birds from
// the "flu" templates, a zombie from the "zombie" templates on 31 October and
// the "firework" display at New Year's midnight.
#include <array>
#include <vector>

#include "freeplay/efpincidentevent.h"

class EFPBirdFlu : public EFPIncidentEvent {
 public:
  static constexpr int kFlocks = 20;
  static constexpr uint32_t kMaxTemplates = 4096;

  EFPBirdFlu();
  void Reset() override;
  bool LoadParameters(const XmlElement& element, bool defaults) override;
  int Start(VisVector_cl& position, bool overLimit) override;
  void Update() override;
  const std::vector<int>& GetFlock(int index) const { return mFlocks[static_cast<size_t>(index)]; }
  // The flock of a "flu" name: the leading digits of the two characters after the prefix; -1 for none of 0 .. 19.
  static int FlockOfName(const char* name);

  float mContamRange = 250.0f;

 protected:
  bool WriteIncidentBlock(Archive& archive) override;
  bool ReadIncidentBlock(ArchiveBlockReader& in, int version) override;

 private:
  std::array<std::vector<int>, kFlocks> mFlocks;
};

class EFPZombie : public EFPIncidentEvent {
 public:
  EFPZombie();
  void Reset() override;
  bool LoadParameters(const XmlElement& element, bool defaults) override;
  int Start(VisVector_cl& position, bool overLimit) override;
  void Update() override;
  const std::vector<int>& GetTemplates() const { return mTemplates; }

  bool mIgnoreDate = false;

 protected:
  bool WriteIncidentBlock(Archive& archive) override;
  bool ReadIncidentBlock(ArchiveBlockReader& in, int version) override;

 private:
  std::vector<int> mTemplates;
};

class EFPSylvester : public EFPIncidentEvent {
 public:
  EFPSylvester();
  ~EFPSylvester() override;
  void Reset() override;
  bool LoadParameters(const XmlElement& element, bool defaults) override;
  int Start(VisVector_cl& position, bool overLimit) override;
  void Update() override;
  const std::vector<int>& GetFireworks() const { return mFireworks; }
  int GetSound() const { return mSound; }
  float GetElapsed() const { return mElapsed; }
  const VisVector_cl& GetSoundPosition() const { return mSoundPosition; }

  bool mIgnoreDate = false;
  float mDuration = 180.0f;

 protected:
  bool WriteIncidentBlock(Archive& archive) override;
  bool ReadIncidentBlock(ArchiveBlockReader& in, int version) override;

 private:
  void StopSound();
  std::vector<int> mFireworks;
  float mElapsed = 0.0f;
  int32_t mSound = -1;
  VisVector_cl mSoundPosition{0.0f, 0.0f, 0.0f};
};

// The three classes by name; null for another.
EFPEvent* CreateSeasonalEvent(const char16_t* className);
