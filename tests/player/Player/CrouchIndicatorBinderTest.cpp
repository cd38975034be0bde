/*
 * Checks that a HUD icon hands its image and posture sprites to the player's body, which then
 * swaps the sprite whenever the crouch toggles. The tests make the icon before or after the body
 * and step the scene to let the two connect. They also cover a missing sprite and a missing body.
 */
#include "player/Player/CrouchIndicatorBinder.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "tests/player/PlayerRig.h"

using namespace engine;
using namespace playertest;

namespace {

class CrouchIndicator : public PlayerTest {
protected:
    // The HUD's icon: an image with the binder beside it, made before or after the body.
    CrouchIndicatorBinder* MakeIcon() {
        GameObject* icon = GameObject::Create("PostureIcon");
        RectTransform::Of(*icon);
        image = icon->AddComponent<Image>();
        binder = icon->AddComponent<CrouchIndicatorBinder>();
        binder->standingSprite = AssetRef<Texture>(standing);
        binder->crouchingSprite = AssetRef<Texture>(crouching);
        return binder;
    }

    // The textures have the same size, so the tests tell them apart by pointer.
    std::shared_ptr<Texture> standing = std::make_shared<Texture>(2, 2);
    std::shared_ptr<Texture> crouching = std::make_shared<Texture>(2, 2);
    Image* image = nullptr;
    CrouchIndicatorBinder* binder = nullptr;
};

TEST_F(CrouchIndicator, HandsItsImageToTheBodyWhichShowsEachPosture) {
    Floor();
    MakeIcon();
    MakePlayer();
    // The icon came first and had no body to find when it was made, so the link has to be in place
    // after this step.
    StepPhysics();
    EXPECT_EQ(controller->crouchImage.Get(), image);
    EXPECT_EQ(image->sprite.Get(), standing.get()) << "the current posture at scene start";
    controller->ToggleCrouch();
    EXPECT_EQ(image->sprite.Get(), crouching.get());
    controller->ToggleCrouch();
    EXPECT_EQ(image->sprite.Get(), standing.get());
}

TEST_F(CrouchIndicator, ShowsACrouchThatStartedBeforeTheHud) {
    Floor();
    MakePlayer();
    StepPhysics();
    // There is no image to update yet, so the icon has to pick up the current posture when it
    // connects.
    controller->ToggleCrouch();
    MakeIcon();
    StepPhysics();
    EXPECT_EQ(image->sprite.Get(), crouching.get());
}

TEST_F(CrouchIndicator, LeavesTheBodysOwnSpritesWhenItHasNone) {
    Floor();
    MakePlayer();
    auto own = std::make_shared<Texture>(4, 4);
    controller->crouchingSprite = AssetRef<Texture>(own);
    MakeIcon();
    // An empty sprite on the icon must not replace the one the body already has.
    binder->crouchingSprite = AssetRef<Texture>();
    StepPhysics();
    controller->ToggleCrouch();
    EXPECT_EQ(image->sprite.Get(), own.get());
}

TEST_F(CrouchIndicator, WithoutABodyLogsOnceAndLeavesTheIcon) {
    MakeIcon();
    // Gives the icon a known sprite, so the test can see that it is left alone.
    image->sprite = AssetRef<Texture>(standing);
    LogCapture capture;
    Step(3);
    int warnings = 0;
    for (const LogLine& line : capture.Lines())
        warnings += line.text.find("[CrouchIndicatorBinder]") != std::string::npos;
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(image->sprite.Get(), standing.get());
}

}  // namespace
