/*
 * Plays APNG frames on raw images and shows the first frame on images. Copied players share one
 * `AnimationData`, while position, pass count and canvas belong to each player. `AttachTo` empties
 * the graphic, then `Register` picks a player and records the pair in `Attachments`, which keeps
 * that player alive. `Update` walks this list, and `Advance` draws the frames that fall due on the
 * player's canvas and uploads the result once. `Destroy` detaches the graphics and empties the
 * data for all players.
 */
#include "content/images/animated_texture.h"

#include "content/images/frame_canvas.h"
#include "engine/base/log.h"
#include "engine/base/time.h"

namespace Brisko {
namespace {

constexpr float borderShare = 0.3f;

// A graphic has at most one entry, since `AttachTo` detaches it first; a player has at most one,
// since `Register` drops its older entry.
struct Attachment {
    Ref<Graphic> graphic;
    std::shared_ptr<AnimatedTexture> player;
};

std::vector<Attachment>& Attachments() { return RunLocal<std::vector<Attachment>>(); }

std::shared_ptr<AnimatedTexture> PlayerOf(const Ref<Graphic>& graphic) {
    const auto found = std::ranges::find(Attachments(), graphic, &Attachment::graphic);
    return found != Attachments().end() ? found->player : nullptr;
}

std::shared_ptr<Texture> FirstFrameOf(Apng& apng) {
    Picture& first = apng.frames.front().picture;
    // A lone frame that fills the picture can give its pixels away, because a one-frame picture
    // gets no canvas in `AttachTo`. A smaller one, say 50 by 50 in 100 by 100, is composed to get
    // the full size.
    if (apng.frames.size() == 1 && first.width == apng.width && first.height == apng.height)
        return std::make_shared<Texture>(first.width, first.height, std::move(first.rgba));
    FrameCanvas canvas(apng.width, apng.height);
    canvas.Draw(apng.frames.front());
    return canvas.Present();
}

}  // namespace

struct AnimatedTexture::AnimationData {
    std::string assetName;
    std::shared_ptr<Texture> firstFrameTexture;
    Apng file;  // a still picture has given its pixels to the texture
};

AnimatedTexture::AnimatedTexture(Apng apng, std::string name) {
    // Players read `frames.front()` and take a remainder by the frame count, so an empty list must
    // not get past here.
    if (apng.frames.empty()) throw Error(ErrorKind::Format, "The picture has no frames.");
    auto firstFrame = FirstFrameOf(apng);
    firstFrame->name = name + "_0";
    firstFrame->readable = false;  // shared by every graphic and only ever drawn: the device's copy is enough
    animationData =
        std::make_shared<AnimationData>(AnimationData{std::move(name), std::move(firstFrame), std::move(apng)});
}

AnimatedTexture::AnimatedTexture(std::shared_ptr<Texture> still, std::string name) {
    if (!still) throw Error::InvalidArgument("A still picture needs a texture.", "still");
    still->name = name + "_0";
    still->readable = false;
    Apng file{.width = still->Width(), .height = still->Height()};
    // One frame without pixels: `FrameCount` gives 1, so a raw image takes the texture itself and
    // the frame is not drawn.
    file.frames.push_back({Picture{.width = still->Width(), .height = still->Height()}});
    animationData = std::make_shared<AnimationData>(AnimationData{std::move(name), std::move(still), std::move(file)});
}

// The base copies as an object does: the copy shares no owner with the original.
AnimatedTexture::AnimatedTexture(const AnimatedTexture& texture)
    : Object(texture), animationData(texture.animationData) {}

AnimatedTexture::~AnimatedTexture() = default;

const std::string& AnimatedTexture::Name() const { return animationData->assetName; }
int AnimatedTexture::Width() const { return animationData->file.width; }
int AnimatedTexture::Height() const { return animationData->file.height; }
int AnimatedTexture::FrameCount() const { return static_cast<int>(animationData->file.frames.size()); }
const std::shared_ptr<Texture>& AnimatedTexture::FirstFrameTexture() const { return animationData->firstFrameTexture; }
void AnimatedTexture::SetLoops(int loops) { animationData->file.playCount = loops; }

void AnimatedTexture::AttachTo(const Ref<Image>& image, bool createBorder) {
    if (!image) return Log::Error("[AnimatedTexture] failed to attach image component to texture '{0}'", Name());
    // This also frees the player when the same graphic is attached again, so `Register` reuses it
    // instead of making a copy.
    Detach(image);
    if (!FirstFrameTexture()) return;
    if (!sprite) {
        // With a border, a picture of 200 by 100 keeps 60 and 30 on its sides. The sprite is
        // reused, so `createBorder` counts only in the call that makes it.
        sprite = Sprite::Create(FirstFrameTexture(), createBorder ? Vec4(Size(), Size()) * borderShare : Vec4());
        sprite->name = Name() + "_sprite";
    }
    image->sprite = sprite;
    Register(image)->animationComplete = true;
}

void AnimatedTexture::AttachTo(const Ref<RawImage>& rawImage) {
    if (!rawImage) return Log::Error("[AnimatedTexture] failed to attach rawImage component to texture '{0}'", Name());
    Detach(rawImage);
    if (!FirstFrameTexture()) return;
    const auto player = Register(rawImage);
    if (FrameCount() == 1) {
        rawImage->texture = FirstFrameTexture();
        player->animationComplete = true;
        return;
    }
    player->canvas = std::make_unique<FrameCanvas>(Width(), Height());
    player->canvas->Draw(animationData->file.frames.front());
    rawImage->texture = player->canvas->Present();
    rawImage->texture->name = Name();
}

std::shared_ptr<AnimatedTexture> AnimatedTexture::Register(const Ref<Graphic>& graphic) {
    auto player = Pin(this);
    // An entry whose graphic is destroyed does not count, so its player can be used again.
    const bool isTaken = std::ranges::any_of(
        Attachments(), [&](const Attachment& entry) { return entry.graphic && entry.player == player; });
    if (isTaken) Log::Info("[AnimatedTexture] texture '{0}' already used and registered", Name());
    if (isTaken || !player) player = std::make_shared<AnimatedTexture>(*this);
    std::erase_if(Attachments(), [&](const Attachment& entry) { return entry.player == player; });
    player->canvas.reset();
    player->Reset();
    Attachments().push_back({graphic, player});
    return player;
}

void AnimatedTexture::Detach(const Ref<Graphic>& image) {
    if (const auto rawImage = image.As<RawImage>()) {
        rawImage->texture = nullptr;
    } else if (const auto still = image.As<Image>()) {
        still->sprite = nullptr;
    } else if (image) {
        Log::Error("Unsupported image type of '{0}'", image->GetType().Name());
    }
    const auto player = PlayerOf(image);
    if (!player) return;
    // Dropped before `Reset`, which would otherwise redraw the first frame on it.
    player->canvas.reset();
    player->Reset();
    std::erase_if(Attachments(), [&](const Attachment& entry) { return entry.player == player; });
}

void AnimatedTexture::SetPaused(const Ref<Graphic>& image, bool paused) {
    if (const auto player = PlayerOf(image)) player->isAnimationPaused = paused;
}

void AnimatedTexture::Reset() {
    currentFrameIndex = 0;
    playedCount = 0;
    timePassed = 0;
    animationComplete = false;
    if (!canvas) return;
    canvas->Clear();
    canvas->Draw(animationData->file.frames.front());
    canvas->Present();
}

void AnimatedTexture::Destroy() {
    // Detaching can release the last owner of this object and erases entries from the list, hence
    // the pin and the loop over a copy.
    const auto pin = Pin(this);
    for (const auto& [graphic, player] : std::vector(Attachments())) {
        if (player->animationData == animationData) Detach(graphic);
    }
    sprite = nullptr;
    animationData->firstFrameTexture = nullptr;
    animationData->file.frames.clear();
}

void AnimatedTexture::Update() {
    std::erase_if(Attachments(), [](const Attachment& entry) {
        if (!entry.graphic) entry.player->canvas.reset();
        return !entry.graphic;
    });
    for (const auto& [graphic, player] : Attachments()) {
        const bool isPlaying = player->canvas && !player->animationComplete && !player->isAnimationPaused;
        if (isPlaying && graphic->Owner()->IsActiveInHierarchy()) player->Advance(Time::DeltaTime());
    }
}

// Frames that are skipped over are still drawn, as later ones build on them. With delays of 0.1 s
// and a tick of 0.25 s, two frames are drawn, one upload follows, and 0.05 s is carried into the
// next tick.
void AnimatedTexture::Advance(double seconds) {
    const auto& frames = animationData->file.frames;
    timePassed += seconds;
    int moves = 0;
    while (frames[currentFrameIndex].DelaySeconds() <= timePassed) {
        timePassed -= frames[currentFrameIndex].DelaySeconds();
        if (!MoveToNextFrame()) break;
        if (currentFrameIndex == 0) canvas->Clear();
        canvas->Draw(frames[currentFrameIndex]);
        // One pass a tick at most: frames without any delay would never use the time up.
        if (++moves < FrameCount()) continue;
        // The rest of the time is dropped: three frames of 0.1 s in an endless loop use 0.3 s of a
        // 1 s tick.
        timePassed = 0;
        break;
    }
    if (moves > 0) canvas->Present();
}

bool AnimatedTexture::MoveToNextFrame() {
    const int loops = animationData->file.playCount;
    // `playedCount` grows only on the last frame and only when `loops` is above 0. With 2 loops of
    // three frames, the first pass ends with a count of 1 and index 0; the second reaches 2 and
    // stays on index 2.
    animationComplete = currentFrameIndex + 1 == FrameCount() && loops > 0 && ++playedCount >= loops;
    if (!animationComplete) currentFrameIndex = (currentFrameIndex + 1) % FrameCount();
    return !animationComplete;
}

}  // namespace Brisko
