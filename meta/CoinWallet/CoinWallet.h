// CoinWallet: the game's one coin balance. Loads "PLAYER_COINS" when created, writes it back,
// flushes and announces the new balance after every change. A single instance that survives scene
// changes; pickups, ads and rewards add to it, the shop and the statistics spend from it.
// The wallet may carry its own label (`coinText`, shown as `prefix` + balance while enabled).
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/input/Input.h"

namespace engine {
class Text;
}

class CoinWallet : public engine::Behaviour {
public:
    static constexpr const char* KEY = "PLAYER_COINS";
    static engine::Ref<CoinWallet> Instance;

    int32_t startCoins = 0;
    // The developer key (adds devAddAmount coins); only in builds with GAME_DEV_TOOLS.
    bool enableDevHotkeys = true;
    engine::KeyCode addCoinsKey = engine::KeyCode::H;
    int32_t devAddAmount = 1000;
    engine::Ref<engine::Text> coinText;
    std::string prefix;

    // Raised with the new balance after every stored change.
    engine::Event<int32_t> OnCoinsChanged;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    int32_t Coins() const { return coins_; }
    // Adds a positive amount; zero and negative amounts are ignored. The balance stops at the
    // largest 32-bit count instead of wrapping round to a negative one.
    void Add(int32_t amount);
    // Takes `amount` when the balance suffices; amounts of 0 or less succeed without effect.
    [[nodiscard]] bool Spend(int32_t amount);

    static int32_t SaturatingAdd(int32_t balance, int32_t amount);

private:
    void Save();
    void ShowLabel(int32_t coins);
    engine::Subscription labelUpdates_;
    int32_t coins_ = 0;
};
