// A headless engine with helpers to build animated objects from controller JSON written in the test.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/core/Core.h"
#include "support/EngineFixture.h"

namespace animtest {

class AnimTest : public testsupport::EngineTest {
protected:
    // A controller parsed from `json`; fails the test when it does not parse.
    static engine::AssetRef<engine::AnimatorController> Controller(std::string_view json) {
        std::string error;
        auto parsed = engine::AnimatorController::Parse(nlohmann::json::parse(json), "test", error);
        EXPECT_TRUE(parsed.has_value()) << error;
        if (!parsed) return {};
        return engine::AssetRef<engine::AnimatorController>(
            std::make_shared<engine::AnimatorController>(std::move(*parsed)));
    }

    // An object "Rig" with the children named in `children` ("Bone", "Arm/Hand") and an animator
    // running `json`.
    engine::Animator* Animated(std::string_view json,
                               std::initializer_list<const char*> children = {"Bone"}) {
        engine::GameObject* root = engine::GameObject::Create("Rig");
        for (const char* path : children) {
            engine::Transform* parent = &root->transform();
            std::string_view rest(path);
            while (!rest.empty()) {
                const size_t slash = rest.find('/');
                const std::string name(rest.substr(0, slash));
                engine::Transform* found = parent->Find(name);
                parent = found ? found : &engine::GameObject::Create(name, parent)->transform();
                rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
            }
        }
        auto* anim = root->AddComponent<engine::Animator>();
        anim->SetController(Controller(json));
        return anim;
    }

    static engine::Transform& Child(engine::Animator* anim, std::string_view path) {
        return *anim->transform().Find(path);
    }
};

}  // namespace animtest
