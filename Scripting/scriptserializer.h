#pragma once
// The script API's view of a save-game stream: a mission script writes its
// state in the order of its choosing and reads it back in the same order. A
// serializer the script makes itself has no stream and does nothing. Reads
// are checked: a failed read changes nothing and gives 0, a count must fit
// the bytes left, and the texts read belong to the mission's text store.
#include "Scripting/scriptlists.h"

class Archive;
class ScriptTextStore;

namespace ScriptApi {

class ScriptSerializer {
 public:
  ScriptSerializer();
  ScriptSerializer(const ScriptSerializer&);
  // The game's serializer over a stream; the texts read go to the store.
  ScriptSerializer(Archive* archive, ScriptTextStore* texts);
  ~ScriptSerializer();
  // Keeps its own stream.
  ScriptSerializer& operator=(const ScriptSerializer&);

  bool IsValid() const;
  unsigned int GetVersion() const;

  int Write(const char* String_);
  int Write(int Value_);
  int Write(unsigned int Value_);
  // Travels as 32 bits: a value beyond them is refused with a log line.
  int Write(long Value_);
  int Write(float Value_);
  int Write(char Value_);
  int Write(unsigned char Value_);
  int Write(unsigned short Value_);
  int Write(bool Value_);
  int Write(Actor& Actor_);
  int Write(GameObject& Obj_);
  int Write(Person& Person_);
  int Write(Vehicle& Vehicle_);
  int Write(OpenHouse& House_);
  int Write(FireObject& Fireobject_);
  int Write(SpawnPoint& SpawnPoint_);
  int Write(Path& Path_);
  int Write(ActorList& List_);
  int Write(GameObjectList& List_);
  int Write(PersonList& List_);
  int Write(VehicleList& List_);
  int Write(FireObjectList& List_);
  int Write(OpenHouseList& List_);
  int Write(PathList& List_);
  int Write(Vector& Value_);

  // A text of length 0 leaves the pointer as it was.
  int Read(char*& String_);
  int Read(int& Value_);
  int Read(unsigned int& Value_);
  int Read(long& Value_);
  int Read(float& Value_);
  int Read(char& Value_);
  int Read(unsigned char& Value_);
  int Read(unsigned short& Value_);
  int Read(bool& Value_);
  bool ReadBool();
  int Read(Actor& Actor_);
  int Read(GameObject& Obj_);
  int Read(Person& Person_);
  int Read(Vehicle& Vehicle_);
  int Read(OpenHouse& House_);
  int Read(FireObject& Fireobject_);
  int Read(SpawnPoint& SpawnPoint_);
  int Read(Path& Path_);
  int Read(ActorList& List_);
  int Read(GameObjectList& List_);
  int Read(PersonList& List_);
  int Read(VehicleList& List_);
  int Read(FireObjectList& List_);
  int Read(OpenHouseList& List_);
  int Read(PathList& List_);
  int Read(Vector& Value_);

 private:
  template <class T>
  int ReadValue(T& value);
  // An id read, or false (nothing read).
  bool ReadId(int& id, int& result);
  template <class H>
  int WriteList(const HandleList<H>& list);
  template <class H, class Find>
  int ReadList(HandleList<H>& list, Find find);

  Archive* mArchive;
  ScriptTextStore* mTexts;
};

}  // namespace ScriptApi

KV4_SCRIPT_TYPE_NAME(ScriptApi::ScriptSerializer, "ScriptApi::ScriptSerializer");
