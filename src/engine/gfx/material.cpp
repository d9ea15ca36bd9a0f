/*
 * Stores uniform values by name and sends them to the shader in apply(): first the defaults of
 * names without a value, then the stored values. The program must already be bound, since uniform
 * calls act on the current one.
 */
#include "engine/gfx/material.h"

#include "engine/gfx/gl.h"

namespace pexo {

void Material::set_param(const std::string& name, Value v) {
    ++_version;
    // Replacing in place keeps names unique and preserves their order, which decides the texture
    // units in apply().
    for (Entry& e : _params) {
        if (e.name == name) {
            e.value = std::move(v);
            return;
        }
    }
    _params.push_back({name, std::move(v)});
}

// The pointer reaches into _params, so a set_param() that adds an entry can invalidate it.
const Material::Value* Material::param(const std::string& name) const {
    for (const Entry& e : _params)
        if (e.name == name) return &e.value;
    return nullptr;
}

void Material::apply() const {
    if (!_shader) return;
    GlFuncs& g = gl();
    for (const Shader::Default& d : _shader->defaults()) {
        // A program keeps its uniforms between draws, so without the defaults another material's
        // values could remain.
        if (param(d.name)) continue;
        int loc = _shader->uniform_location(d.name);
        if (loc < 0) continue;
        if (d.size == 1)
            g.Uniform1f(loc, d.v[0]);
        else if (d.size == 2)
            g.Uniform2f(loc, d.v[0], d.v[1]);
        else
            g.Uniform4f(loc, d.v[0], d.v[1], d.v[2], d.v[3]);
    }
    int unit = 1;
    for (const Entry& e : _params) {
        int loc = _shader->uniform_location(e.name);
        if (loc < 0) continue;
        if (auto* f = std::get_if<float>(&e.value)) {
            g.Uniform1f(loc, *f);
        } else if (auto* v = std::get_if<Vec2>(&e.value)) {
            g.Uniform2f(loc, v->x, v->y);
        } else if (auto* c = std::get_if<Color>(&e.value)) {
            g.Uniform4f(loc, c->r, c->g, c->b, c->a);
        } else if (auto* t = std::get_if<std::shared_ptr<Texture>>(&e.value)) {
            if (!*t) continue;
            g.ActiveTexture(GL_TEXTURE0 + unit);
            g.BindTexture(GL_TEXTURE_2D, (*t)->id());
            g.Uniform1i(loc, unit);
            // Only a bound texture uses up a unit: with a null one between two others, those two
            // get units 1 and 2.
            ++unit;
        }
    }
    // Later texture binds would otherwise land on an extra unit.
    g.ActiveTexture(GL_TEXTURE0);
}

} // namespace pexo
