#pragma once
// A buffer of `count` elements of `stride` bytes for compute kernels. It lives on the GPU (a
// shader storage buffer) when the current context runs compute shaders (OpenGL 4.3), and in
// memory otherwise; kernels of the same kind (GPU or CPU) use it either way.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace gloam {

class ComputeBuffer {
 public:
  // Throws std::invalid_argument for a count or stride below 1.
  ComputeBuffer(int count, int stride);
  ~ComputeBuffer() { Release(); }
  ComputeBuffer(const ComputeBuffer&) = delete;
  ComputeBuffer& operator=(const ComputeBuffer&) = delete;

  int count() const { return count_; }
  int stride() const { return stride_; }
  std::size_t Bytes() const { return static_cast<std::size_t>(count_) * static_cast<std::size_t>(stride_); }
  bool OnGpu() const { return gpuBuffer_ != 0; }
  bool Released() const { return released_; }

  // Copies min(bytes, Bytes()) bytes in or out, from the start of the buffer.
  void SetData(const void* data, std::size_t bytes);
  void GetData(void* data, std::size_t bytes) const;
  template <class T>
  void SetData(const std::vector<T>& values) {
    SetData(values.data(), values.size() * sizeof(T));
  }
  template <class T>
  void GetData(std::vector<T>& values) const {
    GetData(values.data(), values.size() * sizeof(T));
  }
  // Frees the storage; later reads give zeros and writes are dropped. Safe to call twice.
  void Release();

  // For CPU kernels: the memory of a buffer that is not on the GPU.
  std::span<std::byte> Memory() { return memory_; }
  std::uint32_t GpuName() const { return gpuBuffer_; }

 private:
  int count_;
  int stride_;
  std::uint32_t gpuBuffer_ = 0;
  std::vector<std::byte> memory_;
  bool released_ = false;
};

}  // namespace gloam
