#pragma once
// OpenGL entry points for the renderer's own files (module-internal): epoxy resolves them for
// whichever context, EGL or SDL, is current. The web build (GLOAM_GLES) has OpenGL ES 3.0, which
// WebGL 2 is, linked directly: no compute shaders, no border clamp, no glDrawBuffer.

#if GLOAM_GLES
#include <GLES3/gl3.h>

// OpenGL ES 3.0 has no compute shaders, and GlContextInfo::HasCompute() is false there, so the
// compute path runs its CPU kernels and never reaches these desktop calls: they only let its
// files compile unchanged.
#define GL_COMPUTE_SHADER 0x91B9
#define GL_SHADER_STORAGE_BUFFER 0x90D2
#define GL_SHADER_STORAGE_BLOCK 0x92E6
#define GL_SHADER_STORAGE_BARRIER_BIT 0x00002000
#define GL_BUFFER_UPDATE_BARRIER_BIT 0x00000200
inline GLuint glGetProgramResourceIndex(GLuint, GLenum, const GLchar*) { return GL_INVALID_INDEX; }
inline void glShaderStorageBlockBinding(GLuint, GLuint, GLuint) {}
inline void glDispatchCompute(GLuint, GLuint, GLuint) {}
inline void glMemoryBarrier(GLbitfield) {}
inline void glGetBufferSubData(GLenum, GLintptr, GLsizeiptr, void*) {}
#else
#include <epoxy/gl.h>
#endif
