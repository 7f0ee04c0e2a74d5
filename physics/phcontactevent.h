#pragma once
// PHContactEvent: a contact that began or ended, as the world reports it to
// its contact callback and the physics control hands it on. The type comes
// first: engine entities that get the record with their contact message read
// only that word.
class PHObject;

struct PHContactEvent {
  static constexpr int kBegan = 1;
  static constexpr int kEnded = 2;

  int type = 0;
  PHObject* physicsObject = nullptr;     // the physics object concerned, or null
  PHObject* collisionObject = nullptr;   // the collision object concerned, or null
  PHObject* physicsPartner = nullptr;    // its physics partner, or null
  PHObject* collisionPartner = nullptr;  // its collision partner, or null

  // The object concerned and its partner, whatever their kinds.
  PHObject* GetObject() const { return physicsObject != nullptr ? physicsObject : collisionObject; }
  PHObject* GetPartner() const { return physicsPartner != nullptr ? physicsPartner : collisionPartner; }
};
