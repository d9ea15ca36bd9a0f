#pragma once
// Draws the tree through the canvas: the world (layer 0) through the current camera, then every screen
// layer by its number with its own transform; within a layer, nodes by global z, then tree order.
// Also owns the frame's screenshot.

#include <memory>
#include <string>
#include <vector>

#include "engine/gfx/canvas.h"
#include "engine/math.h"

namespace pexo {

class App;
class Node;
class RenderTarget;
class ScreenLayer;
class Tree;

class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Loads GL for the app's window and installs the draw and screenshot hooks. False (and the game runs
    // without drawing) when the window has no GL context.
    bool attach(App& app);

    Color clear_color{0.0f, 0.0f, 0.0f, 1.0f};

    // Draws the tree into whatever the canvas has begun. Under a layer that keeps what is beneath it,
    // the still layers there come from a kept picture, which starts from `clear_color` as the frame does.
    void draw_tree(const Tree& tree, Canvas& canvas);
    // Same for a subtree root, as the world of a canvas (tests, previews).
    void draw_root(Node* root, Canvas& canvas, const Transform2D& world_view);
    // A group's children (not the group itself) under `base`, coloured by the modulates below the group
    // only; screen layers inside are left out. For groups that keep their own picture.
    void draw_children(Node* group, Canvas& canvas, const Transform2D& base);
    // The nodes marked live in a picture below `group`, with their subtrees, over what the canvas
    // shows now; the canvas's transform is the group's.
    void draw_live(Node* group, Canvas& canvas);

    // Writes RGBA8 rows (top first) as a PNG; false when the file cannot be written.
    static bool save_png(const std::string& file, const std::vector<uint8_t>& rgba, int w, int h);

    Canvas* canvas() { return _canvas.get(); }
    int draw_calls_last_frame() const { return _draw_calls; }

    // On: every layer is drawn afresh each frame, none from a kept picture and nothing left out under a
    // picture that covers the view (to compare pictures).
    bool draw_everything = false;
    // How many layers the last drawn tree showed from the kept picture, and how often it was drawn.
    int kept_layers() const { return _kept_layers; }
    int kept_redraws() const { return _kept_redraws; }

private:
    struct Item {
        Node* node;
        Transform2D xf;
        int z;
        // In canvas units; drawn only inside it when `clipped`.
        Rect2 clip;
        bool clipped = false;
    };
    struct Clip {
        Rect2 rect;
        bool on = false;
    };
    struct Layer {
        int layer;
        Node* root;       // null for the world
        Transform2D base; // applied before the subtree's own transforms
        std::vector<Item> items;
    };
    void _collect(Node* n, const Transform2D& parent, Layer& into, std::vector<Node*>& nested, Clip clip);
    static Clip _clip_below(const Clip& above, const Transform2D& xf, Rect2 local);
    void _draw_layers(Node* root, Canvas& canvas, const Transform2D& world_view);
    // By global z, tree order among equals: the order a layer's items are drawn in.
    static void _sort_by_z(Layer& layer);
    void _draw_items(Layer& layer, Canvas& canvas, size_t from = 0);
    // The last item that paints the whole view opaque: its layer's index and its own; false for none.
    bool _cover(const std::vector<Layer>& layers, size_t& layer, size_t& item) const;
    // The topmost layer that keeps what is beneath it (its index in `at`), or null.
    static const ScreenLayer* _keeper(const std::vector<Layer>& layers, size_t& at);
    // How many of the sorted layers from the back, all below `below`, hold still this frame.
    static size_t _still_prefix(const std::vector<Layer>& layers, size_t below);
    // The look of the first n layers as far as the renderer sees it, with the keeper's own key.
    static uint64_t _look(const std::vector<Layer>& layers, size_t n, const Canvas& canvas, uint64_t extra);
    void _draw_kept(std::vector<Layer>& layers, size_t n, Canvas& canvas, uint64_t key);

    std::unique_ptr<Canvas> _canvas;
    int _draw_calls = 0;
    // The kept picture of the still layers beneath a keeping layer, and what it shows.
    std::unique_ptr<RenderTarget> _kept;
    std::unique_ptr<Canvas> _kept_pass;
    uint64_t _kept_key = 0;
    int _kept_layers = 0;
    int _kept_redraws = 0;
    bool _keeping = false; // set by draw_tree for its one pass
    Vec2 _view{1280, 720};
    // Set while drawing a group's children: modulates above it are left out.
    Node* _modulate_top = nullptr;
};

} // namespace pexo
