/*
 * Builds each axis from two pairs of keys by adding the positive side and subtracting the negative
 * one.
 */
#include "player/Player/KeyboardMoveAxes.h"

#include "engine/input/Input.h"

using namespace engine;

namespace {
float Axis(KeyCode negativeA, KeyCode negativeB, KeyCode positiveA, KeyCode positiveB) {
    float v = 0.0f;
    // Two keys for the same direction count once: D with the right arrow still gives 1.
    if (Input::GetKey(positiveA) || Input::GetKey(positiveB)) v += 1.0f;
    if (Input::GetKey(negativeA) || Input::GetKey(negativeB)) v -= 1.0f;
    return v;
}
}  // namespace

Vec2 KeyboardMoveAxes::Read() {
    return {Axis(KeyCode::A, KeyCode::LeftArrow, KeyCode::D, KeyCode::RightArrow),
            Axis(KeyCode::S, KeyCode::DownArrow, KeyCode::W, KeyCode::UpArrow)};
}
