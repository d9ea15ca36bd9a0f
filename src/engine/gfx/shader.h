#pragma once
// Canvas shaders, compiled at run time from source text.
//
// A canvas shader's text is the fragment stage without its version line. The engine puts in front of it:
//   in vec2 v_uv;            texture coordinate of the drawn picture (0..1 over a whole texture)
//   in vec4 v_color;         the draw colour times the inherited modulate, premultiplied
//   in vec2 v_screen_uv;     0..1 over the viewport, y down
//   uniform sampler2D u_texture;
//   uniform vec2 u_texture_pixel_size;   1 / the texture's size in pixels
//   out vec4 frag_color;     premultiplied
//   vec4 unpremul(vec4), vec4 premul(vec4)
// and the shader declares its own uniforms and main(). A float, vec2 or vec4 uniform may carry a default
// (`uniform float dim = 0.45;`): the engine strips it before compiling and sets it while a material leaves
// that uniform unset.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace pexo {

class Shader {
public:
    ~Shader();
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    // Null (and a log line with the compiler's message) when the text does not compile.
    static std::shared_ptr<Shader> from_source(const std::string& fragment_text,
                                               const std::string& name = {});
    // A shader file from content, cached by path.
    static std::shared_ptr<Shader> load(const std::string& path);
    // The plain textured shader every batch uses without a material.
    static std::shared_ptr<Shader> default_shader();
    static void clear_cache();

    unsigned program() const { return _program; }
    // -1 when the shader has no such uniform (or the compiler dropped it).
    int uniform_location(const std::string& name) const;
    const std::string& name() const { return _name; }
    struct Default {
        std::string name;
        int size; // 1, 2 or 4 floats
        float v[4];
    };
    const std::vector<Default>& defaults() const { return _defaults; }
    int loc_proj() const { return _loc_proj; }
    int loc_view_size() const { return _loc_view_size; }
    int loc_texture() const { return _loc_texture; }
    int loc_texture_pixel_size() const { return _loc_tps; }

private:
    Shader() = default;
    unsigned _program = 0;
    std::string _name;
    int _loc_proj = -1, _loc_view_size = -1, _loc_texture = -1, _loc_tps = -1;
    std::vector<Default> _defaults;
    mutable std::unordered_map<std::string, int> _locs;
};

} // namespace pexo
