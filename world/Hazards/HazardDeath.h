// HazardDeath: how a place in the level kills the player. The kill goes through the player's own
// death component when the player has one (so the hand is emptied and the invulnerability rules
// hold, as for an enemy hit), and straight to the day counter otherwise.
#pragma once

namespace engine {
class GameObject;
}

// Kills the player whose root is `player`. Returns true when the death was handed on (to the
// player's PlayerDeath or to the scene's DayManager), false when neither exists.
bool KillPlayerByHazard(engine::GameObject& player);
