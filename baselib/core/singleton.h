#pragma once
// Singleton<T>: the base of every single-instance service. T derives from
// Singleton<T> and has a constructor without arguments.
//
// GetInstance creates the instance on first use. Shutdown code destroys it
// with Destroy; a static destroyer object deletes whatever is left at process
// exit. The destroyed flag makes sure each instance is deleted once; an
// instance created again after destruction is not deleted at exit.
// IsDestroyed tells callers that must not bring a shut-down service back: it
// holds from Destroy until the instance is made again.
// Creation and destruction belong to the main thread.
#include <new>

template <class T>
class Singleton {
 public:
  virtual ~Singleton() {
    if (sInstance != nullptr && static_cast<Singleton*>(sInstance) == this) {
      // The instance itself was deleted directly: only forget it.
      sDestroyed = true;
      sInstance = nullptr;
    }
  }

  // Null when the instance cannot be allocated.
  static T* GetInstance() {
    (void)&sDestroyer;  // makes sure the destroyer exists
    if (sInstance == nullptr) sInstance = new (std::nothrow) T();
    return sInstance;
  }

  static void Create() { GetInstance(); }

  // Explicit destruction by shutdown code: the flag first, then the instance.
  static void Destroy() { DeleteInstance(); }

  static bool IsDestroyed() { return sDestroyed && sInstance == nullptr; }

 protected:
  constexpr Singleton() = default;

 private:
  static void DeleteInstance() {
    sDestroyed = true;
    T* instance = sInstance;
    sInstance = nullptr;
    delete instance;
  }

  // Deletes at process exit what shutdown code has not destroyed.
  struct Destroyer {
    ~Destroyer() {
      if (!sDestroyed) DeleteInstance();
    }
  };

  static inline T* sInstance = nullptr;
  static inline bool sDestroyed = false;
  static inline Destroyer sDestroyer;
};
