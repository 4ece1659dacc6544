/*
 * Finds compute shaders by name and runs their kernels as GLSL programs or as CPU functions. A
 * shader takes its sources from the registry or a content file when constructed, but builds its
 * kernels on first use, when Prepare picks one form for good from the OpenGL context current then.
 * Callers look up a kernel's index, bind buffers to it and dispatch; bindings stay with the kernel
 * between dispatches. The field traits let level data hold a shader by name, and the built-in
 * frame counter is registered here as well.
 */
#include "engine/render/compute_shader.h"

#include "engine/core/content.h"
#include "engine/reflect/field_traits.h"
#include "engine/render/gl.h"
#include "engine/render/gl_device.h"
#include "engine/render/gl_program.h"

#include <sstream>
#include <stdexcept>

namespace gloam {

namespace {

// A static inside the function is built on first use, so registrations made while other statics
// initialise find a ready map whatever their order.
std::map<std::string, ComputeShaderSource, std::less<>>& Registry() {
  static std::map<std::string, ComputeShaderSource, std::less<>> registry;
  return registry;
}

std::optional<std::filesystem::path> ShaderFile(std::string_view name) {
  auto path = content::Resolve("shaders/" + std::string(name) + ".comp");
  std::error_code ec;
  // The error_code overload makes a failed file check count as "no such file" rather than throw.
  if (path && std::filesystem::is_regular_file(*path, ec)) return path;
  return std::nullopt;
}

// The names on the source's "// kernels:" line.
std::vector<std::string> KernelNames(const std::string& glsl) {
  std::istringstream lines(glsl);
  std::string line;
  const std::string marker = "// kernels:";
  // The first line holding the marker decides, so "// kernels: A B" gives A and B in that order.
  // Without such a line the list is empty, and a GPU shader then has no kernels to find.
  while (std::getline(lines, line)) {
    const auto at = line.find(marker);
    if (at == std::string::npos) continue;
    std::istringstream names(line.substr(at + marker.size()));
    std::vector<std::string> out;
    for (std::string n; names >> n;) out.push_back(n);
    return out;
  }
  return {};
}

}  // namespace

// Prepare fills either program or cpu, never both. The buffers are not owned: a bound buffer must
// outlive the dispatches that use it, or be replaced under the same name first.
struct ComputeShader::Kernel {
  std::string name;
  std::unique_ptr<GlProgram> program;  // GPU form
  CpuKernel cpu;                       // CPU form
  std::map<std::string, ComputeBuffer*, std::less<>> buffers;
};

ComputeBuffer& CpuKernelCall::Buffer(std::string_view name) const {
  const auto found = buffers.find(name);
  if (found == buffers.end()) throw std::runtime_error("no buffer is bound as \"" + std::string(name) + "\"");
  return *found->second;
}

bool RegisterComputeShader(std::string name, ComputeShaderSource source) {
  // emplace leaves an existing entry as it was, and its false result is what reveals the
  // duplicate.
  if (!Registry().emplace(name, std::move(source)).second)
    throw std::logic_error("compute shader \"" + name + "\" is registered twice");
  return true;
}

// A built-in shader wins over a content file of the same name. A shader from a file has no CPU
// functions, so without GPU compute it constructs but FindKernel throws.
ComputeShader::ComputeShader(std::string name) : name_(std::move(name)) {
  const auto builtIn = Registry().find(name_);
  if (builtIn != Registry().end()) {
    glsl_ = builtIn->second.glsl;
    cpu_ = builtIn->second.cpu;
  } else if (const auto file = ShaderFile(name_)) {
    glsl_ = content::ReadText(*file).value_or("");
  } else {
    throw std::runtime_error("no compute shader \"" + name_ + "\" (neither built in nor content/shaders/" +
                             name_ + ".comp)");
  }
}

// Defined here because destroying the kernels needs the complete Kernel type, which the header
// only declares.
ComputeShader::~ComputeShader() = default;

void ComputeShader::Prepare() {
  if (prepared_) return;
  prepared_ = true;
  const GlContextInfo* gl = GlDevice::Current();
  // The choice is not revisited if another context becomes current later, since programs and bound
  // buffers depend on it.
  gpu_ = gl && gl->HasCompute() && !glsl_.empty();
  if (gpu_) {
    for (const std::string& kernel : KernelNames(glsl_)) {
      auto k = std::make_unique<Kernel>();
      k->name = kernel;
      // Each kernel gets its own program, because a compute program has a single entry point. The
      // source must not define main itself: for CSMain the line "void main() { CSMain(); }" is
      // appended.
      k->program = std::make_unique<GlProgram>(
          std::vector<ShaderStage>{{GL_COMPUTE_SHADER, glsl_ + "\nvoid main() { " + kernel + "(); }\n"}},
          name_ + "." + kernel);
      kernels_.push_back(std::move(k));
    }
  } else {
    // The map yields kernels in name order, whereas the GPU form follows the "// kernels:" line.
    // An index can thus differ between the two forms and should come from FindKernel.
    for (const auto& [kernel, fn] : cpu_) {
      auto k = std::make_unique<Kernel>();
      k->name = kernel;
      k->cpu = fn;
      kernels_.push_back(std::move(k));
    }
  }
}

bool ComputeShader::OnGpu() {
  Prepare();
  return gpu_;
}

int ComputeShader::FindKernel(std::string_view kernel) {
  Prepare();
  for (std::size_t i = 0; i < kernels_.size(); ++i)
    if (kernels_[i]->name == kernel) return static_cast<int>(i);
  throw std::invalid_argument("compute shader \"" + name_ + "\" has no kernel \"" + std::string(kernel) + "\"" +
                              (gpu_ ? "" : " that runs without GPU compute"));
}

ComputeShader::Kernel& ComputeShader::At(int kernel) {
  Prepare();
  if (kernel < 0 || kernel >= static_cast<int>(kernels_.size()))
    throw std::invalid_argument("compute shader \"" + name_ + "\" has no kernel number " + std::to_string(kernel));
  return *kernels_[static_cast<std::size_t>(kernel)];
}

void ComputeShader::SetBuffer(int kernel, std::string_view name, ComputeBuffer& buffer) {
  Kernel& k = At(kernel);
  // Released buffers skip this check. Binding a name again replaces the earlier buffer.
  if (!buffer.Released() && buffer.OnGpu() != gpu_)
    throw std::invalid_argument("buffer \"" + std::string(name) + "\" lives " + (buffer.OnGpu() ? "on the GPU" : "in memory") +
                                " but kernel \"" + k.name + "\" runs " + (gpu_ ? "on the GPU" : "on the CPU"));
  k.buffers[std::string(name)] = &buffer;
}

void ComputeShader::Dispatch(int kernel, int x, int y, int z) {
  Kernel& k = At(kernel);
  // An empty dispatch does nothing, though a bad kernel index has already thrown in At.
  if (x < 1 || y < 1 || z < 1) return;
  if (!gpu_) {
    CpuKernelCall call;
    // The call gets its own copy of the name map, but the pointers lead to the same buffers, so
    // the kernel's writes reach the caller.
    call.buffers = k.buffers;
    call.groups[0] = x;
    call.groups[1] = y;
    call.groups[2] = z;
    k.cpu(call);
    return;
  }
  GLuint binding = 0;
  for (const auto& [name, buffer] : k.buffers) {
    const GLuint block = glGetProgramResourceIndex(k.program->id(), GL_SHADER_STORAGE_BLOCK, name.c_str());
    // A name the program does not declare is passed over without using up a binding point: with a,
    // b and c bound and b absent, a gets 0 and c gets 1.
    if (block == GL_INVALID_INDEX) continue;
    glShaderStorageBlockBinding(k.program->id(), block, binding);
    glBindBufferBase(GL_SHADER_STORAGE_BUFFER, binding, buffer->GpuName());
    ++binding;
  }
  k.program->Use();
  glDispatchCompute(static_cast<GLuint>(x), static_cast<GLuint>(y), static_cast<GLuint>(z));
  // Later reads of the buffers (GetData) must see the kernel's writes.
  glMemoryBarrier(GL_SHADER_STORAGE_BARRIER_BIT | GL_BUFFER_UPDATE_BARRIER_BIT);
}

std::shared_ptr<ComputeShader> FieldTraits<std::shared_ptr<ComputeShader>>::FromJson(const Json& j,
                                                                                    const ValueContext&) {
  if (j.is_null()) return nullptr;
  if (!j.is_string()) throw ValueError("expected a compute shader name, got " + DescribeJson(j));
  try {
    return std::make_shared<ComputeShader>(j.get<std::string>());
  } catch (const std::runtime_error& e) {
    // Rethrown as ValueError so that list reading, which catches that type, can add the item's
    // index.
    throw ValueError(e.what());
  }
}

namespace {

// Initialising this constant performs the registration. With a local size of 1 the GLSL runs once
// per group, so the CPU form adds the product of the group counts to match: a 2 x 3 x 1 dispatch
// adds 6 either way.
const bool frameCounter = RegisterComputeShader(
    "frameCounter", {R"(#version 430
// kernels: CSMain
layout(local_size_x = 1) in;
layout(std430) buffer frameCount { int counts[]; };
void CSMain() { atomicAdd(counts[0], 1); }
)",
                     {{"CSMain", [](const CpuKernelCall& call) {
                         const std::span<std::int32_t> counts = call.Elements<std::int32_t>("frameCount");
                         // A buffer too small for one integer gives an empty span and is left
                         // alone.
                         if (!counts.empty()) counts[0] += call.groups[0] * call.groups[1] * call.groups[2];
                       }}}});

}  // namespace

// An empty pointer is written as null, which FromJson turns back into an empty pointer.
Json FieldTraits<std::shared_ptr<ComputeShader>>::ToJson(const std::shared_ptr<ComputeShader>& s) {
  return s ? Json(s->Name()) : Json(nullptr);
}

}  // namespace gloam

GLOAM_VALUE_CODEC(std::shared_ptr<gloam::ComputeShader>)
