// ObjectiveTextHUD: a list of text lines addressed by id (letter case ignored), each drawn as a
// prefix ("• " open, "✓ " done), a base text and a count "(current/required)" when more than one is
// needed. For scene content; nothing in the game calls it. The last one created is `Instance`.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {
class Text;
template <class T>
class StructBuilder;
}  // namespace engine

class ObjectiveTextHUD : public engine::Behaviour {
public:
    struct Line {
        std::string id = "tires";
        engine::Ref<engine::Text> text;
        std::string baseText;
        engine::Color normalColor{1, 1, 1, 1};
        engine::Color doneColor{0.45f, 1, 0.45f, 1};
        std::string donePrefix = "✓ ";
        std::string todoPrefix = "• ";
        int32_t current = 0;
        int32_t required = 1;
        bool completed = false;
        static void Reflect(engine::StructBuilder<Line>& s);
    };

    static engine::Ref<ObjectiveTextHUD> Instance;
    std::vector<Line> lines;

    Line* Find(std::string_view id);
    void SetProgress(std::string_view id, int32_t current, int32_t required);
    void SetDone(std::string_view id, bool done);
    void SetVisible(std::string_view id, bool visible);
    static void ApplyToText(const Line& ln);

    void Awake() override;
    void OnDestroy() override;
};
