/*
 * Checks that the body passes its walking speed to an animator and that the hands switch between
 * idle and walk with it. One test wires the animator onto the rig by hand, the other loads the
 * player prefab and expects the animator to come with it.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneManager.h"
#include "player/Player/FPSCharacterController.h"
#include "tests/player/PlayerRig.h"

using namespace engine;
using namespace playertest;

namespace {

TEST_F(PlayerTest, BodySetsMoveSpeedAndTheHandsSwayWithTheWalk) {
    Floor();
    MakePlayer();
    MakeStick();
    // The walk animation moves this object, so it is made before the animator gets its controller.
    Transform* sway = &GameObject::Create("HandSway", &camera->transform())->transform();
    auto* anim = controller->gameObject().AddComponent<Animator>();
    anim->SetController(AssetRef<AnimatorController>::Load("Animators/PlayerHands"));
    ASSERT_NE(anim->runtimeController(), nullptr);
    StepPhysics(5);
    EXPECT_EQ(controller->animator.Get(), anim) << "taken from the body's own object at scene start";
    EXPECT_NEAR(anim->GetFloat("MoveSpeed"), 0.0f, 0.05f);
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Idle"));

    HoldStick({0, 1});
    // Gives the walk time to reach a steady speed before it is compared with the measured one.
    StepPhysics(30);
    // The horizontal speed the body really walks at (its rigid body's velocity lacks the walk).
    EXPECT_NEAR(anim->GetFloat("MoveSpeed"), MeasureSpeed(10), 0.05f);
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Walk"));
    EXPECT_GT(glm::length(sway->localPosition()), 1e-4f) << "the walk sway moves the hands";

    ReleaseStick();
    // Leaves time for the speed to drop and for the change back to Idle to finish.
    StepPhysics(60);
    EXPECT_NEAR(anim->GetFloat("MoveSpeed"), 0.0f, 0.05f);
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

TEST_F(PlayerTest, ThePlayerPrefabCarriesItsHandsAnimator) {
    // Capturing starts before the load, so messages logged while the prefab is being created count
    // too.
    LogCapture log;
    // The scene holds just the prefab, so the animator found below cannot come from the test's own
    // setup.
    ASSERT_TRUE(SceneManager::LoadSceneFromJson(
        nlohmann::json::parse(R"({"objects": [{"id": 1, "prefab": "Prefabs/Player"}]})"), "PrefabOnly"));
    StepPhysics(2);
    auto* body = FindObjectOfType<FPSCharacterController>();
    ASSERT_NE(body, nullptr);
    Animator* anim = body->animator.Get();
    ASSERT_NE(anim, nullptr);
    EXPECT_NE(anim->runtimeController(), nullptr);
    EXPECT_TRUE(anim->HasParameter("MoveSpeed", AnimatorParameterType::Float));
    EXPECT_FALSE(log.ContainsFragment("[Animator]")) << "every animated child is there";
}

}  // namespace
