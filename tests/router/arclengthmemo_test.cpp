#include "router/arclengthmemo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "baselib/core/gamerandom.h"
#include "baselib/core/geometry.h"
#include "router/erouterpath.h"

namespace arclengthmemotest {

VisVector_cl V(float x, float y, float z = 0.0f) { return VisVector_cl(x, y, z); }

Bezier Quadratic(const VisVector_cl& a, const VisVector_cl& b, const VisVector_cl& c) {
  Bezier curve;
  curve.InitQuadratic(a, b, c);
  return curve;
}

Bezier Cubic(const VisVector_cl& a, const VisVector_cl& b, const VisVector_cl& c, const VisVector_cl& d) {
  Bezier curve;
  curve.InitCubic(a, b, c, d);
  return curve;
}

Bezier Quartic(const VisVector_cl& a, const VisVector_cl& b, const VisVector_cl& c, const VisVector_cl& d,
               const VisVector_cl& e) {
  Bezier curve;
  curve.InitQuartic(a, b, c, d, e);
  return curve;
}

// A follower's questions: every step a few lengths just ahead of where it is,
// then on by its step; forwards, backwards and in big jumps, on short curves
// and on curves thousands long (whose bisections go deepest).
TEST(ArcLengthMemo, AnswersAsTheCurveItselfWhateverTheOrderOfTheQuestions) {
  const Bezier curves[] = {
      Quadratic(V(0, 0), V(300, 0), V(300, 400)),
      Cubic(V(0, 0), V(125, 0, 5), V(-200, 300), V(0, 700, 10)),
      Quartic(V(0, 0), V(50, 0), V(50, 50), V(0, 90), V(-40, 90)),
      Cubic(V(-6000, -3000), V(-5000, -2900), V(-4000, -3100), V(-3000, -3000)),
      Quadratic(V(0, 0), V(0, 0), V(0, 0)),  // no length at all
  };
  for (const Bezier& curve : curves) {
    ArcLengthMemo memo;
    for (float step : {5.0f, 0.7f, 37.0f}) {
      for (float s = -1.0f; s <= curve.mLength + 2.0f; s += step)
        for (float ahead : {0.0f, step, 2.0f * step, 15.0f, 30.0f, 45.0f})
          ASSERT_EQ(memo.GetParameterAtLength(curve, s + ahead), curve.GetParameterAtLength(s + ahead)) << s;
    }
    for (float s = curve.mLength; s >= 0.0f; s -= 13.0f)
      ASSERT_EQ(memo.GetParameterAtLength(curve, s), curve.GetParameterAtLength(s)) << s;
  }
}

// Questions about three curves in turn (two are kept), about a curve changed
// in place and about seeded curves of every degree all get the curve's own
// answers; on a follower's walk the kept lengths spare most of the work.
TEST(ArcLengthMemo, SwitchingAndChangedCurvesStillAnswerAsTheCurveAndRepeatsAreSpared) {
  Bezier a = Cubic(V(0, 0), V(1000, 0), V(2000, 500), V(3000, 500));
  Bezier b = Quadratic(V(0, 0), V(0, 800), V(600, 800));
  Bezier c = Quartic(V(0, 0), V(-500, 0), V(-500, -500), V(0, -900), V(400, -900));
  ArcLengthMemo memo;
  for (float s = 0.0f; s < 800.0f; s += 3.0f)
    for (Bezier* curve : {&a, &b, &c, &a})
      ASSERT_EQ(memo.GetParameterAtLength(*curve, s), curve->GetParameterAtLength(s)) << s;
  a.InitCubic(V(0, 0), V(1000, 0), V(2000, -500), V(3000, -500));  // the same length, another shape
  for (float s = 0.0f; s < a.mLength; s += 11.0f)
    ASSERT_EQ(memo.GetParameterAtLength(a, s), a.GetParameterAtLength(s)) << s;

  GameSRand(71);
  auto coordinate = [] { return (static_cast<float>(GameRand()) / 32767.0f - 0.5f) * 6000.0f; };
  for (int round = 0; round < 30; ++round) {
    VisVector_cl p[5];
    for (VisVector_cl& point : p) point = V(coordinate(), coordinate(), coordinate() * 0.01f);
    const Bezier curve = round % 3 == 0   ? Quadratic(p[0], p[1], p[2])
                         : round % 3 == 1 ? Cubic(p[0], p[1], p[2], p[3])
                                          : Quartic(p[0], p[1], p[2], p[3], p[4]);
    ArcLengthMemo fresh;
    for (float s = 0.0f; s <= curve.mLength + 1.0f; s += 1.0f + curve.mLength / 90.0f)
      ASSERT_EQ(fresh.GetParameterAtLength(curve, s), curve.GetParameterAtLength(s)) << round << " " << s;
  }

  // A follower's walk: each step five lengths just ahead, then on by 5.
  ArcLengthMemo counted;
  int64_t alone = 0;
  for (float at = 0.0f; at < 2000.0f; at += 5.0f)
    for (float ahead : {5.0f, 10.0f, 15.0f, 30.0f, 45.0f}) {
      ArcLengthMemo fresh;
      fresh.GetParameterAtLength(a, at + ahead);
      alone += fresh.GetEvaluations();
      counted.GetParameterAtLength(a, at + ahead);
    }
  EXPECT_LT(counted.GetEvaluations() * 4, alone);
}

// A follower's look-ahead asks at nearly the same lengths a few steps later:
// most of those are answered from the ranges kept, all as the curve answers.
TEST(ArcLengthMemo, AFollowersLookAheadIsAnsweredMostlyFromTheRangesAsTheCurveAnswers) {
  const Bezier curve = Cubic(V(0, 0), V(1000, 0), V(2000, 500), V(3000, 500));
  ArcLengthMemo memo;
  int asked = 0;
  for (float at = 0.0f; at < 2500.0f; at += 10.0f) {
    float look = at;
    ASSERT_EQ(memo.GetParameterAtLength(curve, at + 10.0f), curve.GetParameterAtLength(at + 10.0f)) << at;
    for (int i = 0; i < 5; ++i) {
      look += 30.0f;
      ASSERT_EQ(memo.GetParameterAtLength(curve, look), curve.GetParameterAtLength(look)) << at << " " << i;
    }
    asked += 6;
  }
  EXPECT_GT(memo.GetRangeAnswers() * 2, asked);
}

// Lengths at a hair either side of where a bisection step changes its way
// (0.2 from a length it tried) or where a kept range ends (0.19 and 0.25
// from it), asked in both orders after the question that kept the range:
// every answer is the curve's. Also on a curve millions long, whose floats
// are half a unit apart.
TEST(ArcLengthMemo, LengthsAtTheEdgesOfTheStepsAndRangesAnswerAsTheCurve) {
  const Bezier curves[] = {Cubic(V(0, 0), V(125, 0, 5), V(-200, 300), V(0, 700, 10)),
                           Quadratic(V(0, 0), V(3.0e6f, 0), V(3.0e6f, 4.0e6f))};
  for (const Bezier& curve : curves) {
    for (float fraction : {0.13f, 0.5f, 0.77f}) {
      const float s = curve.mLength * fraction;
      std::vector<float> tried;
      Bezier::BisectForLength(
          s, curve.mLength, [&curve](int, uint32_t, float t) { return curve.GetLength(t); },
          [&tried](float length, int) { tried.push_back(length); });
      std::vector<float> probes;
      for (float length : tried)
        for (float offset : {-0.25f, -0.2f, -0.19f, 0.19f, 0.2f, 0.25f}) {
          float probe = length + offset;
          for (int i = 0; i < 3; ++i) probe = std::nextafter(probe, -1.0e30f);
          for (int i = 0; i < 7; ++i, probe = std::nextafter(probe, 1.0e30f)) probes.push_back(probe);
        }
      for (int order = 0; order < 2; ++order) {
        ArcLengthMemo memo;
        memo.GetParameterAtLength(curve, s);
        for (size_t i = 0; i < probes.size(); ++i) {
          const float probe = order == 0 ? probes[i] : probes[probes.size() - 1 - i];
          ASSERT_EQ(memo.GetParameterAtLength(curve, probe), curve.GetParameterAtLength(probe))
              << curve.mLength << " " << s << " " << probe;
        }
      }
    }
  }
  // NaN asks nothing kept and gets the curve's answer.
  const Bezier& curve = curves[0];
  ArcLengthMemo memo;
  memo.GetParameterAtLength(curve, 100.0f);
  const float nan = std::nanf("");
  EXPECT_EQ(memo.GetParameterAtLength(curve, nan), curve.GetParameterAtLength(nan));
  // Nor do the lengths of a curve through a NaN point.
  const Bezier broken = Cubic(V(0, 0), V(nan, 0), V(-200, 300), V(0, 700));
  ArcLengthMemo brokenMemo;
  for (float s : {10.0f, 10.0f, 300.0f, 10.05f})
    EXPECT_EQ(brokenMemo.GetParameterAtLength(broken, s), broken.GetParameterAtLength(s)) << s;
  EXPECT_EQ(brokenMemo.GetRangeAnswers(), 0);
}

// A kept pose is the curve's own: a curve moved along (the same differences,
// so the same slot and lengths) gets its own points, whichever was asked first.
TEST(ArcLengthMemo, KeptPosesAreThoseOfTheCurveAskedEvenBesideOneOfTheSameDifferences) {
  const Bezier here = Cubic(V(0, 0), V(1000, 0), V(2000, 500), V(3000, 500));
  const Bezier moved = Cubic(V(0, 64), V(1000, 64), V(2000, 564), V(3000, 564));
  ArcLengthMemo memo;
  for (float at = 0.0f; at < 600.0f; at += 5.0f)
    for (float ahead : {5.0f, 15.0f, 30.0f, 45.0f})
      for (const Bezier* curve : {&here, &here, &moved, &here}) {
        const float s = at + ahead;
        VisVector_cl point;
        float along = 0.0f;
        const float t = memo.GetPoseAtLength(*curve, s, point, along);
        ASSERT_EQ(t, curve->GetParameterAtLength(s)) << s;
        ASSERT_EQ(point, curve->GetPoint(t)) << s;
        ASSERT_EQ(along, VectorToAngle(curve->GetDerivative(t))) << s;
      }
  EXPECT_GT(memo.GetRangeAnswers(), 0);
  for (float s : {-5.0f, 0.0f, here.mLength, here.mLength + 5.0f}) {
    VisVector_cl point;
    float along = 0.0f;
    const float t = memo.GetPoseAtLength(here, s, point, along);
    EXPECT_EQ(point, here.GetPoint(t)) << s;
    EXPECT_EQ(along, VectorToAngle(here.GetDerivative(t))) << s;
  }
}

// A path's pose with a memo is the pose without one.
TEST(ArcLengthMemo, APathsPoseWithTheMemoIsItsPoseWithout) {
  ERouterPath path(ERouterPath::kCurves);
  path.AddNode(V(0, 0), 0.0f, 0);
  path.AddCurve(V(2000, 600), Cubic(V(0, 0), V(800, 0), V(1200, 600), V(2000, 600)), 0);
  path.AddCurve(V(2000, 1600), Quadratic(V(2000, 600), V(2600, 600), V(2000, 1600)), 2);
  ArcLengthMemo memo;
  for (float s = 0.0f; s <= path.GetLength() + 5.0f; s += 6.5f) {
    VisVector_cl p1, p2;
    float h1 = 0.0f, h2 = 0.0f;
    path.GetPositionAndDirection(s, p1, h1);
    path.GetPositionAndDirection(s, p2, h2, &memo);
    ASSERT_EQ(p1, p2) << s;
    ASSERT_EQ(h1, h2) << s;
  }
}

}  // namespace arclengthmemotest
