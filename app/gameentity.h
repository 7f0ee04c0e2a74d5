#pragma once
// GameEntity_cl: a model entity with rendering switches, a physics object and
// model properties; its variables come from the engine's variable list.
#include "app/basegameentity.h"
#include "baselib/strings/blstring.h"

// A sound of a model: the source, its looping and roll-off.
struct GameEntitySound {
  int hasSource = 0;
  BLString sourceFile{""};
  int loop = 0;
  float minRollOff = 0.0f;
  float maxRollOff = 150.0f;
  int volume = 0;
};

// The model properties of a game entity, read from its properties file:
//   <modelproperties version="1">
//     <physics collision_mode="1" friction="300" bounce="0.2" bounce_velocity="0.1"/>
//   </modelproperties>
// A missing file or attribute keeps the value below.
class ModelProperties {
 public:
  static constexpr int kVersion = 1;

  virtual ~ModelProperties() = default;

  // False (values kept, a "?" line for a damaged file) when the file is missing or unusable.
  bool Read(const BLString& fileName);

  struct Physics {
    BLString name{""};
    int collisionMode = 1;
    float friction = 300.0f;
    float bounce = 0.2f;
    float bounceVelocity = 0.1f;
    GameEntitySound sounds[4];
    int networkPriority = -1;
    int pushMode = 0;
  };
  Physics physics;
  GameEntitySound entitySound;
  GameEntitySound sounds[4];
};

class GameEntity_cl : public BaseGameEntity_cl {
  V_DECLARE_CLASS(GameEntity_cl)
 public:
  static constexpr int kUserDataSize = 260;

  GameEntity_cl() = default;
  ~GameEntity_cl() override;

  void Serialize(VArchive& archive) override;
  VARIABLE_LIST* GetVariableList() override;
  void MessageFunction(int id, intptr_t paramA, intptr_t paramB) override;
  void InitFunction() override;
  void DeInitFunction() override;
  void ThinkFunction() override;
  void CreatePhysics() override;
  PHObject* GetPhysicsObject() override { return mPhysicsObject; }

  // New default model properties when the entity names a properties file
  // (its User_Data, else "base:<model file>.xml"); false without a name.
  bool LoadModelProperties();
  ModelProperties* GetModelProperties() const { return mModelProperties; }
  // The name LoadModelProperties chose last.
  const BLString& GetModelPropertiesFile() const { return mModelPropertiesFile; }

  static void BuildVarList(VARIABLE_LIST* list);
  static void DestroyVarList(VARIABLE_LIST* list) { BaseGameEntity_cl::DestroyVarList(list); }

  // Variables, bound by name.
  int HasPhysics = 1;
  int NoReceiveSunlight = 0;
  int BlockCoronas = 2;
  int TraceAccuracy = 2;
  int Invisible = 0;
  int ReceiveWorldShadows = 1;
  int IgnoreSound = 0;
  int AIBlock = 1;
  int FarClipping = 0;
  int AmbientLuminance = -1;
  char User_Data[kUserDataSize] = {};

 protected:
  // Writes or reads the game entity's own fields after the engine's part.
  void SerializeGameEntity(VArchive& archive);

  PHObject* mPhysicsObject = nullptr;  // owned by the physics world
  VisVector_cl mLastSoundPosition;
  void* mSoundSlot = nullptr;  // no sound source is ever named
  ModelProperties* mModelProperties = nullptr;  // owned
  BLString mModelPropertiesFile{""};
};

VArchive& operator>>(VArchive& archive, GameEntity_cl*& entity);

// Reads a length-prefixed text of at most capacity - 1 characters into the
// buffer; longer texts are cut. False (buffer untouched) for an empty text.
bool ReadEntityText(VArchive& archive, char* buffer, int capacity);
