#pragma once

#include <memory>
#include <string>

#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "framework/core/component_singleton.h"
#include "product/brisko.h"

namespace Engine {
struct Apng;
}

namespace Brisko {

class FrameCanvas;

/// A decoded PNG or APNG, and one player of it. An image shows its first frame; a raw image plays it. Attach it to as
/// many graphics as you like: they share the frames, and each plays on its own.
class AnimatedTexture final : public Object {
public:
    AnimatedTexture(Apng apng, std::string name);
    /// A still picture that is already a texture, perhaps one still to be decoded.
    AnimatedTexture(std::shared_ptr<Texture> still, std::string name);
    /// Another player of the same frames, at their start.
    AnimatedTexture(const AnimatedTexture& texture);
    AnimatedTexture& operator=(const AnimatedTexture&) = delete;
    ~AnimatedTexture() override;

    /// With `createBorder`, a sliced image keeps 30 % of the picture unstretched on each side.
    void AttachTo(const Ref<Image>& image, bool createBorder = false);
    void AttachTo(const Ref<RawImage>& rawImage);
    /// Empties the graphic. One that is destroyed needs no detaching.
    static void Detach(const Ref<Graphic>& image);
    static void StartAnimating(const Ref<Graphic>& image) { SetPaused(image, false); }
    static void StopAnimating(const Ref<Graphic>& image) { SetPaused(image, true); }
    /// Advances every player by one frame's time.
    static void Update();

    /// Back to the first frame of the first pass.
    void Reset();
    /// Frees the frames, and empties every graphic that shows them.
    void Destroy();
    /// How many passes all players of these frames play; 0 is endless.
    void SetLoops(int loops);

    const std::string& Name() const;
    int Width() const;
    int Height() const;
    Vec2 Size() const { return {Width(), Height()}; }
    int FrameCount() const;
    /// Null once the frames are freed.
    const std::shared_ptr<Texture>& FirstFrameTexture() const;
    bool IsComplete() const { return animationComplete; }

    bool isAnimationPaused = false;

private:
    struct AnimationData;

    static void SetPaused(const Ref<Graphic>& image, bool paused);
    /// Gives the graphic this player, or a copy when this one is taken.
    std::shared_ptr<AnimatedTexture> Register(const Ref<Graphic>& graphic);
    void Advance(double seconds);
    /// False at the end of the last pass.
    bool MoveToNextFrame();

    std::shared_ptr<AnimationData> animationData;
    std::shared_ptr<Sprite> sprite;
    std::unique_ptr<FrameCanvas> canvas;  // while it plays on a raw image
    int currentFrameIndex = 0;
    int playedCount = 0;
    double timePassed = 0;  // seconds into the current frame
    bool animationComplete = false;
};

/// Drives all animated textures.
class AnimatedTextureUpdated final : public ComponentSingleton<AnimatedTextureUpdated> {
    void Update() override { AnimatedTexture::Update(); }
};

}  // namespace Brisko
