#pragma once
// Short animations for screen elements. Each does nothing for a missing element or one that is
// not in the scene.

#include <vector>

namespace pexo {

class Node;

class Fx {
public:
    // Scales from `from` to 1 around the element's centre (back-out) while fading in over 0.6 x dur.
    static void pop_in(Node* element, float from = 0.9f, float dur = 0.26f);
    // Scales up to `amt` in 0.35 x dur (quadratic ease-out), then back to 1 in 0.65 x dur (back-out).
    static void bump(Node* element, float amt = 1.18f, float dur = 0.22f);
    // Every control of the list plays pop_in each time it becomes visible.
    static void pop_on_show(const std::vector<Node*>& elements);
};

} // namespace pexo
