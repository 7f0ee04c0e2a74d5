/*
 * Numbers helicopter waypoints from a shared counter and keeps each one's link ids sorted.
 */
#include "router/helirouternode.h"

int32_t HeliRouteNode::sIdCounter = 0;

HeliRouteNode::HeliRouteNode(const VisVector_cl& position, float heading)
    : mId(++sIdCounter), mPosition(position), mHeading(heading) {
  (void)mReserved;
}

HeliRouteNode::HeliRouteNode(EGenericObject*, int index, const VisVector_cl& position, float heading)
    : mId(++sIdCounter), mIndex(index), mPosition(position), mHeading(heading) {}

HeliRouteNode::~HeliRouteNode() { mLinks.Clear(); }

void HeliRouteNode::AddLink(int32_t id) {
  int at = mLinks.GetCount();
  while (at > 0 && mLinks[at - 1] > id) --at;
  if (at > 0 && mLinks[at - 1] == id) return;
  if (mLinks.Add(id) < 0) return;
  // Add only made room at the end. Larger ids move up from the back, so 5 added to 3, 8 gives 3,
  // 8, 8 and then 3, 5, 8.
  for (int i = mLinks.GetCount() - 1; i > at; --i) mLinks[i] = mLinks[i - 1];
  mLinks[at] = id;
}

void HeliRouteNode::RemoveLink(int32_t id) {
  for (int i = 0; i < mLinks.GetCount(); ++i)
    if (mLinks[i] == id) {
      mLinks.RemoveAt(i);
      return;
    }
}
