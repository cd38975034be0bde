// SceneLoaderGame: loads the next scene in the background behind the loading panel and holds the
// switch back until the bar has filled and, when asked, a minimum display time (real seconds) has
// passed. Runs on real time, so it works while game time is stopped. The engine cannot take back a
// load it has begun, so a second StartLoad while one is pending waits on that same load.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Task.h"

namespace engine {
class AsyncOperation;
}

class UILoadingFill;

class SceneLoaderGame : public engine::Behaviour {
public:
    engine::Ref<UILoadingFill> uiFill;
    std::string nextScene = "Game";
    bool autoStartOnEnable = false;
    bool enforceMinDisplayTime = false;
    float minSeconds = 0.35f;  // seconds of real time

    void StartLoad();
    bool IsLoading() const;

    void OnEnable() override;

private:
    engine::Task CoLoad(std::shared_ptr<engine::AsyncOperation> op);
    engine::TaskHandle loading_;
    std::shared_ptr<engine::AsyncOperation> pending_;
};
