#pragma once
// Compute kernels by name. A compute shader is a named set of kernels with two forms:
//   - GLSL for OpenGL 4.3, built in (RegisterComputeShader) or in content/shaders/NAME.comp; the
//     source defines one function per kernel, lists them in a comment line "// kernels: A B",
//     and declares the buffers as shader storage blocks named as SetBuffer names them;
//   - CPU functions, registered with the built-in shader, that do the same work on buffers in
//     memory.
// The GPU form runs where the context offers compute, the CPU form everywhere else, so callers
// see the same results either way. Built in: "frameCounter", whose kernel "CSMain" adds 1 to
// element 0 (a 32-bit integer) of the buffer "frameCount" per dispatch.

#include "engine/reflect/value_codec.h"
#include "engine/render/compute_buffer.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace gloam {

// What a CPU kernel is given: the bound buffers by name and the group counts of the dispatch.
struct CpuKernelCall {
  std::map<std::string, ComputeBuffer*, std::less<>> buffers;
  int groups[3] = {1, 1, 1};
  // The bound buffer's memory as elements of T; throws std::runtime_error when none is bound.
  template <class T>
  std::span<T> Elements(std::string_view name) const {
    const std::span<std::byte> bytes = Buffer(name).Memory();
    return {reinterpret_cast<T*>(bytes.data()), bytes.size() / sizeof(T)};
  }
  ComputeBuffer& Buffer(std::string_view name) const;
};
using CpuKernel = std::function<void(const CpuKernelCall&)>;

struct ComputeShaderSource {
  std::string glsl;                        // may be empty: CPU only
  std::map<std::string, CpuKernel> cpu;    // by kernel name
};

// Returns true so that it can initialise a static; a name given twice is a std::logic_error.
bool RegisterComputeShader(std::string name, ComputeShaderSource source);

class ComputeShader {
 public:
  // Throws std::runtime_error when no shader has that name (neither built in nor a file).
  explicit ComputeShader(std::string name);
  ~ComputeShader();
  ComputeShader(const ComputeShader&) = delete;
  ComputeShader& operator=(const ComputeShader&) = delete;

  const std::string& Name() const { return name_; }
  // Whether the GLSL form is in use (decided on first use, from the context current then).
  bool OnGpu();
  // The kernel's index; throws std::invalid_argument for a name the shader lacks.
  int FindKernel(std::string_view kernel);
  // Binds a buffer to a kernel under a name; throws std::invalid_argument for a bad kernel index,
  // and for a buffer of the other kind (a CPU buffer given to a GPU kernel, or the reverse).
  void SetBuffer(int kernel, std::string_view name, ComputeBuffer& buffer);
  // Runs the kernel over x * y * z thread groups.
  void Dispatch(int kernel, int x, int y, int z);

 private:
  struct Kernel;
  void Prepare();
  Kernel& At(int kernel);

  std::string name_;
  std::string glsl_;
  std::map<std::string, CpuKernel> cpu_;
  bool prepared_ = false;
  bool gpu_ = false;
  std::vector<std::unique_ptr<Kernel>> kernels_;
};

// Level data names a compute shader by its name; an unknown name is an error at load time.
template <>
struct FieldTraits<std::shared_ptr<ComputeShader>> {
  static std::string Name() { return "compute shader name"; }
  static Json ToJson(const std::shared_ptr<ComputeShader>& s);
  static std::shared_ptr<ComputeShader> FromJson(const Json& j, const ValueContext&);
};
GLOAM_VALUE_TYPE(std::shared_ptr<ComputeShader>);

}  // namespace gloam
