#pragma once
// The natives of the generator's fixture tables (fixture.api).

namespace FixtureApi {

class Shape {
 public:
  explicit Shape(int id_) : mId(id_) {}
  virtual ~Shape();
  virtual float Area() const;
  virtual int Name();
  int GetId() const;

 private:
  int mId;
};

class Circle : public Shape {
 public:
  Circle(int id_, float radius_);
  ~Circle() override;
  float Area() const override;
  virtual void Grow(float by_);
  virtual void Shrink(float by_);

  float radius;
};

union Word {
  float f;
  int i;
  void* p;
};

struct Record {
  Record();
  int Sum() const;

  Shape* owner;
  Word words[4];
};

class Calc {
 public:
  static constexpr int LIMIT = 7;
  static int Twice(int i);
  static float Half(float f);
};

namespace Outer {
enum Mode { MODE_A = 1, MODE_B = 2 };
struct Inner {
  float a;
  float b;
};
float Sum(const Outer::Inner* inner_);
}  // namespace Outer

// Its two virtual members stand in the other order than the table's slots.
class Misplaced : public Shape {
 public:
  Misplaced();
  virtual int Second();
  virtual int First();
};

}  // namespace FixtureApi
