#include <gtest/gtest.h>

#include "tests/common/GameFixture.h"

namespace game {
namespace {
class CoverLevelTest : public engine::test::GameFixture {};
TEST_F(CoverLevelTest, Placeholder) {}
}  // namespace
}  // namespace game
