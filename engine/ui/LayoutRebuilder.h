// LayoutRebuilder: runs the layout passes over a UI subtree at once. Canvases run it for every
// layout root each frame before drawing; code that reads sizes right after changing content
// (a highlighter fitting a frame around a button) calls ForceRebuildLayoutImmediate.
#pragma once

namespace engine {

class RectTransform;

class LayoutRebuilder {
public:
    // Horizontal sizes bottom-up, horizontal placement top-down, then the same vertically. The
    // sizes pass runs on layout groups (the elements whose sizes come from their children); other
    // elements report what they hold when asked.
    static void ForceRebuildLayoutImmediate(RectTransform& root);
    // Rebuilds every layout root (an element with a layout controller whose parent has none)
    // in the active subtree of `canvasRoot`.
    static void RebuildLayoutRoots(RectTransform& canvasRoot);
};

}  // namespace engine
