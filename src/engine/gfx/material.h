#pragma once
// A shader plus its uniform values, one per drawn node that needs its own look.

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/gfx/shader.h"
#include "engine/gfx/texture.h"
#include "engine/math.h"

namespace pexo {

class Material {
public:
    using Value = std::variant<float, Vec2, Color, std::shared_ptr<Texture>>;

    explicit Material(std::shared_ptr<Shader> shader) : _shader(std::move(shader)) {}

    const std::shared_ptr<Shader>& shader() const { return _shader; }
    // Colours are passed to the shader as straight RGBA.
    void set_param(const std::string& name, Value v);
    // Null when the parameter was never set.
    const Value* param(const std::string& name) const;
    // Bumped by every change, so a batch knows when to flush.
    unsigned version() const { return _version; }

    // Sets the uniforms on the bound program; extra textures take units 1 and up.
    void apply() const;

private:
    struct Entry {
        std::string name;
        Value value;
    };
    std::shared_ptr<Shader> _shader;
    std::vector<Entry> _params;
    unsigned _version = 0;
};

} // namespace pexo
