// QuestDemo: a developer component that fills the quest queue with ten numbered quests and
// completes the first after 2 s of game time. Active only in developer builds.
#pragma once

#include "engine/core/Behaviour.h"

class QuestDemo : public engine::Behaviour {
public:
    void CompleteFirst();
    void Start() override;
};
