// AdsSystem: owns the ads backend of the running engine (DesktopAds with a window, ScriptedAds
// headless), steps it at the start of every frame and then delivers the callbacks it queued.
#pragma once

#include <memory>

#include "engine/core/System.h"

namespace engine {

class AdsBackend;
class MainThreadQueue;

class AdsSystem final : public System {
public:
    explicit AdsSystem(const EngineOptions& options);
    ~AdsSystem() override;
    const char* Name() const override { return "Ads"; }

    static AdsSystem* Instance();
    // Null only while the engine shuts down.
    AdsBackend* backend() { return backend_.get(); }
    void SetBackend(std::unique_ptr<AdsBackend> backend);
    const std::shared_ptr<MainThreadQueue>& queue() const { return queue_; }

    void OnInput() override;
    void OnShutdown() override;

private:
    std::shared_ptr<MainThreadQueue> queue_;
    std::unique_ptr<AdsBackend> backend_;
};

}  // namespace engine
