#pragma once
// A native that differs from its row in mismatch.api: its parameter is a float.

namespace MismatchApi {
namespace Calc {
int Twice(float i);
}  // namespace Calc
}  // namespace MismatchApi
