// ToolItem: a world item that puts a string tool id ("Hammer") into the scene's tool inventory and
// disappears; no sound, no message. Without a tool inventory it stays where it is (with a warning).
#pragma once

#include <string>

#include "engine/core/Behaviour.h"

class ToolItem : public engine::Behaviour {
public:
    std::string toolID = "Hammer";

    void Collect();
};
