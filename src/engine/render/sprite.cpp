#include "engine/render/sprite.h"

#include "engine/base/error.h"

namespace Engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Vec4 border) {
    if (!texture) throw Error::NullArgument("texture");
    auto sprite = std::make_shared<Sprite>();
    sprite->name = texture->name;
    sprite->rect = Rect::FromCorners({}, texture->Size());
    sprite->border = border;
    sprite->density = 1.0f / static_cast<float>(texture->Shrink());  // so that it takes the room its file's size asks
    sprite->texture = std::move(texture);
    return sprite;
}

}  // namespace Engine
