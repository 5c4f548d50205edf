#pragma once

#include "engine/base/bytes.h"
#include "engine/base/value.h"

namespace Engine {

/// Reads an XML or binary property list; throws the format error. A dictionary becomes a `ValueMap` with text keys in
/// file order and an array a `ValueList`; the rest are `std::string`, `bool`, `std::int64_t`, `double`, `DateTime`
/// (universal time) and `Bytes`.
Value ParsePropertyList(ByteView file);

}  // namespace Engine
