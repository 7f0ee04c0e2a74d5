// The local search's move generation: the target nodes, the candidate
// families from a pose towards a node, and the routing through the doors of
// open houses.
#include <cmath>

#include "baselib/core/geometry.h"
#include "router/eobjecttarget.h"
#include "router/eroutefinder.h"
#include "router/erouterlocalsearch.h"
#include "router/eroutertarget.h"
#include "router/routerconstants.h"
#include "router/routergeometry.h"
#include "router/routerworld.h"
#include "world/geometry/orientedbox.h"

namespace {

constexpr float kPi = 3.1415927f;

// |a - b| folded into [0, pi].
float Fold(float a, float b) {
  float d = std::fabs(a - b);
  // Folds once, so the two angles may differ by at most 2 pi. Headings 3 and -3 differ by 6, which
  // becomes about 0.28.
  if (d > kPi) d = 2.0f * kPi - d;
  return d;
}

// A quarter turn counterclockwise in x-y, so (1, 0) becomes (0, 1); the height is dropped.
VisVector_cl Left(const VisVector_cl& u) { return VisVector_cl(-u.y, u.x, 0.0f); }

// The curve leaves a towards b and arrives at d from c. The move families rely on this: the second
// point fixes the heading at the start and the third the heading at the end.
Bezier Cubic(const VisVector_cl& a, const VisVector_cl& b, const VisVector_cl& c, const VisVector_cl& d) {
  Bezier curve;
  curve.InitCubic(a, b, c, d);
  return curve;
}

Bezier MovesQuad(const VisVector_cl& a, const VisVector_cl& b, const VisVector_cl& c) {
  Bezier curve;
  curve.InitQuadratic(a, b, c);
  return curve;
}

Bezier Quartic(const VisVector_cl& a, const VisVector_cl& b, const VisVector_cl& c, const VisVector_cl& d,
               const VisVector_cl& e) {
  Bezier curve;
  curve.InitQuartic(a, b, c, d, e);
  return curve;
}

// The straight piece from a to n.
Bezier Back(const VisVector_cl& a, const VisVector_cl& n) { return MovesQuad(a, (a + n) * 0.5f, n); }

// One connection's notation.
struct Frame {
  // u0 and u1 are the heading vectors of the pose and the node; ahead and behind are the points at
  // distance c before and behind P.
  VisVector_cl P, N, u0, u1, ahead, behind;
  float h0 = 0.0f, h1 = 0.0f, c = 0.0f, delta = 0.0f;
  // onLeft and inFront say where N lies as seen from the pose. Where hasHeading is false, h1, u1
  // and delta are filled all the same and must not be used.
  bool hasHeading = false, onLeft = false, inFront = false;
  // The pose standing at P but already turned along the line to the node, for moves that do not
  // start with the pose's own heading.
  RouterPose line;
};

// With the heading of the line from the node and the pose's heading vector,
// which the caller has at hand.
Frame MakeFrame(const SearchNode* to, const RouterPose& pose, float curveLength, float line,
                const VisVector_cl& u0) {
  Frame f;
  f.P = pose.position;
  f.N = to->position;
  f.h0 = pose.heading;
  f.hasHeading = to->hasHeading != 0;
  f.h1 = to->heading;
  f.u0 = u0;
  f.u1 = AngleToVector(f.h1);
  // Half the distance at most, so the control points at the two ends do not pass each other on a
  // short move. With curveLength 10, a distance of 6 gives 3 and a distance of 40 gives 5.
  f.c = std::fmin(curveLength * 0.5f, (f.N - f.P).GetLength() * 0.5f);
  f.ahead = f.P + f.u0 * f.c;
  f.behind = f.P - f.u0 * f.c;
  f.delta = Fold(f.h0, f.h1);
  const VisVector_cl d = f.N - f.P;
  const VisVector_cl a = f.ahead - f.P;
  // The sign of the cross product tells the side; a node exactly in line counts as left, so one
  // side is chosen in every case.
  f.onLeft = a.x * d.y - a.y * d.x >= 0.0f;
  f.inFront = f.u0.x * d.x + f.u0.y * d.y >= 0.0f;
  f.line.position = f.P;
  f.line.heading = line;
  f.line.direction = pose.direction;
  return f;
}

// What an item holds for a curve it does not drive: copied, not cleared,
// which costs less.
const Bezier kNoCurve{};

// A move item from one node to another, one deeper than its parent, in the
// open list's claimed slot; its curves, costs and estimate are the caller's
// to write.
SearchItem& BeginItem(SearchOpenList& open, int kind, SearchNode* from, SearchNode* to, const RouterPose& start,
                      int32_t parent, int32_t depth, float g, int direction) {
  // The slot may still hold an earlier item's values, so each caller writes both curves, g and f
  // before PushClaimed.
  SearchItem& item = open.Claim();
  item.kind = kind;
  item.start = start;
  item.parent = parent;
  item.mStart = from;
  item.mTarget = to;
  item.depth = depth + 1;
  item.g0 = g;
  item.direction = static_cast<uint8_t>(direction);
  return item;
}

}  // namespace

