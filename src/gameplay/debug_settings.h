#pragma once

#include <functional>

#include "engine/scene/component.h"

namespace Engine {
class Image;
class Text;
}  // namespace Engine

namespace Brisko {

using namespace Engine;

/// Changes a round for testing; only developer scenes carry it, so whoever reads it looks it up with `TryGet`.
class DebugSettings final : public Component {
public:
    int gameplayTime = 60;  // seconds; a deck's own round length still wins
    bool emulateMissingCameraPermissions = false;
    bool doNotRecord = false;
};

/// Marks an object that only developer builds keep: it destroys its object at creation.
class DebugElement final : public Component {
protected:
    void OnCreate() override { Owner()->Destroy(); }
};

/// Marks an object that only the editor shows: it destroys its object at creation.
class EditorOnlyElement final : public Component {
protected:
    void OnCreate() override { Owner()->Destroy(); }
};

/// Hides the label that tells testers which build they hold.
class TestBuildText final : public Component {
public:
    Ref<Text> text;

protected:
    void OnCreate() override;
};

/// Shows the raw device orientation by name, for checking the sensor.
class UIGyroPosition final : public Component {
public:
    Ref<Text> textField;

protected:
    void Update() override;
};

/// A screen-covering image that catches touches while a dialog of some store is up.
class GUIBlocker final : public Component {
public:
    Ref<Image> image;
    Ref<Object> store;
    std::function<bool(Object&)> isShowingDialogMethod;

protected:
    void Update() override;
};

}  // namespace Brisko
