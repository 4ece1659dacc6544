/*
 * Keeps a fixed number of bytes in a GL buffer or in a vector, chosen once in the constructor from
 * the context current at that moment. A nonzero gpuBuffer_ selects the GL path in later copies,
 * and released_ is tested before it because both stores are empty after Release.
 */
#include "engine/render/compute_buffer.h"

#include "engine/render/gl.h"
#include "engine/render/gl_device.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

namespace gloam {

ComputeBuffer::ComputeBuffer(int count, int stride) : count_(count), stride_(stride) {
  if (count < 1 || stride < 1)
    throw std::invalid_argument("a compute buffer needs at least one element of at least one byte, not " +
                                std::to_string(count) + " of " + std::to_string(stride));
  const GlContextInfo* gl = GlDevice::Current();
  if (gl && gl->HasCompute()) {
    glGenBuffers(1, &gpuBuffer_);
    glBindBuffer(GL_SHADER_STORAGE_BUFFER, gpuBuffer_);
    // glBufferData without data leaves the contents undefined; the zeros give the same start as
    // the vector's resize.
    std::vector<std::byte> zeros(Bytes());
    glBufferData(GL_SHADER_STORAGE_BUFFER, static_cast<GLsizeiptr>(Bytes()), zeros.data(), GL_DYNAMIC_COPY);
    glBindBuffer(GL_SHADER_STORAGE_BUFFER, 0);
  } else {
    memory_.resize(Bytes());
  }
}

void ComputeBuffer::SetData(const void* data, std::size_t bytes) {
  if (released_) return;
  bytes = std::min(bytes, Bytes());
  if (gpuBuffer_) {
    glBindBuffer(GL_SHADER_STORAGE_BUFFER, gpuBuffer_);
    glBufferSubData(GL_SHADER_STORAGE_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
    glBindBuffer(GL_SHADER_STORAGE_BUFFER, 0);
  } else {
    std::memcpy(memory_.data(), data, bytes);
  }
}

void ComputeBuffer::GetData(void* data, std::size_t bytes) const {
  if (released_) {
    std::memset(data, 0, bytes);
    return;
  }
  const std::size_t available = std::min(bytes, Bytes());
  if (gpuBuffer_) {
    glBindBuffer(GL_SHADER_STORAGE_BUFFER, gpuBuffer_);
    glGetBufferSubData(GL_SHADER_STORAGE_BUFFER, 0, static_cast<GLsizeiptr>(available), data);
    glBindBuffer(GL_SHADER_STORAGE_BUFFER, 0);
  } else {
    std::memcpy(data, memory_.data(), available);
  }
  // Whatever the buffer cannot fill is zeroed: reading 24 bytes from a 16-byte buffer copies 16
  // and clears the last 8.
  std::memset(static_cast<std::byte*>(data) + available, 0, bytes - available);
}

void ComputeBuffer::Release() {
  if (released_) return;
  released_ = true;
  // With no context there is no driver to call, so the name is merely forgotten.
  if (gpuBuffer_ && GlDevice::Current()) glDeleteBuffers(1, &gpuBuffer_);
  gpuBuffer_ = 0;
  memory_.clear();
  memory_.shrink_to_fit();
}

}  // namespace gloam
