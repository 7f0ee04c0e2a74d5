#pragma once
// PHContactListener: receives every contact event of the object it is
// installed on (PHObject::SetContactListener).
struct PHContactEvent;

class PHContactListener {
 public:
  virtual ~PHContactListener() = default;
  virtual void OnContact(const PHContactEvent& event) = 0;
};