// Directions 1 and 2 are forwards and backwards; 5 and 6 are the same two as a strict move, stored
// in the item with the 4 taken off.
void ERouterLocalSearch::PushStraight(SearchNode* from, SearchNode* to, const RouterPose& start, int32_t parent,
                                      int32_t depth, float g, int direction) {
  const float penalty = mSettings.penalty, back = mSettings.back, tef = mSettings.tef;
  SearchItem& item = BeginItem(mOpen, direction > 4 ? SearchItem::kStrict : SearchItem::kStraight, from, to, start,
                               parent, depth, g, direction > 4 ? direction - 4 : direction);
  item.curve1 = kNoCurve;
  item.curve2 = kNoCurve;
  const float length = DistanceXY(from->position, to->position);
  float cost = g;
  if (direction != start.direction) cost += penalty;
  cost += length * (direction == 1 ? 1.0f : back);
  item.g = cost;
  const float estimate = cost + tef * TargetDistance(to->position);
  // Puts strict moves far behind the others: an estimate of 500 becomes 42000.
  item.f = item.kind == SearchItem::kStrict ? 4.0f * estimate + 40000.0f : estimate;
  mOpen.PushClaimed();
}

// Costs the curve by its own length, with the penalty for a change of direction and the factor for
// driving backwards.
void ERouterLocalSearch::PushCurve(SearchNode* from, SearchNode* to, const RouterPose& start, int32_t parent,
                                   int32_t depth, float g, int direction, const Bezier& curve) {
  const float penalty = mSettings.penalty, back = mSettings.back, tef = mSettings.tef;
  SearchItem& item = BeginItem(mOpen, SearchItem::kCurve, from, to, start, parent, depth, g, direction);
  item.curve1 = curve;
  item.curve2 = kNoCurve;
  float cost = g;
  if (direction != start.direction) cost += penalty;
  cost += curve.mLength * (direction == 1 ? 1.0f : back);
  item.g = cost;
  item.f = cost + tef * TargetDistance(to->position);
  mOpen.PushClaimed();
}

// A move in two pieces, curve1 in the given direction and curve2 in the other, which is why the
// backwards factor changes over between them.
void ERouterLocalSearch::PushShunting(SearchNode* from, SearchNode* to, const RouterPose& start, int32_t parent,
                                      int32_t depth, float g, int direction, const Bezier& curve1,
                                      const Bezier& curve2) {
  const float penalty = mSettings.penalty, back = mSettings.back, tef = mSettings.tef;
  SearchItem& item = BeginItem(mOpen, SearchItem::kShunting, from, to, start, parent, depth, g, direction);
  item.curve1 = curve1;
  item.curve2 = curve2;
  float cost = g;
  if (direction != start.direction) cost += penalty;
  cost += curve1.mLength * (direction == 2 ? back : 1.0f);
  // The change of direction between the pieces is charged every time, on top of a change at the
  // start. Starting forwards with direction 1, penalty 20, back 2 and lengths 30 and 10, the move
  // adds 30 + 20 + 20 = 70 to g.
  cost += penalty;
  cost += curve2.mLength * (direction == 1 ? back : 1.0f);
  item.g = cost;
  // The factor takes in the whole estimate, including the cost so far, so shunting ranks behind a
  // plain curve of similar cost.
  item.f = 4.0f * (cost + tef * TargetDistance(to->position));
  ++mWorkDone.shuntingPushes;
  mOpen.PushClaimed();
}

