// The web build's copy of the tinygltf implementation that Debian's libtinygltf provides natively.
#define TINYGLTF_IMPLEMENTATION
#include <tiny_gltf.h>
