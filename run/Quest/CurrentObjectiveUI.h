// CurrentObjectiveUI: the objective block of the HUD. It shows the current quest as "Görev: " and
// its title, with the description and a state icon, and any number of objective lines addressed by
// string ids, which callers fill with progress counts and strike through when done.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {
class Text;
class Image;
template <class T>
class StructBuilder;
}  // namespace engine

struct ObjectiveLine {
    std::string id;  // e.g. "q_repair_tires"
    engine::Ref<engine::Text> text;
    static void Reflect(engine::StructBuilder<ObjectiveLine>& s);
};

class CurrentObjectiveUI : public engine::Behaviour {
public:
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> descText;
    engine::Color activeColor{1, 0.92f, 0.16f, 1};
    engine::Color completeColor{0.25f, 0.85f, 0.35f, 1};
    engine::Color failColor{0.95f, 0.25f, 0.25f, 1};
    engine::Ref<engine::Image> stateIcon;
    engine::AssetRef<engine::Texture> pendingSprite;
    engine::AssetRef<engine::Texture> checkSprite;
    engine::AssetRef<engine::Texture> failSprite;
    std::vector<ObjectiveLine> lines;

    void SetObjective(const std::string& title, const std::string& desc);
    void MarkCompleted();
    void MarkFailed();
    engine::Text* GetLine(std::string_view id);
    void SetLineDone(std::string_view id, bool done);
    // With an override holding "{0}" and "{1}": the override filled with cur and total; with another
    // override: "<override> (cur/total)"; without one: the line's own text with the new count.
    void SetLineProgress(std::string_view id, int cur, int total, std::string_view baseTextOverride = {});
    static void MakeOpaque(engine::Text* t);
    void BuildMap();
    void ForceCanvasGroupOpaque();

    void Awake() override;
    void OnEnable() override;

private:
    void MarkEnd(const engine::Color& color, const engine::AssetRef<engine::Texture>& icon);
    std::optional<std::map<std::string, engine::Ref<engine::Text>>> map_;
};
