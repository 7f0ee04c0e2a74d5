// Math and Vector of the script API: the edge cases of their members, the
// game generator behind Math::rand, and the reference outputs seen by scripts.
#include <gtest/gtest.h>

#include <cmath>

#include "Scripting/scriptmath.h"
#include "Scripting/vector.h"
#include "baselib/core/gamerandom.h"
#include "tests/Scripting/scriptworld.h"

namespace ScriptApi {
namespace {

// Checks the script API's math first by direct C++ calls and then from a running script. The
// direct tests pin exact results, including those for negative, null and zero input, and the calls
// that write their result back into their own arguments. The random test depends on the
// generator's shared state, so it seeds, records and seeds again before comparing. The last test
// starts a script and reads its globals and expressions back through the fixture.
TEST(ScriptMath, EdgeCases) {
  EXPECT_EQ(Math::sqrti(15), 3);
  EXPECT_EQ(Math::sqrti(16), 4);
  EXPECT_EQ(Math::sqrti(-4), 0) << "a negative number has no root";
  EXPECT_FLOAT_EQ(Math::atan(1.0f), static_cast<float>(M_PI / 4));
  EXPECT_FLOAT_EQ(Math::atan2(1.0f, -1.0f), static_cast<float>(3 * M_PI / 4));
  EXPECT_EQ(Math::sqr(-3.0f), 9.0f);
  EXPECT_EQ(Math::abs(-7), 7);
  EXPECT_EQ(Math::VectorLen(3.0f, 4.0f, 12.0f), 13.0f);
  EXPECT_EQ(Math::dist(0.0f, 0.0f, 3.0f, 4.0f), 5.0f);
  // dist2 is the squared distance, with no root taken: 3*3 + 4*4 = 25, where dist would give 5.
  EXPECT_EQ(Math::dist2(1.0f, 1.0f, 4.0f, 5.0f), 25.0f);
  EXPECT_EQ(Math::dist(0.0f, 0.0f, 0.0f, 2.0f, 3.0f, 6.0f), 7.0f);
  EXPECT_EQ(Math::atoi("42x"), 42);
  EXPECT_EQ(Math::atoi(nullptr), 0);
  EXPECT_FLOAT_EQ(Math::atof("2.5"), 2.5f);
  float x = 1.0f, y = 0.0f, z = 0.0f, cx = 0.0f, cy = 1.0f, cz = 0.0f;
  // The second vector is both input and output: (1,0,0) x (0,1,0) overwrites it with (0,0,1).
  Math::CrossProduct(x, y, z, cx, cy, cz);
  EXPECT_EQ(cx, 0.0f);
  EXPECT_EQ(cy, 0.0f);
  EXPECT_EQ(cz, 1.0f);
  float nx = 0.0f, ny = 0.0f, nz = 0.0f;
  Math::NormalizeVector(nx, ny, nz);
  EXPECT_EQ(nx + ny + nz, 0.0f) << "a zero vector stays";
  nx = 0.0f, ny = 3.0f, nz = 4.0f;
  Math::NormalizeVector(nx, ny, nz);
  EXPECT_FLOAT_EQ(ny, 0.6f);
}

TEST(ScriptMath, MatricesInRowOrder) {
  // A quarter turn about z: x goes to y.
  const float turn[9] = {0, -1, 0, 1, 0, 0, 0, 0, 1};
  float x = 1.0f, y = 0.0f, z = 5.0f;
  // Row order gives y = 1*1 + 0*0 + 0*5 = 1; reading the matrix by columns would give -1.
  Math::RotateVector(x, y, z, turn);
  EXPECT_EQ(x, 0.0f);
  EXPECT_EQ(y, 1.0f);
  EXPECT_EQ(z, 5.0f);
  float twice[9] = {0, -1, 0, 1, 0, 0, 0, 0, 1};
  // The product replaces the first matrix; two quarter turns make a half turn.
  Math::MultiplyMatrices(twice, turn);
  const float half[9] = {-1, 0, 0, 0, -1, 0, 0, 0, 1};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(twice[i], half[i]) << i;
  float none[9];
  Math::EulerToMatrix(0.0f, 0.0f, 0.0f, none);
  // Indices 0, 4 and 8 are the diagonal, so zero angles must give the identity.
  for (int i = 0; i < 9; ++i) EXPECT_FLOAT_EQ(none[i], i % 4 == 0 ? 1.0f : 0.0f) << i;
}

TEST(ScriptMath, RandIsTheGameGenerator) {
  GameSRand(1234);
  int expected[20];
  for (int& value : expected) value = GameRand();
  // The same seed restarts the sequence, so Math::rand must consume exactly one GameRand value per
  // call to stay in step.
  GameSRand(1234);
  for (int value : expected) {
    const int drawn = Math::rand();
    EXPECT_EQ(drawn, value);
    EXPECT_LE(drawn, Math::RANDMAX);
    EXPECT_GE(drawn, 0);
  }
}

TEST(ScriptVector, NormalsAndOperators) {
  // A length of 0.0000005 counts as zero: the normal is the zero vector, not a unit vector along
  // z.
  Vector tiny(0.0f, 0.0f, 0.0000005f);
  EXPECT_EQ(tiny.GetNormal().GetLen(), 0.0f);
  Vector v(3.0f, 0.0f, 4.0f);
  const Vector n = v.GetNormal();
  EXPECT_FLOAT_EQ(n.x, 0.6f);
  EXPECT_FLOAT_EQ(n.z, 0.8f);
  const float two = 2.0f;
  EXPECT_EQ((v * two).GetLen(), 10.0f);
  EXPECT_EQ((v - v).GetLen(), 0.0f);
}

using ScriptMathWorld = ScriptWorldFixture;

TEST_F(ScriptMathWorld, ScriptsSeeTheConstantAndTheReferenceOutputs) {
  const int pid = Start("math.script",
                        "float cx = 0.0f, cy = 1.0f, cz = 0.0f;\n"
                        "void OnLoad() { Math::CrossProduct(1.0f, 0.0f, 0.0f, cx, cy, cz); }\n"
                        "int Biggest() { int m = 0; for (int i = 0; i < 1000; ++i) { int r = Math::rand();"
                        " if (r > m) m = r; } return m; }\n");
  ASSERT_GT(pid, 0) << console.All();
  EXPECT_EQ(EvalInt(pid, "Math::RANDMAX"), 32767);
  EXPECT_EQ(EvalReal(pid, "cz"), 1.0);
  // cy starts at 1, so reading 0 shows that the call in OnLoad wrote through to the script's
  // global.
  EXPECT_EQ(EvalReal(pid, "cy"), 0.0);
  EXPECT_LE(EvalInt(pid, "Biggest()"), 32767);
  EXPECT_EQ(EvalInt(pid, "Math::sqrti(15)"), 3);
  // The script's result has float precision, so comparing it exactly with the double M_PI / 4
  // would fail.
  EXPECT_NEAR(EvalReal(pid, "Math::atan(1.0f)"), M_PI / 4, 1e-6);
  EXPECT_EQ(EvalReal(pid, "(Vector(3.0f, 0.0f, 4.0f) * 2.0f).GetLen()"), 10.0);
}

}  // namespace
}  // namespace ScriptApi
