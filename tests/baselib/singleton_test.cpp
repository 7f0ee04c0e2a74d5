#include "baselib/core/singleton.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "baselib/strings/pooledname.h"

namespace {

int gConstructed = 0;

class Counter : public Singleton<Counter> {
 public:
  Counter() { ++gConstructed; }
  int value = 0;
};

class Loud : public Singleton<Loud> {
 public:
  ~Loud() override {
    static int deletions = 0;
    std::fprintf(stderr, "deleted #%d\n", ++deletions);
  }
};

class Other : public Singleton<Other> {
 public:
  ~Other() override { std::fprintf(stderr, "other deleted\n"); }
};

TEST(Singleton, GetInstanceCreatesOnceAndCreateKeepsIt) {
  gConstructed = 0;  // a repeated run counts anew
  Counter* a = Counter::GetInstance();
  ASSERT_NE(a, nullptr);
  a->value = 5;
  Counter::Create();
  EXPECT_EQ(Counter::GetInstance(), a);
  EXPECT_EQ(Counter::GetInstance()->value, 5);
  EXPECT_EQ(gConstructed, 1);
  Counter::Destroy();
  EXPECT_TRUE(Counter::IsDestroyed());
  // Built again after destruction: a new instance, which callers may use again.
  Counter* b = Counter::GetInstance();
  EXPECT_EQ(gConstructed, 2);
  EXPECT_EQ(b->value, 0);
  EXPECT_FALSE(Counter::IsDestroyed());
  Counter::Destroy();
  EXPECT_TRUE(Counter::IsDestroyed());
}

TEST(SingletonDeathTest, TheDestroyerDeletesAtExit) {
  EXPECT_EXIT(
      {
        Loud::GetInstance();
        Other::GetInstance();
        std::exit(0);
      },
      testing::ExitedWithCode(0), "deleted #1\n");
}

TEST(SingletonDeathTest, ExplicitDestructionIsNotRepeatedAtExit) {
  EXPECT_EXIT(
      {
        Loud::GetInstance();
        Loud::Destroy();
        std::fprintf(stderr, "after destroy\n");
        std::exit(0);
      },
      testing::ExitedWithCode(0), "^deleted #1\nafter destroy\n$");
}

TEST(SingletonDeathTest, DeletingTheInstanceDirectlyIsNoDoubleDelete) {
  EXPECT_EXIT(
      {
        delete Loud::GetInstance();
        std::exit(0);
      },
      testing::ExitedWithCode(0), "^deleted #1\n$");
}

TEST(Singleton, DestroyingAnotherObjectOfTheClassKeepsTheInstance) {
  Counter* instance = Counter::GetInstance();
  instance->value = 7;
  { Counter local; }
  EXPECT_EQ(Counter::GetInstance(), instance);
  EXPECT_EQ(instance->value, 7);
  Counter::Destroy();
}

TEST(PooledName, ComparesWithoutCase) {
  const PooledName name("Texture");
  EXPECT_TRUE(name == "TEXTURE");
  EXPECT_TRUE(name < "zebra");
  EXPECT_TRUE(name > "APPLE");
  EXPECT_TRUE(PooledName("a") < PooledName("B"));
  EXPECT_TRUE(PooledName(nullptr) == "");
}

}  // namespace
