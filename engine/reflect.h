#pragma once
// Reflection: field and operation tables per component class. Files that read or write JSON
// include engine/reflect/field_traits.h besides.
#include "engine/reflect/class_info.h"
#include "engine/reflect/old_names.h"
#include "engine/reflect/value_codec.h"
