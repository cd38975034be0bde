// The emissive pulse: its colour over game time, and what it does with renderers.
#include "world/Info/EmissivePulse.h"

#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

TEST(EmissivePulseColour, SpeedZeroHoldsHalfWayAndReversedBoundsStillPulse) {
    const Color base{1, 1, 1, 1};
    // Half-way 1.0 linear is 1.0 gamma-encoded.
    EXPECT_NEAR(EmissivePulse::ColorAt(base, 0, 2, 0, 12.3).r, 1.0f, 1e-5f);
    // A quarter period in: the top of the pulse; with the bounds swapped it is the bottom.
    EXPECT_NEAR(EmissivePulse::ColorAt(base, 0, 1, 1, 0.25).r, 1.0f, 1e-5f);
    EXPECT_NEAR(EmissivePulse::ColorAt(base, 1, 0, 1, 0.25).r, 0.0f, 1e-5f);
    // sRGB encoding of 0.5 linear, all four channels scaled.
    const Color c = EmissivePulse::ColorAt({0.8f, 0.9f, 1.0f, 1.0f}, 0.5f, 0.5f, 2.2f, 3.0);
    EXPECT_NEAR(c.b, 0.735357f, 1e-4f);
    EXPECT_NEAR(c.r, 0.8f * 0.735357f, 1e-4f);
    EXPECT_NEAR(c.a, 0.735357f, 1e-4f);
}

class EmissivePulseTest : public testsupport::EngineTest {};

TEST_F(EmissivePulseTest, GathersInactiveRenderersSkipsDestroyedOnesAndFreezesWhenOff) {
    GameObject* root = GameObject::Create("Car");
    root->SetActive(false);
    GameObject* a = GameObject::Create("A", &root->transform());
    auto* ra = a->AddComponent<MeshRenderer>();
    GameObject* b = GameObject::Create("B", &root->transform());
    b->SetActive(false);
    auto* rb = b->AddComponent<MeshRenderer>();
    auto* pulse = root->AddComponent<EmissivePulse>();
    root->SetActive(true);
    ASSERT_EQ(pulse->renderers.size(), 2u);
    EXPECT_TRUE(ra->material()->IsKeywordEnabled("_EMISSION"));
    EXPECT_TRUE(rb->material()->IsKeywordEnabled("_EMISSION"));
    Destroy(b);
    Step(10, 0.05f);
    EXPECT_TRUE(ra->hasEmissionOverride());
    const Color frozen = ra->emission();
    pulse->SetEnabled(false);
    Step(3, 0.05f);
    EXPECT_EQ(ra->emission(), frozen);
}

}  // namespace
