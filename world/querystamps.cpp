/*
 * Takes the counter and the stamps in the constructor and puts them back in Restore, which relies
 * on both walks ascending by id to match them in one pass.
 */
#include "world/querystamps.h"

#include "world/escene.h"

QueryStamps::QueryStamps(EScene& scene) : mScene(scene), mCounter(scene.GetSceneGrid().GetQueryCounter()) {
  mStamps.reserve(static_cast<size_t>(scene.GetActorCount()));
  for (auto* n = scene.mActors.First(); n != nullptr; n = scene.mActors.Next(n))
    if (n->value != nullptr) mStamps.emplace_back(n->key, n->value->mQueryStamp);
}

void QueryStamps::Restore() {
  mScene.GetSceneGrid().RestoreQueryCounter(mCounter);
  // Both walks go by id.
  size_t next = 0;
  for (auto* n = mScene.mActors.First(); n != nullptr; n = mScene.mActors.Next(n)) {
    if (n->value == nullptr) continue;
    while (next < mStamps.size() && mStamps[next].first < n->key) ++next;
    // With stamps for 3 and 7 and actors 3, 5 and 7, actor 5 has no match and goes to -1 only if
    // its stamp exceeds mCounter.
    if (next < mStamps.size() && mStamps[next].first == n->key)
      n->value->mQueryStamp = mStamps[next].second;
    else if (n->value->mQueryStamp > mCounter)
      n->value->mQueryStamp = -1;
  }
}
