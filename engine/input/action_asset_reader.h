#pragma once
// Builds an ActionAsset from its JSON form, checking everything a binding names before any map
// can be enabled.

#include "engine/reflect/value_codec.h"

namespace gloam {

class ActionAsset;

class ActionAssetReader {
 public:
  // Throws ActionAssetError.
  static void Read(ActionAsset& asset, const Json& json);
};

}  // namespace gloam
