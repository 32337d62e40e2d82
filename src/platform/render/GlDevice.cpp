// The OpenGL back end: GL 3.3 core on desktops, GLES 3.0 on phones, one code path in the
// subset both share.
#include <epoxy/gl.h>

#include <unordered_map>

#include "platform/Log.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"

namespace engine {
namespace {

// The last quad's last corner is 16383 * 4 + 3 = 65535. The index buffer, the vertex buffer and
// the slices in Draw all use this limit.
constexpr size_t kMaxQuads = 16384;  // 65536 vertices: the most 16-bit indices can reach

// Has no version line because Program puts one in front. Positions arrive in world space, so the
// view-projection matrix is the one transform. The attribute names must match those bound in
// Program.
const char* kVertexBody = R"(
in vec2 a_pos;
in vec2 a_uv;
in vec4 a_color;
uniform mat4 u_ViewProj;
out vec2 v_uv;
out vec4 v_color;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  gl_Position = u_ViewProj * vec4(a_pos, 0.0, 1.0);
}
)";

// Goes ahead of each shader's own source, which therefore supplies main and writes fragColor
// without declaring these names again.
const char* kFragmentHead = R"(
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D _MainTex;
out vec4 fragColor;
)";

// A location of -1 means the program has no such uniform, and GL ignores values set on it. The map
// caches looked-up locations by name, misses included.
struct ProgramInfo {
  GLint viewProj = -1, mainTex = -1;
  std::unordered_map<std::string, GLint> uniforms;
};

// Draws batches of quads with GL. The constructor builds the buffers and vertex layout once; Draw
// then picks or builds the shader's program, sets uniforms, stencil and blend, and streams the
// vertices. The context must be current for construction, use and destruction alike.
class GlDevice final : public GraphicsDevice {
 public:
  explicit GlDevice(bool gles) : gles_(gles) {
    // A new number makes Program rebuild shaders whose stored program came from an earlier device.
    generation_ = Graphics::NextGeneration();
    glGenVertexArrays(1, &vao_);
    // Bound first, because it records the index buffer and attribute setup below; Draw gets them
    // back by binding it again.
    glBindVertexArray(vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    std::vector<uint16_t> idx(kMaxQuads * 6);
    for (size_t q = 0; q < kMaxQuads; ++q) {
      // Two triangles share the diagonal between corners 0 and 2. Quad 1 starts at vertex 4 and
      // gets 4, 5, 6 and 4, 6, 7.
      uint16_t b = static_cast<uint16_t>(q * 4);
      uint16_t* o = &idx[q * 6];
      o[0] = b; o[1] = b + 1; o[2] = b + 2; o[3] = b; o[4] = b + 2; o[5] = b + 3;
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, idx.size() * sizeof(uint16_t), idx.data(), GL_STATIC_DRAW);
    // The attribute pointers below refer to whichever array buffer is bound when they are set, so
    // this binding must precede them.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, kMaxQuads * 4 * sizeof(Vertex), nullptr, GL_STREAM_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    // Normalised, so bytes 0..255 reach the shader as 0..1.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, r)));
    // With no depth test, later quads cover earlier ones. With no culling, mirrored quads still
    // show although their winding is reversed.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: alpha 0.5 over 1 gives 0.5
    // + 0.5 = 1, where the colour factors would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  }

  // Frees what the device made for itself. Textures and targets are released through
  // DestroyTexture and DestroyTarget.
  ~GlDevice() override {
    for (auto& [p, info] : programs_) glDeleteProgram(p);
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &ibo_);
    glDeleteVertexArrays(1, &vao_);
  }

  bool IsNull() const override { return false; }

  // A null rgba reserves storage with undefined contents, as CreateTarget does for its colour
  // texture.
  uint32_t CreateTexture(int w, int h, const uint8_t* rgba, bool smooth) override {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
    // GL's default minifying filter expects mipmaps, and none are made here; without this setting
    // the texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    // Keeps smooth sampling at a border from mixing in the opposite edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return t;
  }
  void DestroyTexture(uint32_t id) override {
    GLuint t = id;
    glDeleteTextures(1, &t);
  }

  uint32_t CreateTarget(int w, int h, uint32_t& outTexture, bool smooth) override {
    outTexture = CreateTexture(w, h, nullptr, smooth);
    GLuint fbo = 0, rbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, outTexture, 0);
    glGenRenderbuffers(1, &rbo);
    glBindRenderbuffer(GL_RENDERBUFFER, rbo);
    // The stencil half serves SetStencil; the depth half goes unused, as depth testing is off.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, rbo);
    // An incomplete target is logged, yet its id is still returned.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
      Log::Error("Off-screen target " + std::to_string(w) + "x" + std::to_string(h) + " is incomplete");
    // Restores the current target, so making a new one in the middle of a pass does not redirect
    // later draws.
    glBindFramebuffer(GL_FRAMEBUFFER, bound_);
    // DestroyTarget is given just the framebuffer and texture, so the renderbuffer has to be
    // remembered here.
    renderbuffers_[fbo] = rbo;
    return fbo;
  }
  void DestroyTarget(uint32_t target, uint32_t texture) override {
    GLuint fbo = target;
    if (auto it = renderbuffers_.find(fbo); it != renderbuffers_.end()) {
      glDeleteRenderbuffers(1, &it->second);
      renderbuffers_.erase(it);
    }
    // Falls back to the window first; otherwise bound_ would keep a deleted id and CreateTarget
    // would bind it again.
    if (bound_ == fbo) BindTarget(0);
    glDeleteFramebuffers(1, &fbo);
    DestroyTexture(texture);
  }
  void BindTarget(uint32_t target) override {
    bound_ = target;
    glBindFramebuffer(GL_FRAMEBUFFER, target);
  }
  void SetViewport(int x, int y, int w, int h) override {
    glViewport(x, y, w, h);
    // glClear ignores the viewport but obeys the scissor box, so this is what confines Clear to
    // the camera's area.
    glScissor(x, y, w, h);
  }
  void Clear(Color c) override {
    glEnable(GL_SCISSOR_TEST);
    // Clearing obeys the write masks, and SetStencil may have left colour or stencil writes off
    // after a mask draw.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0xff);
    glClearColor(c.r, c.g, c.b, c.a);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  }

