// CoinWalletUIBinder: a label that shows the coin balance (prefix + plain decimal number) and
// follows every change, on any screen. Enabled before the wallet exists, it checks once a frame
// until one does.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Task.h"

namespace engine {
class Text;
}

class CoinWalletUIBinder : public engine::Behaviour {
public:
    engine::Ref<engine::Text> targetText;
    std::string prefix;

    void OnEnable() override;
    void OnDisable() override;

    void Show(int32_t coins);

private:
    void Bind();
    engine::Task CoWaitForWallet();
    engine::Subscription coinsChanged_;
};
