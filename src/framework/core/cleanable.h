/*
 * Declares a cleanup contract with a single method, and a helper that skips the call for an empty
 * reference.
 */
#pragma once

#include "framework/norvane.h"

namespace Norvane {

class ICleanable {
public:
    virtual ~ICleanable() = default;
    virtual void Cleanup() = 0;
};

namespace CleanableObjectUtils {

inline void SafeCleanup(const Ref<ICleanable>& target) {
    if (target) target->Cleanup();
}

}  // namespace CleanableObjectUtils
}  // namespace Norvane
