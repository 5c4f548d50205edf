#pragma once

#include <memory>

namespace Engine {

/// An OpenGL ES 3 context without a window, current while it lives. Throws the not-supported error when there is none.
class HeadlessContext {
public:
    HeadlessContext(int width, int height);
    ~HeadlessContext();

private:
    struct Handles;
    std::unique_ptr<Handles> handles;
};

}  // namespace Engine
