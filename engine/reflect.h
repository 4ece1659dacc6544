#pragma once
// Reflection: field and operation tables per component class.
#include "engine/reflect/class_info.h"
#include "engine/reflect/field_traits.h"
#include "engine/reflect/old_names.h"
