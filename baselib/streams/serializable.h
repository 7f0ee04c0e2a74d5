#pragma once
// Serializable: the root interface of everything that is saved or sent.
// SerializeTo writes the object's state to an archive, SerializeFrom reads
// it back in the same order; false means the stream is unusable from there
// on and the caller reports the failure. Classes write their own version
// number first and check it when reading.
class Archive;

class Serializable {
 public:
  virtual ~Serializable();
  virtual bool SerializeTo(Archive& archive) = 0;
  virtual bool SerializeFrom(Archive& archive) = 0;
  // Does nothing here; a class that keeps the pointer overrides it.
  virtual bool Bind(void* target);
};
