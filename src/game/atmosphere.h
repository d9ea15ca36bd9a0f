#pragma once
// An area's mood beyond its tiles: ambient particles by level theme, a colour grade with a vignette over
// the picture, and the iris that opens when the area starts and closes before an area change.

#include <memory>
#include <string_view>
#include <vector>

#include "engine/handle.h"
#include "engine/math.h"
#include "engine/node.h"

namespace pexo {

class Game;
class Material;
class Particles;
class ScreenLayer;

class Atmosphere : public Node {
public:
    static constexpr float IRIS_OPEN_R = 1.5f;
    static constexpr float IRIS_OPEN_TIME = 0.7f;

    enum class Look { Petal, Rain, Dust, Sparkle, Bubble };
    struct Ambient {
        Color col;
        int count;     // quality 1 or 2
        int count_low; // quality 0
        Vec2 vel;      // px/s
        float life;
        float size;
        Look look;
    };

    Atmosphere();
    ~Atmosphere() override;

    Handle<Game> game;
    std::vector<Particles*> fx;
    ScreenLayer* grade = nullptr;
    ScreenLayer* iris = nullptr;
    std::shared_ptr<Material> grade_mat;
    std::shared_ptr<Material> iris_mat;

    static std::vector<Ambient> ambient_for(std::string_view theme);
    // The grade's tint (transparent for themes without one) and the vignette's strength.
    static Color grade_tint(std::string_view theme);
    static float vignette_strength(std::string_view theme);

    // Radius 0 -> 1.5 over 0.7 s, quadratic ease-in.
    void iris_open();
    // Centres on the active member (50 px above its feet) when there is one, then closes over t seconds.
    void iris_close(float t = 0.4f);
    float iris_r() const { return iris_r_; }
    Vec2 iris_center() const { return iris_center_; }
    float iris_aspect() const { return iris_aspect_; }

    void ready() override;
    void process(float dt) override;

private:
    void _build_particles(std::string_view theme, int quality);
    void _apply_iris();

    float iris_r_ = 0.0f;
    Vec2 iris_center_{0.5f, 0.5f};
    float iris_aspect_ = 1.777f;
    float iris_from_ = 0.0f, iris_to_ = 0.0f, iris_time_ = 0.0f, iris_dur_ = 0.0f;
    bool iris_closing_ = false;
};

} // namespace pexo
