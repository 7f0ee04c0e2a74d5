#pragma once
// PersonRoleAnimal: the role of animals: the species as behaviour number
// (cats, sheep, cows, wolves, horses, deer, birds, polar bears, dogs), the
// wander state and sound timer and a polar bear's prey.
#include "units/personroleinfo.h"

// The animal behaviour numbers, as the scripts see them (13 has no script name).
enum AnimalBehaviour : int32_t {
  BEHAVIOUR_ANIMAL_NORMAL = 0,
  BEHAVIOUR_ANIMAL_CAT = 1,
  BEHAVIOUR_ANIMAL_SHEEP = 2,
  BEHAVIOUR_ANIMAL_COW = 3,
  BEHAVIOUR_ANIMAL_WOLF = 4,
  BEHAVIOUR_ANIMAL_HORSE = 5,
  BEHAVIOUR_ANIMAL_DEER = 6,
  BEHAVIOUR_ANIMAL_CROW = 7,
  BEHAVIOUR_ANIMAL_DOVE = 8,
  BEHAVIOUR_ANIMAL_SEAGULL = 9,
  BEHAVIOUR_ANIMAL_ATTACKINGWOLF = 10,
  BEHAVIOUR_ANIMAL_PIGEON = 11,
  BEHAVIOUR_ANIMAL_POLARBEAR = 12,
  BEHAVIOUR_ANIMAL_DOG = 13,
};

// One ground species' sounds and rest animations (personroleanimal_think.cpp).
struct AnimalGroundSpecies;

class PersonRoleAnimal : public PersonRoleInfo {
 public:
  static constexpr int32_t kMaxBehaviour = 13;

  explicit PersonRoleAnimal(EPerson* owner);

  bool WriteToMap(BLFile* file) override;
  // A bird read from the map flies: custom placement, the airplane terrain,
  // never evades, ignores energy once more.
  bool ReadFromMap(BLFile* file, int blockVersion) override;
  int GetBehaviour() const override { return mBehaviour; }

  // Crows, doves and seagulls.
  bool IsBird() const { return IsBirdBehaviour(mBehaviour); }
  static bool IsBirdBehaviour(int behaviour) {
    return behaviour == BEHAVIOUR_ANIMAL_CROW || behaviour == BEHAVIOUR_ANIMAL_DOVE ||
           behaviour == BEHAVIOUR_ANIMAL_SEAGULL;
  }
  // The species' sound of being hurt.
  void PlayHurtSound();
  // The species' step (nothing for behaviour 0 and unknown ones).
  bool Think() override;
  // The species' speed, doubled while running; 4 for a rescue dog.
  float GetSpeed() override;
  // A rest of whole seconds or a walk of up to 500 in x and y within the
  // area, free and out of the fires' heat; false when queued actions or the
  // target stop it.
  bool Wander();

  int32_t mBehaviour = BEHAVIOUR_ANIMAL_NORMAL;
  int32_t mMoving = 0;
  float mSoundTimer = 5.0f;
  int32_t mTargetID = -1;
  VisVector_cl mTargetPosition{0.0f, 0.0f, 0.0f};
  // The sounds started, for the world driver's reports.
  mutable int32_t mSoundsPlayed = 0;

 protected:
  bool WriteOwnState(Archive& archive) override;
  bool ReadOwnState(Archive& archive) override;

 private:
  bool ThinkGround(const AnimalGroundSpecies& species);
  bool ThinkBird();
  bool ThinkWolf();
  bool ThinkAttackingWolf();
  bool ThinkPolarBear();
  void Play(const char16_t* file) const;
  void Animate(const char* name) const;
};
