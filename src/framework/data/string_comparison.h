#pragma once

namespace Norvane {

/// How two texts are compared: unit by unit or by the rules of a culture, with or without letter case.
enum class StringComparison {
    CurrentCulture,
    CurrentCultureIgnoreCase,
    InvariantCulture,
    InvariantCultureIgnoreCase,
    Ordinal,
    OrdinalIgnoreCase,
};

}  // namespace Norvane
