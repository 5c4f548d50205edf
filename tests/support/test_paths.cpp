#include "support/test_paths.h"

#include <cstdlib>
#include <stdexcept>

namespace Testing {

TemporaryFolder::TemporaryFolder() {
    std::string pattern = std::filesystem::temp_directory_path() / "brisko-test-XXXXXX";
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("Can't make a temporary folder.");
    path = pattern;
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

}  // namespace Testing
