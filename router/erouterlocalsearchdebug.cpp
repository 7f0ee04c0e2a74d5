// The local search's debug drawing and the rf_extremes command.
#include <vector>

#include "baselib/commands/commandargs.h"
#include "baselib/console/console.h"
#include "baselib/core/geometry.h"
#include "engine/core/vision.h"
#include "engine/math/vcolorref.h"
#include "engine/scene/visgame.h"
#include "router/ecollisionbox.h"
#include "router/eroutefinder.h"
#include "router/erouterlocalsearch.h"
#include "router/routershapeset.h"
#include "router/routerworld.h"

namespace {

const char* StateText(int state) {
  switch (state) {
    case 0: return "failed";
    case 1: return "success";
    case 2: return "success with limit";
    default: return "computing";
  }
}

// Draws the curve as 20 chords, the last ending at parameter 1, and flattens them to height z so
// that overlapping curves can be told apart by level.
void DrawCurve(const Bezier& curve, float z, const VColorRef& colour, float width) {
  VisVector_cl previous = curve.GetPoint(0.0f);
  previous.z = z;
  for (int j = 1; j <= 20; ++j) {
    VisVector_cl p = curve.GetPoint(static_cast<float>(j) * 0.05f);
    p.z = z;
    Vision::Game.DrawSingleLine(previous, p, colour, width);
    previous = p;
  }
}

}  // namespace

void ERouterLocalSearch::DebugDraw() {
  const VisVector_cl up(0.0f, 0.0f, 2.0f);
  if (mStartNode != nullptr) {
    const VColorRef magenta(255, 0, 255, 255);
    const VColorRef cyan(0, 255, 255, 255);
    // Walks the graph depth first with its own stack, so a long chain of nodes costs no call
    // depth.
    std::vector<SearchNode*> stack{mStartNode};
    maptree<int32_t, bool> visited;
    while (!stack.empty()) {
      SearchNode* node = stack.back();
      stack.pop_back();
      // A node can be stacked once for each link that leads to it; the test on popping expands it
      // once and ends the walk on cycles, such as two nodes linked to each other.
      if (visited.Find(node->id) != nullptr) continue;
      visited.Insert(node->id, true);
      for (int i = 0; i < node->links.GetCount(); ++i) {
        SearchNode* linked = GetNode(node->links[i]);
        if (linked == nullptr) continue;
        const VisVector_cl a = node->position + up, b = linked->position + up;
        Vision::Game.DrawSingleLine(a, b, magenta, 1.0f);
        if (linked->hasHeading) Vision::Game.DrawSingleLine(b, b + AngleToVector(linked->heading) * 100.0f, cyan, 1.0f);
        stack.push_back(linked);
      }
    }
  }
  const float base = GetRouterWorld().GetPosition(mOwner).z + 2.0f;
  for (int i = 0; i < mOpen.GetCount(); ++i) {
    const SearchItem& item = mOpen.Get(i);
    const float width = i == 0 ? 4.0f : 1.0f;
    // Each item is drawn one unit above the one before, so moves between the same nodes do not
    // hide each other: item 3 lies at base + 3. The item at index 0 gets the thick line.
    const float z = base + static_cast<float>(i);
    if (item.mStart == nullptr || item.mTarget == nullptr) continue;
    VisVector_cl a = item.mStart->position, b = item.mTarget->position;
    a.z = b.z = z;
    switch (item.kind) {
      case SearchItem::kStraight: Vision::Game.DrawSingleLine(a, b, VColorRef(255, 128, 128, 255), width); break;
      case SearchItem::kCurve: DrawCurve(item.curve1, z, VColorRef(128, 255, 128, 255), width); break;
      case SearchItem::kShunting:
        DrawCurve(item.curve1, z, VColorRef(128, 128, 255, 255), width);
        DrawCurve(item.curve2, z, VColorRef(128, 128, 192, 255), width);
        break;
      case SearchItem::kStrict: Vision::Game.DrawSingleLine(a, b, VColorRef(255, 255, 128, 255), width); break;
      default: break;
    }
  }
  Vision::Game.DrawMessage3D(StateText(mState), mStartPosition);
}

// Draws lines from a map position to the silhouette corners of the obstacles round it. A wrong
// number of arguments prints the format and still returns true; false is returned only when there
// is no route finder.
bool RouterExtremesCommand(const BLString& text) {
  const CommandArgs args(text.c_str());
  if (args.GetCount() != 2) {
    ConPrintf("format: rf_extrems x y");
    return true;
  }
  ERouteFinder* router = ERouteFinder::GetInstance();
  if (router == nullptr) return false;
  RouterWorld& world = GetRouterWorld();
  // The height of 10000 is only where the floor lookup starts and is replaced by its result. atof
  // turns text that is no number into 0.
  VisVector_cl q(static_cast<float>(std::atof(args.GetArg(0).c_str())),
                 static_cast<float>(std::atof(args.GetArg(1).c_str())), 10000.0f);
  q.z = world.GetFloorHeight(q);
  const VisMatrix3x3_cl identity(1, 0, 0, 0, 1, 0, 0, 0, 1);
  // An unrotated box of extents 5000 centred on q, used only to collect the shapes near it.
  ECollisionBox probe(VisVector_cl(5000.0f, 5000.0f, 5000.0f), q, identity, VisVector_cl(0, 0, 0), identity, nullptr,
                      true);
  probe.SetPlacement(q, identity, true);
  // Areas inside the probe count too, not only those round its corners.
  probe.SetAreaTestMode(1);
  RouterShapeSet shapes;
  router->FindShapeCollisions(nullptr, &probe, shapes, 0);
  const VisVector_cl up(0.0f, 0.0f, 100.0f);
  for (int i = 0; i < shapes.GetCount(); ++i) {
    ECollisionObject* shape = shapes.Get(i);
    if (shape->GetOwnerObject() == nullptr) continue;
    const ConvexPolygon& outline = shape->GetOutline();
    // Outlines with fewer than eight corners are left out, so plain four-cornered boxes show no
    // lines.
    if (outline.GetCornerCount() < 8) continue;
    for (int c = 0; c < outline.GetCornerCount(); ++c) {
      // IsSilhouetteCorner needs somewhere to write the side, but both sides are drawn alike.
      int side = 0;
      if (!ERouterLocalSearch::IsSilhouetteCorner(outline, q, c, side)) continue;
      // Both ends are raised by 100 to lift the line off the ground.
      world.AddDebugLine(outline.GetCorner(c) + up, q + up, 255, 0, 0, 1.0f);
    }
  }
  return true;
}
