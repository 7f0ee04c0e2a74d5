// The draw order of mesh-buffer objects and screen masks, kept as they come, go and change
// order, against a sort of every live one by order, sub-order and age (the order the pass drew
// them in when it sorted them each frame), on scenes full of ties.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "engine/core/visapp.h"
#include "engine/core/viscore.h"
#include "engine/render/vismeshbuffer.h"
#include "engine/render/vismeshbufferobject.h"
#include "engine/render/visrenderloop.h"
#include "engine/render/visscreenmask.h"
#include "engine/scene/visionscene.h"
#include "enginetestenv.h"

namespace {

using DrawOrderTest = EngineTest;

// The test's own record of creation order. The index is never reused, so it settles ties even
// after other objects are gone.
struct Made {
  VisMeshBufferObject_cl* object;
  int age;  // creation index
};

// Every live object sorted as the pass sorted them before each frame.
std::vector<VisMeshBufferObject_cl*> SortedAsBefore(std::vector<Made> live, bool subOrder) {
  // With sub-orders off, equal orders fall straight through to age. For order 0, sub-order 2, age
  // 3 against order 0, sub-order 1, age 5, the second comes first with sub-orders on and the first
  // comes first with them off. Ages are unique, so no two entries compare equal and std::sort
  // being unstable cannot change the result.
  std::sort(live.begin(), live.end(), [subOrder](const Made& a, const Made& b) {
    if (a.object->GetOrder() != b.object->GetOrder()) return a.object->GetOrder() < b.object->GetOrder();
    if (subOrder && a.object->GetSubOrder() != b.object->GetSubOrder())
      return a.object->GetSubOrder() < b.object->GetSubOrder();
    return a.age < b.age;
  });
  std::vector<VisMeshBufferObject_cl*> out;
  for (const Made& m : live) out.push_back(m.object);
  return out;
}

TEST_F(DrawOrderTest, MeshBufferObjectsKeepTheSortedOrderAsTheyComeGoAndChangeOrder) {
  VisMBVertexDescriptor_t d;
  d.m_iStride = 12;
  auto* buffer = new VisMeshBuffer_cl(d, 3, VIS_MB_TRIANGLELIST);
  buffer->AddRef();
  // A fixed seed, so a round number in a failure message leads to the same sequence when the same
  // build runs again.
  std::mt19937 random(87);
  std::vector<Made> live;
  int age = 0;
  bool subOrder = true;
  auto make = [&] {
    auto* o = new VisMeshBufferObject_cl(buffer);
    o->AddRef();
    // Few orders and sub-orders: most objects tie with others.
    if (random() % 3 != 0) o->SetOrder(int(random() % 3) - 1, int(random() % 3));
    live.push_back({o, age++});
  };
  for (int i = 0; i < 60; ++i) make();
  VisMeshBufferObjectCollection_cl visible(0, 16);
  for (int round = 0; round < 200; ++round) {
    switch (random() % 6) {
      case 0: make(); break;
      case 1:
        if (!live.empty()) {
          const size_t k = random() % live.size();
          // The entry must leave live in the same step, because SortedAsBefore reads the orders
          // through these pointers.
          live[k].object->Release();
          live.erase(live.begin() + long(k));
        }
        break;
      case 2:
      case 3:
        // A new order, or the one it has.
        if (!live.empty()) {
          VisMeshBufferObject_cl* o = live[random() % live.size()].object;
          // One change in four sets the values the object already has, which must not move it
          // among its ties: with ages 4 and 9 tied, setting 4 again still leaves it before 9. An
          // object that moves to another order likewise takes its place there by age, not at the
          // end.
          if (random() % 4 == 0)
            o->SetOrder(o->GetOrder(), o->GetSubOrder());
          else
            o->SetOrder(int(random() % 3) - 1, int(random() % 3));
        }
        break;
      case 4:
        // Happens in about one round of 48, so a few times in the 200. The next check expects the
        // whole list in the new order, though no object had its own order set in between.
        if (random() % 8 == 0) {
          subOrder = !subOrder;
          VisMeshBufferObject_cl::SetEnableSubOrderSorting(subOrder);
        }
        break;
      default: break;
    }
    const std::vector<VisMeshBufferObject_cl*> expected = SortedAsBefore(live, subOrder);
    std::vector<VisMeshBufferObject_cl*> got;
    VisMeshBufferObject_cl::GetObjectsInDrawOrder(got);
    ASSERT_EQ(got, expected) << "round " << round;
    // The pass's list: objects without a box are seen by every view.
    Vision::RenderLoopHelper.ClearScreen();
    // The collection is reused and not emptied here, so the count below also requires the call to
    // replace the last round's entries instead of adding to them.
    Vision::RenderLoopHelper.GetVisibleMeshBufferObjects(visible);
    ASSERT_EQ(visible.GetNumEntries(), int(expected.size()));
    for (int i = 0; i < visible.GetNumEntries(); ++i) ASSERT_EQ(visible.GetEntry(i), expected[size_t(i)]) << i;
  }
  // The setting belongs to the class and the loop may end with it off, so it is put back for
  // whatever runs next in this process.
  VisMeshBufferObject_cl::SetEnableSubOrderSorting(true);
  for (const Made& m : live) m.object->Release();
  buffer->Release();
}

TEST_F(DrawOrderTest, ScreenMasksKeepTheSortedOrderAsTheyComeGoAndChangeOrder) {
  struct App : IVisApp_cl {};
  IVisApp_cl* app = new App();
  app->AddRef();
  app->SetScene(new VisionScene_cl());
  std::mt19937 random(88);
  struct Mask {
    VisScreenMask_cl* mask;
    int age;
  };
  std::vector<Mask> live;
  int age = 0;
  // About half the masks keep the order they are constructed with, the others get 0, 10, 20 or 30,
  // and about one in five starts hidden.
  auto make = [&] {
    auto* m = new VisScreenMask_cl();
    m->SetTargetSize(8.0f, 8.0f);
    if (random() % 2 == 0) m->SetOrder(int(random() % 4) * 10);
    if (random() % 5 == 0) m->SetVisibleBitmask(0);
    live.push_back({m, age++});
  };
  for (int i = 0; i < 40; ++i) make();
  for (int round = 0; round < 150; ++round) {
    switch (random() % 5) {
      case 0: make(); break;
      case 1:
        if (!live.empty()) {
          // Deleted at once, or retired until the frame's end.
          const size_t k = random() % live.size();
          // Both ways must take the mask out of the draw order at once: the list is compared below
          // before app->Run() has brought the frame to an end.
          if (random() % 2 == 0)
            delete live[k].mask;
          else
            live[k].mask->Unload();
          live.erase(live.begin() + long(k));
        }
        break;
      case 2:
      case 3:
        if (!live.empty()) live[random() % live.size()].mask->SetOrder(int(random() % 4) * 10);
        break;
      default:
        if (!live.empty()) {
          VisScreenMask_cl* m = live[random() % live.size()].mask;
          m->SetVisibleBitmask(m->GetVisibleBitmask() != 0 ? 0u : 1u);
        }
        break;
    }
    std::vector<Mask> sorted = live;
    // Masks run from the highest order to the lowest, the opposite of mesh-buffer objects, while
    // ties still go oldest first. Orders 10, 30, 10 by age are drawn as 30, the older 10, the
    // newer 10.
    std::sort(sorted.begin(), sorted.end(), [](const Mask& a, const Mask& b) {
      if (a.mask->GetOrder() != b.mask->GetOrder()) return a.mask->GetOrder() > b.mask->GetOrder();
      return a.age < b.age;
    });
    std::vector<VisScreenMask_cl*> expected, drawn;
    for (const Mask& m : sorted) expected.push_back(m.mask);
    VisScreenMask_cl::GetMasksInDrawOrder(drawn);
    // This list holds hidden masks too, whereas the frame's statistics below name only the visible
    // ones. Toggling visibility must therefore leave a mask's place unchanged.
    ASSERT_EQ(drawn, expected) << "round " << round;
    app->Run();
    std::vector<const void*> visible;
    for (const Mask& m : sorted)
      if (m.mask->IsVisible()) visible.push_back(m.mask);
    ASSERT_EQ(VisGetLastRenderStats().maskOrder, visible) << "round " << round;
  }
  for (const Mask& m : live) delete m.mask;
  app->Release();
}

}  // namespace