// Links node to a node for each point of the target. With connect, it also pushes the moves there
// as first moves from the start pose, at cost 0; without it only the links are made.
void ERouterLocalSearch::AddTargetNodes(SearchNode* node, bool connect) {
  const ERouterTarget* target = Heading();
  if (target == nullptr || node == nullptr) return;
  RouterWorld& world = GetRouterWorld();
  const int type = target->GetType();
  for (int i = 0; i < target->GetNumPoints(); ++i) {
    SearchNode* made = nullptr;
    if (type == ERouterTarget::kObject || type == ERouterTarget::kVisibleObject) {
      const auto* objectTarget = static_cast<const EObjectTarget*>(target);
      // The approach point depends on where node stands, so it is worked out anew for each node.
      const VisVector_cl q = objectTarget->GetApproachPoint(node->position, world.GetBoundingRadiusXY(mOwner));
      const VisVector_cl point = target->GetPoint(i);
      switch (target->GetApproachMode(i)) {
        // Mode 1 arrives facing the target's point and mode 2 with the back to it; in other modes
        // the heading is left open.
        case 1: made = AddNodeWithHeading(q, VectorToAngle(point - q)); break;
        case 2: made = AddNodeWithHeading(q, VectorToAngle(q - point)); break;
        default: made = AddNode(q); break;
      }
    } else if (target->HasDirection(i)) {
      made = AddNodeWithHeading(target->GetPoint(i), target->GetDirection(i));
    } else {
      made = AddNode(target->GetPoint(i));
    }
    node->AddLink(made->id);
    if (connect) Connect(node, made, mStartPose, 0, 1, 0.0f, false);
  }
}

// Chooses the move family by the angle between the pose's heading and the line to the node. With
// mad = 0.2, an angle of 0.1 is forward, 3.0 is reverse, being 0.14 short of pi, and 1.5 is a
// turn.
void ERouterLocalSearch::Connect(SearchNode* from, SearchNode* to, const RouterPose& pose, int32_t parent,
                                 int32_t depth, float g, bool strict) {
  if (from == nullptr || to == nullptr) return;
  // Houses come first: true means that the doors have taken over this connection, and pushing the
  // direct moves too would lead through the walls.
  if (RouteThroughDoors(from, to, pose, parent, depth, g)) return;
  const float mad = mSettings.mad;
  const float line = VectorToAngle(to->position - from->position);
  const float a = Fold(pose.heading, line);
  if (a < mad)
    AddForwardMoves(from, to, pose, parent, depth, g, strict, line);
  else if (kPi - a < mad)
    AddReverseMoves(from, to, pose, parent, depth, g, strict, line);
  else
    AddTurnMoves(from, to, pose, parent, depth, g, strict, a, line);
}

// For a node nearly straight ahead. The closer its heading is to the pose's, the simpler the move:
// straight, then a curve, then shunting.
void ERouterLocalSearch::AddForwardMoves(SearchNode* from, SearchNode* to, const RouterPose& pose, int32_t parent,
                                         int32_t depth, float g, bool strict, float line) {
  const Frame f = MakeFrame(to, pose, mCurveLength, line, HeadingVector(pose.heading));
  const float mad = mSettings.mad;
  const float tdtf = mSettings.tdtf;
  const bool shunting = mUseShunting && !strict;
  if (!f.hasHeading || f.delta < mad) {
    // A node without a heading takes the pose turned onto the line, which removes the small
    // remaining angle.
    PushStraight(from, to, f.hasHeading ? pose : f.line, parent, depth, g, 1);
  } else if (f.delta < tdtf * kPi || (mParameter & RCF_NO_AVOIDANCE)) {
    PushCurve(from, to, pose, parent, depth, g, 1, Cubic(f.P, f.ahead, f.N - f.u1 * f.c, f.N));
    if (shunting) {
      // Overshoots the node along its heading and backs up to it, so the turn can be finished
      // beyond N.
      const VisVector_cl e = f.N + f.u1 * f.c;
      PushShunting(from, to, pose, parent, depth, g, 1, Cubic(f.P, f.ahead, f.N, e), Back(e, f.N));
    }
  } else if (shunting) {
    // The node faces nearly the other way. The point beyond N along its heading tells to which
    // side of the way the turn should go.
    const VisVector_cl probe = f.N + f.u1 * f.c;
    const VisVector_cl d = f.N - f.P, q = probe - f.P;
    const bool left = d.x * q.y - d.y * q.x >= 0.0f;
    const VisVector_cl s = left ? f.ahead + Left(f.u0) * f.c : f.ahead - Left(f.u0) * f.c;
    // t lies beyond s on the line away from N, so the first piece ends with the back to N and the
    // second can be a straight reverse.
    const VisVector_cl t = s - UnitVector(f.N - s) * f.c;
    PushShunting(from, to, pose, parent, depth, g, 1, Cubic(f.P, f.ahead, s, t), Back(t, f.N));
  }
}

