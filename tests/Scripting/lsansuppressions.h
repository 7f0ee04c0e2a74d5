#pragma once
// The leak checker's suppressions of the script tests: one test abandons an interpreter whose
// parser was stopped by an exception, and what the skipped clean-ups inside the compiler leave
// is not ours to free. Weak, as every test file that needs it includes it.
extern "C" __attribute__((weak)) const char* __lsan_default_suppressions() { return "leak:libclang-cpp.so\n"; }
