#pragma once
// Whether the test program is built with the address sanitizer. The sanitizer run leaves out
// what only repeats work the normal run checks at full speed (a run played a second time to
// compare it with the first, the same program started many times over): the sanitizers find
// nothing in a repetition that the first run did not show them. devtools/test.sh lists these.
#if defined(__SANITIZE_ADDRESS__)
#define KV4_UNDER_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KV4_UNDER_SANITIZER 1
#endif
#endif

#ifdef KV4_UNDER_SANITIZER
inline constexpr bool kUnderSanitizer = true;
#else
inline constexpr bool kUnderSanitizer = false;
#endif
