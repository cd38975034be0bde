/*
 * Checks that the static facade gives the same values as a source with the same seed. Both sides
 * must draw in the same order, as each draw moves the state.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

using engine::Random;
using engine::RandomSource;

namespace {

TEST(Random, FacadeFollowsTheSeededSequenceOfItsSource) {
    Random::InitState(99);
    RandomSource reference(99);
    EXPECT_EQ(Random::value(), reference.Value());
    EXPECT_EQ(Random::Range(0, 10), reference.Range(0, 10));
    EXPECT_EQ(Random::Range(1.0f, 2.0f), reference.Range(1.0f, 2.0f));
    EXPECT_EQ(Random::insideUnitCircle(), reference.InsideUnitCircle());
    EXPECT_EQ(Random::onUnitSphere(), reference.OnUnitSphere());
    EXPECT_EQ(Random::insideUnitSphere(), reference.InsideUnitSphere());

    const engine::RandomState saved = Random::state();
    // Drawn after the state was saved, so restoring it must repeat this value.
    const float next = Random::value();
    Random::SetState(saved);
    EXPECT_EQ(Random::value(), next);
}

}  // namespace
