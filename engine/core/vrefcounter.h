#pragma once
// Intrusive reference counting: an object dies with its last reference.

class VRefCounter {
 public:
  VRefCounter() = default;
  VRefCounter(const VRefCounter&) : m_iRefCount(0) {}
  VRefCounter& operator=(const VRefCounter&) { return *this; }
  virtual ~VRefCounter() = default;

  virtual void AddRef() { ++m_iRefCount; }
  // Drops one reference; the object deletes itself when none is left.
  virtual void Release() {
    if (--m_iRefCount <= 0) DeleteThis();
  }
  int GetRefCount() const { return m_iRefCount; }

 protected:
  virtual void DeleteThis() { delete this; }
  int m_iRefCount = 0;
};

// Points slot at p: takes a reference on p, then drops the one on the object held before.
template <class T>
void VAssignRef(T*& slot, T* p) {
  if (p) p->AddRef();
  T* old = slot;
  slot = p;
  if (old) old->Release();
}

// Holds one reference on a VRefCounter object.
template <class T>
class VSmartPtr {
 public:
  VSmartPtr() = default;
  VSmartPtr(T* p) : m_p(p) { if (m_p) m_p->AddRef(); }
  VSmartPtr(const VSmartPtr& o) : VSmartPtr(o.m_p) {}
  VSmartPtr(VSmartPtr&& o) noexcept : m_p(o.m_p) { o.m_p = nullptr; }
  ~VSmartPtr() { if (m_p) m_p->Release(); }
  VSmartPtr& operator=(T* p) {
    VAssignRef(m_p, p);
    return *this;
  }
  VSmartPtr& operator=(const VSmartPtr& o) { return *this = o.m_p; }
  VSmartPtr& operator=(VSmartPtr&& o) noexcept {
    if (this != &o) {
      T* old = m_p;
      m_p = o.m_p;
      o.m_p = nullptr;
      if (old) old->Release();
    }
    return *this;
  }
  T* GetPtr() const { return m_p; }
  T* operator->() const { return m_p; }
  T& operator*() const { return *m_p; }
  operator T*() const { return m_p; }

 private:
  T* m_p = nullptr;
};

// Base of engine-allocated objects.
class VBaseObject {
 public:
  virtual ~VBaseObject() = default;
};
