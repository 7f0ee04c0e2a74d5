/*
 * Gives the fixture classes small bodies with predictable results, so that a call through a wrong
 * virtual slot or a read at a wrong offset shows as a wrong number.
 */
#include "tests/Scripting/generator/fixturenatives.h"

namespace FixtureApi {

Shape::~Shape() = default;
float Shape::Area() const { return 0.0f; }
int Shape::Name() { return 100 + mId; }
int Shape::GetId() const { return mId; }

Circle::Circle(int id_, float radius_) : Shape(id_), radius(radius_) {}
Circle::~Circle() = default;
float Circle::Area() const { return 3.0f * radius * radius; }
void Circle::Grow(float by_) { radius += by_; }
void Circle::Shrink(float by_) { radius -= by_; }

Record::Record() : owner(nullptr) {
  // Sum reads the same storage as ints, so a fresh record must sum to 0.
  for (Word& w : words) w.p = nullptr;
}
int Record::Sum() const {
  int sum = 0;
  for (const Word& w : words) sum += w.i;
  return sum;
}

int Calc::Twice(int i) { return 2 * i; }
float Calc::Half(float f) { return f / 2.0f; }

float Outer::Sum(const Outer::Inner* inner_) { return inner_ != nullptr ? inner_->a + inner_->b : 0.0f; }

Misplaced::Misplaced() : Shape(9) {}
int Misplaced::Second() { return 2; }
int Misplaced::First() { return 1; }

}  // namespace FixtureApi
