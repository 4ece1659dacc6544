// Compute kernels count exactly on the CPU (no context) and on the GPU (an offscreen context
// with OpenGL 4.3), behind the same calls.

#include "engine/reflect/field_traits.h"
#include "gl_fixture.h"
#include "tests/support/gl_required.h"

#include <cstdint>

namespace gloam {
namespace {

// The frame counter's use of the interface: dispatches between read-backs, and clearing.
void CountDispatches(ComputeShader& shader) {
  ComputeBuffer counter(1, 4);
  std::vector<std::int32_t> count{0};
  counter.SetData(count);
  const int kernel = shader.FindKernel("CSMain");
  shader.SetBuffer(kernel, "frameCount", counter);
  for (int i = 0; i < 37; ++i) shader.Dispatch(kernel, 1, 1, 1);
  counter.GetData(count);
  EXPECT_EQ(count[0], 37);
  count[0] = 0;
  counter.SetData(count);
  shader.Dispatch(kernel, 2, 3, 1);  // six thread groups, one increment each
  counter.GetData(count);
  EXPECT_EQ(count[0], 6);
  counter.Release();
  counter.Release();
  counter.GetData(count);
  EXPECT_EQ(count[0], 0);
}

TEST(ComputeTest, WithoutAContextKernelsRunOnTheCpuAndCountExactly) {
  ASSERT_EQ(GlDevice::Current(), nullptr);
  ComputeShader shader("frameCounter");
  EXPECT_FALSE(shader.OnGpu());
  CountDispatches(shader);
}

TEST(ComputeTest, UnknownShadersKernelsAndBadBuffersAreClearErrors) {
  EXPECT_THROW(ComputeShader("noSuchShader"), std::runtime_error);
  ComputeShader shader("frameCounter");
  EXPECT_THROW(shader.FindKernel("Main"), std::invalid_argument);
  ComputeBuffer buffer(1, 4);
  EXPECT_THROW(shader.SetBuffer(7, "frameCount", buffer), std::invalid_argument);
  EXPECT_THROW(ComputeBuffer(0, 4), std::invalid_argument);
  EXPECT_THROW(FieldTraits<std::shared_ptr<ComputeShader>>::FromJson("noSuchShader", NoObjects()), ValueError);
  EXPECT_EQ(FieldTraits<std::shared_ptr<ComputeShader>>::FromJson("frameCounter", NoObjects())->Name(), "frameCounter");
}

class GlComputeTest : public testing::GlTest {};

TEST_F(GlComputeTest, WithOpenGl43KernelsRunOnTheGpuAndCountExactly) {
  if (!GlDevice::Current()->HasCompute()) {
    GLOAM_SKIP_WITHOUT_GL("the context has no compute shaders");
  }
  ComputeShader shader("frameCounter");
  EXPECT_TRUE(shader.OnGpu());
  CountDispatches(shader);
  ComputeBuffer onGpu(1, 4);
  EXPECT_TRUE(onGpu.OnGpu());
}

}  // namespace
}  // namespace gloam