// For a node nearly straight behind.
void ERouterLocalSearch::AddReverseMoves(SearchNode* from, SearchNode* to, const RouterPose& pose, int32_t parent,
                                         int32_t depth, float g, bool strict, float line) {
  const Frame f = MakeFrame(to, pose, mCurveLength, line, HeadingVector(pose.heading));
  const float mad = mSettings.mad;
  const float tdtf = mSettings.tdtf;
  const float htp = mSettings.htp;
  const bool shunting = mUseShunting && !strict;
  const VisVector_cl left = Left(f.u0) * f.c;
  if (!mCanReverse) {
    // Without a reverse gear the way leads round in a loop, and both sides are offered because
    // neither is shorter at this angle.
    if (mUseCurves) {
      PushCurve(from, to, pose, parent, depth, g, 1, Cubic(f.P, f.ahead, f.ahead + left, f.N));
      PushCurve(from, to, pose, parent, depth, g, 1, Cubic(f.P, f.ahead, f.ahead - left, f.N));
    }
    // Turning on the spot adds htp to the cost before the move, so it is carried in g0 as well.
    if (mCanTurnOnSpot) PushStraight(from, to, f.line, parent, depth, g + htp, 1);
    return;
  }
  if (f.hasHeading) {
    if (f.delta < mad) {
      PushStraight(from, to, f.line, parent, depth, g, 2);
    } else if (f.delta < tdtf * kPi) {
      // Backwards, the curve has to end along -u1 for the vehicle to face u1, so its third point
      // lies beyond N on the heading's side.
      PushCurve(from, to, pose, parent, depth, g, 2, Cubic(f.P, f.behind, f.N + f.u1 * f.c, f.N));
      if (shunting) {
        // The mirror image of the forward case: back past the node, then straight forwards to it.
        const VisVector_cl e = f.N - f.u1 * f.c;
        PushShunting(from, to, pose, parent, depth, g, 2, Cubic(f.P, f.behind, f.N, e), Back(e, f.N));
      }
    } else if (shunting) {
      const VisVector_cl probe = f.N + f.u1 * f.c;
      const VisVector_cl d = f.N - f.P, q = probe - f.P;
      const bool onLine = d.x * q.y - d.y * q.x >= 0.0f;
      // The way to N runs against u0 here, so its left is minus left and the signs are swapped
      // compared with the forward family.
      const VisVector_cl s = onLine ? f.behind - left : f.behind + left;
      const VisVector_cl t = s - UnitVector(f.N - s) * f.c;
      PushShunting(from, to, pose, parent, depth, g, 2, Cubic(f.P, f.behind, s, t), Back(t, f.N));
    }
    return;
  }
  PushStraight(from, to, f.line, parent, depth, g, 2);
  if (shunting) {
    // With no heading to decide the side, both are pushed.
    for (const VisVector_cl& s : {f.behind + left, f.behind - left}) {
      const VisVector_cl t = s - UnitVector(f.N - s) * f.c;
      PushShunting(from, to, pose, parent, depth, g, 2, Cubic(f.P, f.behind, s, t), Back(t, f.N));
    }
  }
}