  void Draw(const DrawCommand& cmd, const Vertex* quads, size_t quadCount) override {
    if (!cmd.shader) return;
    // Also sets currentProgram_, which the uniform lookups in Apply depend on. A shader that
    // failed to build draws nothing.
    ProgramInfo* info = Program(*cmd.shader);
    if (!info) return;
    glBindVertexArray(vao_);
    // Must precede the uniform calls, which write to the program in use.
    glUseProgram(cmd.shader->program);
    glUniformMatrix4fv(info->viewProj, 1, GL_FALSE, cmd.viewProjection);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, cmd.texture);
    glUniform1i(info->mainTex, 0);
    // Unit 0 holds _MainTex. The counter runs on through both Apply calls, so their textures do
    // not take each other's units.
    int unit = 1;
    if (cmd.materialValues) Apply(*info, *cmd.materialValues, unit);
    // Applied after the material's values, so a renderer's value wins where both set the same
    // name.
    if (cmd.rendererValues) Apply(*info, *cmd.rendererValues, unit);
    SetStencil(cmd.stencil);
    SetBlend(cmd.blend);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Large batches go out in slices: 40000 quads become 16384, 16384 and 7232, counted as three
    // draw calls.
    for (size_t done = 0; done < quadCount; done += kMaxQuads) {
      size_t n = std::min(kMaxQuads, quadCount - done);
      // Orphan the buffer so the driver need not wait for the previous draw.
      glBufferData(GL_ARRAY_BUFFER, kMaxQuads * 4 * sizeof(Vertex), nullptr, GL_STREAM_DRAW);
      glBufferSubData(GL_ARRAY_BUFFER, 0, n * 4 * sizeof(Vertex), quads + done * 4);
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(n * 6), GL_UNSIGNED_SHORT, nullptr);
      ++stats.drawCalls;
    }
    stats.quads += static_cast<int>(quadCount);
  }

  bool ReadPixels(int x, int y, int w, int h, std::vector<uint8_t>& out) override {
    // Sized and zeroed before the read, so 2 x 3 pixels always give 24 bytes, even if GL reports
    // an error.
    out.assign(static_cast<size_t>(w) * h * 4, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    return glGetError() == GL_NO_ERROR;
  }

 private:
  // Set on every draw: the interface's renderer changes the blend between our passes.
  static void SetBlend(BlendMode mode) {
    if (mode == BlendMode::Replace) {
      glDisable(GL_BLEND);
      return;
    }
    glEnable(GL_BLEND);
    // Additive adds the source colour times its alpha and leaves the target's alpha alone: 0.6 at
    // alpha 0.5 over 0.4 gives 0.7.
    if (mode == BlendMode::Additive)
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    else
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  }

  void SetStencil(StencilMode mode) {
    if (mode == StencilMode::None) {
      glDisable(GL_STENCIL_TEST);
      // Colour writes come back on here because a mask draw before this one turned them off.
      glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
      return;
    }
    glEnable(GL_STENCIL_TEST);
    if (mode == StencilMode::WriteMask) {
      // A mask draw leaves no colour; it stamps 1 into the stencil wherever its fragments are not
      // discarded.
      glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
      glStencilMask(0xff);
      glStencilFunc(GL_ALWAYS, 1, 0xff);
      glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    } else {
      glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
      // Masked draws test the stencil without changing it, so several can use one mask. Inside
      // means 1; outside means anything else, such as the 0 left by Clear.
      glStencilMask(0x00);
      glStencilFunc(mode == StencilMode::InsideMask ? GL_EQUAL : GL_NOTEQUAL, 1, 0xff);
      glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    }
  }

  void Apply(ProgramInfo& info, const MaterialPropertyBlock& block, int& unit) {
    for (auto& [name, entry] : block.entries()) {
      GLint loc = Location(info, name);
      // A block may hold names this shader does not use; they are skipped.
      if (loc < 0) continue;
      if (auto* f = std::get_if<float>(&entry)) glUniform1f(loc, *f);
      else if (auto* v = std::get_if<Vec4>(&entry)) glUniform4f(loc, v->x, v->y, v->z, v->w);
      else if (auto* a = std::get_if<std::vector<Vec4>>(&entry)) {
        // An empty array has no first element to point at, so the uniform is left as it was.
        if (!a->empty()) glUniform4fv(loc, static_cast<GLsizei>(a->size()), &(*a)[0].x);
      } else if (auto* t = std::get_if<std::shared_ptr<Texture>>(&entry)) {
        glActiveTexture(GL_TEXTURE0 + unit);
        glBindTexture(GL_TEXTURE_2D, *t ? (*t)->DeviceId() : 0);
        glUniform1i(loc, unit);
        ++unit;
        // Back to unit 0, since CreateTexture binds on whichever unit is active.
        glActiveTexture(GL_TEXTURE0);
      }
    }
  }

  GLint Location(ProgramInfo& info, const std::string& name) {
    auto it = info.uniforms.find(name);
    if (it != info.uniforms.end()) return it->second;
    // Asks currentProgram_, so info must belong to the program that Program returned last.
    GLint loc = glGetUniformLocation(currentProgram_, name.c_str());
    info.uniforms.emplace(name, loc);
    return loc;
  }

  // Returns a program already built for this device, null for a shader known to have failed, or
  // builds it now. The outcome is stored on the shader itself.
  ProgramInfo* Program(const Shader& s) {
    if (s.programGeneration == generation_ && s.program) {
      currentProgram_ = s.program;
      return &programs_[s.program];
    }
    if (s.programGeneration == generation_ && s.failed) return nullptr;
    s.programGeneration = generation_;
    // Marked failed before the attempt, so the early returns below leave it set and a broken
    // shader is not rebuilt and logged on each draw.
    s.failed = true;
    s.program = 0;
    // The version line has to come first in the source. GLES also needs a default float precision
    // in fragment shaders.
    std::string head = gles_ ? "#version 300 es\nprecision highp float;\n" : "#version 330 core\n";
    std::string vs = head + kVertexBody;
    std::string fs = head + kFragmentHead + s.fragmentSource();
    GLuint v = Compile(GL_VERTEX_SHADER, vs, s.name());
    GLuint f = Compile(GL_FRAGMENT_SHADER, fs, s.name());
    // Both stages are compiled before this check, so errors in either one reach the log.
    if (!v || !f) {
      if (v) glDeleteShader(v);
      if (f) glDeleteShader(f);
      return nullptr;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    // Locations take effect at linking, so they are bound before it. The numbers match the
    // attributes enabled in the constructor.
    glBindAttribLocation(p, 0, "a_pos");
    glBindAttribLocation(p, 1, "a_uv");
    glBindAttribLocation(p, 2, "a_color");
    glLinkProgram(p);
    // The program keeps attached shaders alive; these calls let them go along with it.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
      char log[1024] = {};
      glGetProgramInfoLog(p, sizeof log, nullptr, log);
      Log::Error("Shader \"" + s.name() + "\" does not link: " + log);
      glDeleteProgram(p);
      return nullptr;
    }
    s.program = p;
    s.failed = false;
    currentProgram_ = p;
    // References into an unordered_map survive later insertions, so the returned pointer stays
    // good as more programs are added.
    ProgramInfo& info = programs_[p];
    info.viewProj = glGetUniformLocation(p, "u_ViewProj");
    info.mainTex = glGetUniformLocation(p, "_MainTex");
    return &info;
  }

  // Returns 0 on failure, which GL never uses as a valid shader id; the failed shader object is
  // already deleted by then.
  static GLuint Compile(GLenum kind, const std::string& src, const std::string& name) {
    GLuint sh = glCreateShader(kind);
    const char* text = src.c_str();
    glShaderSource(sh, 1, &text, nullptr);
    glCompileShader(sh);
    GLint ok = 0;
    glGetShaderiv(sh, GL_COMPILE_STATUS, &ok);
    if (!ok) {
      char log[1024] = {};
      glGetShaderInfoLog(sh, sizeof log, nullptr, log);
      Log::Error("Shader \"" + name + "\" does not compile: " + log);
      glDeleteShader(sh);
      return 0;
    }
    return sh;
  }

  bool gles_;
  GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
  // The target last passed to BindTarget, 0 being the window.
  GLuint bound_ = 0;
  GLuint currentProgram_ = 0;
  std::unordered_map<GLuint, ProgramInfo> programs_;
  // Depth-stencil renderbuffer of each target, keyed by framebuffer id.
  std::unordered_map<GLuint, GLuint> renderbuffers_;
};

}  // namespace

// The error string is not written. Shaders are built at their first draw, so their errors go to
// the log then.
std::unique_ptr<GraphicsDevice> CreateGlDevice(bool gles, std::string*) {
  return std::make_unique<GlDevice>(gles);
}

}  // namespace engine
