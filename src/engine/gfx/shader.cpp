/*
 * Builds GL programs from a fragment body and shares them by path. from_source strips uniform
 * defaults from the text, puts the version line and prelude before it, compiles it beside the one
 * common vertex stage, links, and records the fixed uniform locations. load and default_shader go
 * through it and hold their results in function-local statics until clear_cache. Building needs GL
 * loaded; without it from_source returns null.
 */
#include "engine/gfx/shader.h"

#include <SDL.h>

#include <regex>
#include <vector>

#include "engine/gfx/content_path.h"
#include "engine/gfx/gl.h"

namespace pexo {

namespace {

// Positions arrive in view units: with u_view_size (1280, 720), a_pos (640, 360) gives v_screen_uv
// (0.5, 0.5).
constexpr const char* VERTEX_TEXT = R"(
in vec2 a_pos;
in vec2 a_uv;
in vec4 a_color;
uniform mat3 u_proj;
uniform vec2 u_view_size;
out vec2 v_uv;
out vec4 v_color;
out vec2 v_screen_uv;
void main() {
    vec3 p = u_proj * vec3(a_pos, 1.0);
    gl_Position = vec4(p.xy, 0.0, 1.0);
    v_uv = a_uv;
    v_color = a_color;
    v_screen_uv = a_pos / u_view_size;
}
)";

// unpremul returns zero at near-zero alpha rather than divide by it. The closing #line makes
// compile messages count from the shader's own text instead of the prelude.
constexpr const char* FRAGMENT_PRELUDE = R"(
precision highp float;
in vec2 v_uv;
in vec4 v_color;
in vec2 v_screen_uv;
uniform sampler2D u_texture;
uniform vec2 u_texture_pixel_size;
out vec4 frag_color;
vec4 unpremul(vec4 c) { return c.a > 0.0001 ? vec4(c.rgb / c.a, c.a) : vec4(0.0); }
vec4 premul(vec4 c) { return vec4(c.rgb * c.a, c.a); }
#line 1
)";

// Texel and colour are both premultiplied, so their plain product is premultiplied too.
constexpr const char* DEFAULT_FRAGMENT = R"(
void main() { frag_color = texture(u_texture, v_uv) * v_color; }
)";

std::unordered_map<std::string, std::shared_ptr<Shader>>& cache() {
    static std::unordered_map<std::string, std::shared_ptr<Shader>> c;
    return c;
}
std::shared_ptr<Shader>& default_slot() {
    static std::shared_ptr<Shader> s;
    return s;
}

// Returns 0 on failure, which GL never uses as a shader name, after logging and deleting the
// object.
unsigned compile(unsigned kind, const std::string& text, const std::string& name) {
    GlFuncs& g = gl();
    unsigned sh = g.CreateShader(kind);
    const char* src = text.c_str();
    g.ShaderSource(sh, 1, &src, nullptr);
    g.CompileShader(sh);
    int ok = 0;
    g.GetShaderiv(sh, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        g.GetShaderInfoLog(sh, sizeof log, nullptr, log);
        SDL_Log("gfx: shader %s does not compile: %s", name.c_str(), log);
        g.DeleteShader(sh);
        return 0;
    }
    return sh;
}

// Removes `= value` from uniform declarations and collects the values.
std::string strip_defaults(const std::string& text, std::vector<Shader::Default>& out) {
    static const std::regex decl(
        R"(uniform\s+(?:(?:lowp|mediump|highp)\s+)?(float|vec2|vec4)\s+(\w+)\s*=\s*([^;]*);)");
    static const std::regex number(R"([-+]?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?)");
    std::string result;
    // For example, uniform vec2 size = vec2(3); becomes uniform vec2 size; and its default holds
    // size 2 and v {3, 3, 0, 0}, the one number being spread.
    auto begin = std::sregex_iterator(text.begin(), text.end(), decl);
    size_t last = 0;
    for (auto it = begin; it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        Shader::Default d{m[2].str(), m[1].str() == "float" ? 1 : m[1].str() == "vec2" ? 2 : 4, {0, 0, 0, 0}};
        std::string expr = m[3].str();
        // Skip the "2"/"4" of a vec2(...)/vec4(...) constructor.
        size_t paren = expr.find('(');
        if (paren != std::string::npos) expr = expr.substr(paren + 1);
        int k = 0;
        for (auto n = std::sregex_iterator(expr.begin(), expr.end(), number);
             n != std::sregex_iterator() && k < 4; ++n)
            d.v[k++] = std::strtof(n->str().c_str(), nullptr);
        // vec4(x) and vec2(x) fill every component.
        for (int j = k; j < d.size && k == 1; ++j)
            d.v[j] = d.v[0];
        out.push_back(d);
        // last is the end of the previous declaration, so the text between declarations is copied
        // as it stands.
        result.append(text, last, size_t(m.position(0)) - last);
        result += "uniform " + m[1].str() + " " + d.name + ";";
        last = size_t(m.position(0) + m.length(0));
    }
    result.append(text, last, std::string::npos);
    return result;
}

} // namespace