// For a node to the side, between the other two families. A node with a heading is dealt with
// completely in the first block; what follows it is for nodes without one.
void ERouterLocalSearch::AddTurnMoves(SearchNode* from, SearchNode* to, const RouterPose& pose, int32_t parent,
                                      int32_t depth, float g, bool strict, float a, float line) {
  const Frame f = MakeFrame(to, pose, mCurveLength, line, HeadingVector(pose.heading));
  const float tdtf = mSettings.tdtf;
  const float htp = mSettings.htp;
  const bool shunting = mUseShunting && !strict;
  const VisVector_cl left0 = Left(f.u0) * f.c;
  if (f.hasHeading) {
    if (f.delta < tdtf * kPi) {
      // The headings are close enough for one curve, driven forwards to a node in front and
      // backwards to one behind.
      if (f.inFront) {
        PushCurve(from, to, pose, parent, depth, g, 1, Cubic(f.P, f.ahead, f.N - f.u1 * f.c, f.N));
        if (shunting) {
          const VisVector_cl e = f.N + f.u1 * f.c;
          PushShunting(from, to, pose, parent, depth, g, 1, Cubic(f.P, f.ahead, f.N, e), Back(e, f.N));
        }
      } else if (!mCanReverse) {
        if (mCanTurnOnSpot) PushStraight(from, to, f.line, parent, depth, g + htp, 1);
      } else {
        PushCurve(from, to, pose, parent, depth, g, 2, Cubic(f.P, f.behind, f.N + f.u1 * f.c, f.N));
        if (shunting) {
          const VisVector_cl e = f.N - f.u1 * f.c;
          PushShunting(from, to, pose, parent, depth, g, 2, Cubic(f.P, f.behind, f.N, e), Back(e, f.N));
        }
      }
      return;
    }
    // The headings differ too much for a cubic, so a fifth control point swings the curve out to
    // the side where the node lies.
    const VisVector_cl side0 = f.onLeft ? left0 : left0 * -1.0f;
    PushCurve(from, to, pose, parent, depth, g, 1, Quartic(f.P, f.ahead, f.ahead + side0, f.N - f.u1 * f.c, f.N));
    if (mCanReverse) {
      const VisVector_cl e = f.N + f.u1 * f.c;
      const VisVector_cl left1 = Left(f.u1) * f.c;
      const VisVector_cl side1 = f.onLeft ? left1 : left1 * -1.0f;
      // Driven backwards: it passes e, beyond N along its heading, and arrives along -u1, so the
      // vehicle faces u1.
      PushCurve(from, to, pose, parent, depth, g, 2, Quartic(f.P, f.behind, e + side1, e, f.N));
      if (shunting) {
        // A turn away and a second piece in the other direction that
        // arrives facing the node's heading.
        const VisVector_cl first = f.inFront ? f.ahead : f.behind;
        const VisVector_cl s = f.onLeft ? first - left1 : first + left1;
        const Bezier curve1 = MovesQuad(f.P, first, s);
        // The direction in which the first piece ends; the second must leave along it in reverse
        // or the vehicle would have to turn at s.
        const VisVector_cl tangent = UnitVector(curve1.GetDerivative(1.0f));
        // The second piece starts at s, not P, so it needs a reach of its own to keep its control
        // points from crossing.
        const float c2 = std::fmin(mCurveLength * 0.5f, (f.N - s).GetLength() * 0.5f);
        // Backwards the end tangent is -u1, forwards +u1.
        const VisVector_cl beside = f.inFront ? f.N + f.u1 * c2 : f.N - f.u1 * c2;
        // Leaves s against the tangent, which keeps the heading through the change of direction.
        const Bezier curve2 = Cubic(s, s - tangent * c2, beside, f.N);
        PushShunting(from, to, pose, parent, depth, g, f.inFront ? 1 : 2, curve1, curve2);
      }
    }
    return;
  }

  if (mUseCurves) {
    if (f.inFront)
      PushCurve(from, to, pose, parent, depth, g, 1, MovesQuad(f.P, f.ahead, f.N));
    else
      PushCurve(from, to, pose, parent, depth, g, 1,
                Cubic(f.P, f.ahead, f.onLeft ? f.ahead + left0 : f.ahead - left0, f.N));
    if (mCanReverse) {
      // A node behind takes the simple curve backwards. One in front takes the wider one, and only
      // if a exceeds 0.5235988; nearer the heading, backing away gains nothing over the forward
      // curve.
      if (!f.inFront) {
        PushCurve(from, to, pose, parent, depth, g, 2, MovesQuad(f.P, f.behind, f.N));
      } else if (a > 0.5235988f) {
        PushCurve(from, to, pose, parent, depth, g, 2,
                  Cubic(f.P, f.behind, f.onLeft ? f.behind + left0 : f.behind - left0, f.N));
      }
      if (shunting) {
        // Turns away from the node's side first, which brings the back round towards N for the
        // straight reverse.
        const VisVector_cl s = f.onLeft ? f.ahead - left0 : f.ahead + left0;
        const VisVector_cl t = s - UnitVector(f.N - s) * f.c;
        PushShunting(from, to, pose, parent, depth, g, 1, Cubic(f.P, f.ahead, s, t), Back(t, f.N));
        // The other order: back off away from N, then drive forwards to it.
        const VisVector_cl t2 = f.behind - UnitVector(f.N - f.behind) * f.c;
        PushShunting(from, to, pose, parent, depth, g, 2, MovesQuad(f.P, f.behind, t2), Back(t2, f.N));
      }
    }
  }

  // Close to an obstacle the curves may all be stopped, so two strict moves lead a little forwards
  // and a little backwards, to nodes that stand in for to.
  if (!mCanTurnOnSpot && mUseCurves && mCanReverse && shunting) {
    ECollisionObject* obstacle = ShapeOf(to->obstacle);
    // Stays false without an obstacle, so the extra nodes are made then too; otherwise from must
    // be within mClearance of the area or of the box's radius.
    bool far = false;
    if (obstacle != nullptr) {
      if (obstacle->GetKind() == ECollisionObject::kArea) {
        far = obstacle->GetOutlineDistance(from->position) > mClearance;
      } else if (ECollisionBox* box = obstacle->AsBox()) {
        const VisVector_cl d = from->position - box->GetBox().mCentre;
        far = d.GetLength() > box->GetBox().mRadiusXY + mClearance;
      }
    }
    if (!far) {
      const int n = obstacle != nullptr ? obstacle->GetOutline().GetCornerCount() : 0;
      const int32_t id = obstacle != nullptr ? to->obstacle : 0;
      // Keys beyond the real corner numbers, so that these approaches do not collide with those to
      // the corners: with n = 4 and corner 1 they are 5 and 9. Without an obstacle, -2 and -3
      // serve.
      const int32_t keys[2] = {obstacle != nullptr ? to->corner + n : -2,
                               obstacle != nullptr ? to->corner + 2 * n : -3};
      const VisVector_cl places[2] = {f.ahead, f.behind};
      for (int k = 0; k < 2; ++k) {
        if (!EnterApproach(f.P, f.h0, id, keys[k])) continue;
        // The node takes over the side, corner and walk of to, so a walk round the obstacle goes
        // on from the same place.
        SearchNode* node = AddWalkedCornerNode(id, to->side, to->corner, to->walk, places[k]);
        if (to->links.GetCount() > 0) {
          // The onward links are copied, so the search continues past to without having to reach
          // it; if there are none, the target's nodes are linked.
          for (int i = 0; i < to->links.GetCount(); ++i) node->AddLink(to->links[i]);
        } else {
          AddTargetNodes(node, false);
        }
        if (!from->HasLink(node->id)) PushStraight(from, node, pose, parent, depth, g, k == 0 ? 5 : 6);
      }
    }
  }

  if (mCanTurnOnSpot) PushStraight(from, to, f.line, parent, depth, g + htp, 1);
}

