#include "audio/audio.h"

#include <gtest/gtest.h>

TEST(Audio, Placeholder) { SUCCEED(); }
