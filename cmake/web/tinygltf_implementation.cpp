// The web build's copy of the tinygltf implementation that Debian's libtinygltf provides natively.
#define TINYGLTF_IMPLEMENTATION
#define TINYGLTF_NO_STB_IMAGE_WRITE
#include <tiny_gltf.h>
