/*
 * Copies a directory, turning file system exceptions into Io errors.
 */
#include "product/file_utils.h"

namespace Brisko::FileUtils {

void CopyDirectory(const std::filesystem::path& sourceDir, const std::filesystem::path& destinationDir,
                   bool recursive) {
    namespace fs = std::filesystem;
    try {
        if (!fs::is_directory(sourceDir))
            throw Error(ErrorKind::Io, "Source directory not found: " + fs::absolute(sourceDir).string());
        fs::create_directories(destinationDir);
        // With none, the standard copy still takes the files directly inside the source but leaves
        // out its subdirectories; with recursive it descends into them.
        fs::copy(sourceDir, destinationDir, recursive ? fs::copy_options::recursive : fs::copy_options::none);
    } catch (const fs::filesystem_error& error) {
        throw Error(ErrorKind::Io, error.what());
    }
}

}  // namespace Brisko::FileUtils