Shader::~Shader() {
    // A shader that outlives the loaded GL skips the delete call.
    if (_program && gl().loaded) gl().DeleteProgram(_program);
}

std::shared_ptr<Shader> Shader::from_source(const std::string& fragment_text, const std::string& name) {
    GlFuncs& g = gl();
    if (!g.loaded) return nullptr;
    std::string version = gl_version_line();
    std::vector<Default> defaults;
    std::string body = strip_defaults(fragment_text, defaults);
    unsigned vs = compile(GL_VERTEX_SHADER, version + VERTEX_TEXT, name + " (vertex)");
    unsigned fs = compile(GL_FRAGMENT_SHADER, version + FRAGMENT_PRELUDE + body, name);
    // Both stages are compiled before either is checked, so one call logs the errors of both.
    if (!vs || !fs) {
        if (vs) g.DeleteShader(vs);
        if (fs) g.DeleteShader(fs);
        return nullptr;
    }
    unsigned prog = g.CreateProgram();
    g.AttachShader(prog, vs);
    g.AttachShader(prog, fs);
    // Attribute slots take effect only at linking, so they are bound first; every program gets the
    // same three.
    g.BindAttribLocation(prog, 0, "a_pos");
    g.BindAttribLocation(prog, 1, "a_uv");
    g.BindAttribLocation(prog, 2, "a_color");
    g.LinkProgram(prog);
    // Attached shaders are only marked for deletion here; GL frees them with the program.
    g.DeleteShader(vs);
    g.DeleteShader(fs);
    int ok = 0;
    g.GetProgramiv(prog, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        g.GetProgramInfoLog(prog, sizeof log, nullptr, log);
        SDL_Log("gfx: shader %s does not link: %s", name.c_str(), log);
        g.DeleteProgram(prog);
        return nullptr;
    }
    auto s = std::shared_ptr<Shader>(new Shader());
    s->_program = prog;
    s->_name = name;
    s->_defaults = std::move(defaults);
    s->_loc_proj = g.GetUniformLocation(prog, "u_proj");
    s->_loc_view_size = g.GetUniformLocation(prog, "u_view_size");
    s->_loc_texture = g.GetUniformLocation(prog, "u_texture");
    s->_loc_tps = g.GetUniformLocation(prog, "u_texture_pixel_size");
    return s;
}

std::shared_ptr<Shader> Shader::load(const std::string& path) {
    auto it = cache().find(path);
    if (it != cache().end()) return it->second;
    std::string text;
    if (!read_text_file(path, text)) {
        SDL_Log("gfx: shader file not found: %s", path.c_str());
        return nullptr;
    }
    auto s = from_source(text, path);
    // A failed compile is cached as null, so the path is not compiled again until clear_cache; a
    // missing file returned earlier and is looked up again each time.
    cache()[path] = s;
    return s;
}

std::shared_ptr<Shader> Shader::default_shader() {
    auto& s = default_slot();
    // A slot left null by a failed build is tried again on the next call.
    if (!s) s = from_source(DEFAULT_FRAGMENT, "default");
    return s;
}

void Shader::clear_cache() {
    cache().clear();
    default_slot().reset();
}

int Shader::uniform_location(const std::string& name) const {
    auto it = _locs.find(name);
    if (it != _locs.end()) return it->second;
    int loc = gl().GetUniformLocation(_program, name.c_str());
    // The -1 of an absent name is remembered too, so GL is asked once.
    _locs[name] = loc;
    return loc;
}

} // namespace pexo
