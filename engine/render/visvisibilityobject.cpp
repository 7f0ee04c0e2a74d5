/*
 * Keeps one list of the living visibility objects, which the constructor and destructor maintain,
 * so that TestAll can reach them without being handed any. TestAll stores the answers that
 * WasVisibleLastFrame reports until the next test.
 */
#include "engine/render/visvisibilityobject.h"

#include <algorithm>

namespace {
// Never destroyed: objects held by other statics go after it at exit.
std::vector<VisVisibilityObject_cl*>& Live() {
  static auto* list = new std::vector<VisVisibilityObject_cl*>;
  return *list;
}
}  // namespace

VisVisibilityObject_cl::VisVisibilityObject_cl() { Live().push_back(this); }

VisVisibilityObject_cl::~VisVisibilityObject_cl() {
  auto& v = Live();
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

int VisVisibilityObject_cl::WasVisibleLastFrame(int& state, VisRenderContext_cl*) const {
  if (m_bScheduled) state = VIS_VISTEST_PENDING;
  else if (m_iTestFlags != 0 && m_bTested) state = VIS_VISTEST_DONE;
  else state = VIS_VISTEST_NONE;
  return m_bVisible ? 1 : 0;
}

void VisVisibilityObject_cl::TestAll(bool (*sees)(const VisBoundingBox_cl& box, void* user), void* user) {
  for (VisVisibilityObject_cl* o : Live()) {
    if (o->m_iTestFlags == 0 && !o->m_bScheduled) continue;
    // An invalid box counts as visible and 'sees' is not asked. That callback must not create or
    // destroy visibility objects, as this would change the list being walked.
    o->m_bVisible = !o->m_Box.IsValid() || sees(o->m_Box, user);
    o->m_bTested = true;
    o->m_bScheduled = false;
  }
}

int VisVisibilityObject_cl::GetLiveCount() { return static_cast<int>(Live().size()); }
