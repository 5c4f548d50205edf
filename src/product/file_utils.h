#pragma once

#include <filesystem>

#include "product/brisko.h"

namespace Brisko::FileUtils {

/// Makes the destination when it is missing. A file that is there already is not overwritten: the copy fails.
void CopyDirectory(const std::filesystem::path& sourceDir, const std::filesystem::path& destinationDir, bool recursive);

}  // namespace Brisko::FileUtils
