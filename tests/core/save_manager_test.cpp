#include "core/save_manager.h"
#include <gtest/gtest.h>
TEST(Smoke, Build) { EXPECT_EQ(pexo::SaveManager::VERSION, 5); }