// Replaces a connection that enters or leaves an open house, or would run through one, by
// connections to door nodes. Returns false when the caller should push the direct moves, and true
// when they are not wanted.
bool ERouterLocalSearch::RouteThroughDoors(SearchNode* from, SearchNode* to, const RouterPose& pose, int32_t parent,
                                           int32_t depth, float g) {
  // A door is itself the end of such a detour; this test also ends the recursion through Connect
  // below.
  if ((mParameter & RCF_NO_AVOIDANCE) || to->IsDoor()) return false;
  ERouteFinder* router = ERouteFinder::GetInstance();
  if (router == nullptr) return false;
  RouterWorld& world = GetRouterWorld();
  const VisVector_cl& P = pose.position;
  const VisVector_cl& N = to->position;
  EGenericObject* hP = HouseAt(P, false);
  EGenericObject* hN = HouseAt(N, false);
  // Both ends in the same house need no door.
  if (hP == hN && hP != nullptr) return false;

  struct Door {
    VisVector_cl point;
    int code;
  };
  Door doors[2];
  int count = 0;
  EGenericObject* house = nullptr;
  bool floor = true;

  if (hP == nullptr && hN == nullptr) {
    house = HouseAt(N, true);
    const OrientedBox* box = house != nullptr ? router->GetOpenHouseArea(house) : nullptr;
    if (box == nullptr) return false;
    const float hx = box->mExtents.x, hy = box->mExtents.y;
    if (hx <= 0.0f || hy <= 0.0f) return false;
    // Into the box's own frame, where the ends of the house lie at x = -hx and hx and its side
    // walls at y = -hy and hy.
    const VisVector_cl lp = box->mRotation.TransposedMul(P - box->mCentre);
    // Goes on only if P lies beyond one of the ends; from beside the house the direct moves are
    // tried.
    if (std::fabs(lp.x / hx) <= 1.0f) return false;
    const float sx = lp.x > 0.0f ? hx : -hx;
    const float d = hy + mClearance;
    auto world0 = [&](float x, float y) { return box->mCentre + box->mRotation * VisVector_cl(x, y, 0.0f); };
    // Two points level with the near end and mClearance outside the side walls. With hx = 10, hy =
    // 5, clearance 1 and lp.x = 14 they are (10, -6) and (10, 6), coded 21 and 20.
    const VisVector_cl a = world0(sx, -d), b = world0(sx, d);
    VisVector_cl o1, o2;
    // Only a way that crosses the line between the two points is led round.
    if (IntersectSegments(from->position, N, a, b, o1, o2) != 1) return false;
    doors[count++] = Door{b, lp.x > 0.0f ? 20 : 22};
    doors[count++] = Door{a, lp.x > 0.0f ? 21 : 23};
    floor = false;
  } else {
    // If the ends lie in two different houses, the one being left is dealt with first.
    const bool leaving = hP != nullptr;
    house = leaving ? hP : hN;
    const OrientedBox* box = router->GetOpenHouseArea(house);
    if (box == nullptr) return false;
    const float hx = box->mExtents.x, hy = box->mExtents.y;
    if (hx <= 0.0f || hy <= 0.0f) return true;
    // The door point lies one unit past the end wall in the direction of travel, outside when
    // leaving and inside when entering: with hx = 10, at 11 or 9.
    const float face = leaving ? hx + 1.0f : hx - 1.0f;
    // Keeps the door point mClearance away from the side walls.
    const float c = hy - mClearance;
    const VisVector_cl outside = leaving ? N : P;
    const VisVector_cl lo = box->mRotation.TransposedMul(outside - box->mCentre);
    auto world0 = [&](float x, float y) { return box->mCentre + box->mRotation * VisVector_cl(x, y, 0.0f); };
    const int base = leaving ? 0 : 10;
    // From beyond an end only the door there is used, at the place CrossSegmentWithLine gives for
    // the way. From beside the house both doors are offered, each at the edge nearer to the
    // outside point.
    if (std::fabs(lo.x / hx) > 1.0f) {
      const float sx = lo.x > 0.0f ? face : -face;
      const VisVector_cl point = CrossSegmentWithLine(world0(sx, -c), world0(sx, c), from->position, N);
      doors[count++] = Door{point, base + (lo.x > 0.0f ? 0 : 1)};
    } else {
      const float sy = lo.y > 0.0f ? c : -c;
      // Entering with lo.y below zero gives 10 + 4, so the two doors are coded 14 and 15.
      const int first = base + (lo.y > 0.0f ? 2 : 4);
      doors[count++] = Door{world0(face, sy), first};
      doors[count++] = Door{world0(-face, sy), first + 1};
    }
    // A door point off the map is not used while the point outside lies on it.
    int kept = 0;
    for (int i = 0; i < count; ++i) {
      if (world.HasAreaPolygon() && !world.IsInsideAreaPolygon(doors[i].point.x, doors[i].point.y) &&
          world.IsInsideAreaPolygon(outside.x, outside.y))
        continue;
      // Packs the kept doors to the front; kept is never larger than i, so no door is overwritten
      // before it has been read.
      doors[kept++] = doors[i];
    }
    count = kept;
  }

  const int32_t houseId = world.GetId(world.ActorOf(house));
  for (int i = 0; i < count; ++i) {
    VisVector_cl point = doors[i].point;
    // Doors into a house stand on its floor; the points that lead round it take the ground height.
    point.z = floor ? world.GetFloorHeight(point) : world.GroundHeightAt(point.x, point.y);
    SearchNode* door = AddDoorNode(point, doors[i].code, houseId);
    // The direct link is removed only once a door takes its place, so it stays if no door was
    // kept.
    from->RemoveLink(to->id);
    from->AddLink(door->id);
    door->AddLink(to->id);
    // The depth and cost are passed on unchanged because the door moves start from the same pose
    // as the move they replace.
    Connect(from, door, pose, parent, depth, g, false);
  }
  return true;
}
