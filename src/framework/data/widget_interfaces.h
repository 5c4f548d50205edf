#pragma once

#include <string>

#include "engine/base/color.h"
#include "engine/scene/scene_object.h"
#include "framework/norvane.h"

// What a widget kit's components implement to be animated by the property tweens and ordered by popups.
namespace Norvane {

class IWidget {
public:
    virtual ~IWidget() = default;
    virtual Ref<SceneObject> GetSceneObject() const = 0;
    virtual float Alpha() const = 0;
    virtual void SetAlpha(float alpha) = 0;
    virtual int Depth() const = 0;
    virtual void SetDepth(int depth) = 0;
    virtual void MakePixelPerfect() = 0;
    virtual void MarkAsChanged() = 0;
};

class IColorWidget : public IWidget {
public:
    virtual Color GetColor() const = 0;
    virtual void SetColor(Color color) = 0;
};

class IAtlas {
public:
    virtual ~IAtlas() = default;
};

class ISprite : public IColorWidget {
public:
    virtual int Width() const = 0;
    virtual void SetWidth(int width) = 0;
    virtual int Height() const = 0;
    virtual void SetHeight(int height) = 0;

    std::string spriteName;
    Ref<IAtlas> iatlas;
    bool AutoResizeBoxCollider = false;
};

}  // namespace Norvane
