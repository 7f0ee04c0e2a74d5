#pragma once
// Collections of engine objects that render loops gather and draw: entities, mesh-buffer objects
// and screen masks. Storage grows by the given step and is kept between frames.

#include <cstddef>
#include <vector>

class VisBaseEntity_cl;
class VisMeshBufferObject_cl;
class VisScreenMask_cl;

template <class T>
class VisRenderCollection_cl {
 public:
  explicit VisRenderCollection_cl(int capacity = 0, int growBy = 1024) : m_iGrow(growBy > 0 ? growBy : 1024) {
    if (capacity > 0) m_Entries.reserve(size_t(capacity));
  }
  void Clear() { m_Entries.clear(); }
  void AppendEntry(T* entry) {
    if (m_Entries.size() == m_Entries.capacity()) m_Entries.reserve(m_Entries.size() + size_t(m_iGrow));
    m_Entries.push_back(entry);
  }
  int GetNumEntries() const { return static_cast<int>(m_Entries.size()); }
  T* GetEntry(int i) const { return m_Entries[size_t(i)]; }
  T* const* GetEntries() const { return m_Entries.data(); }

 private:
  std::vector<T*> m_Entries;
  int m_iGrow;
};

using VisEntityCollection_cl = VisRenderCollection_cl<VisBaseEntity_cl>;
using VisMeshBufferObjectCollection_cl = VisRenderCollection_cl<VisMeshBufferObject_cl>;
using VisScreenMaskCollection_cl = VisRenderCollection_cl<VisScreenMask_cl>;
