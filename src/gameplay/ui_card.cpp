/*
 * Drives the look and motion of one card: its colours, word, clock, fonts, pictures, particles,
 * tweens and drags. Callers dress the card first and then start a tween; for a new card it reports
 * back twice, at the swap point and at the end. Parts that are missing are skipped. The original
 * look of each text field is recorded before a deck's style first touches it, and later styles
 * start from that record. Drags go either to the card's own events or to a handler above it. The
 * particle manager finds the deck's template system, which a card then copies.
 */
#include "gameplay/ui_card.h"

#include <cmath>

#include "content/decks/deck_data.h"
#include "content/images/animated_texture.h"
#include "engine/base/log.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/particle_system.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "framework/animation/tweens.h"
#include "gameplay/screen_fit_components.h"

namespace Brisko {
namespace {

constexpr float timeLowSeconds = 10;
// The pulse grows as time runs out: 1.1 at ten seconds, 1.1 + 0.025 * 9 = 1.325 at one second.
constexpr float pulseBase = 1.1f;
constexpr float pulseStep = 0.025f;
constexpr float textWidthMargin = 300;
constexpr float textHeightMargin = 150;
constexpr float skyfarerShadowAlpha = 0.3f;
// In stroke widths, across and down. Our outline is as wide all round: the larger of the two.
constexpr Vec2 skyfarerOutlineDistance{10, -8};

}  // namespace

void UICard::OnCreate() {
    // The card switches itself off only once it has finished moving out, so the movement stays
    // visible.
    if (hideCardPositionTween) {
        hideCardPositionTween->onComplete += Bind(this, [this] { Owner()->SetActive(false); });
    }
    if (swipeUpAlphaTween) {
        swipeUpAlphaTween->onComplete += Bind(this, &UICard::OnSwipeHintFaded);
        swipeUpAlphaTween->Owner()->SetActive(false);
    }
    // Remembered because HideTime moves the word; SetTime puts it back here when the time returns.
    if (cardText) cardTextPosition = cardText->Owner()->LocalPosition();
    const float aspect = static_cast<float>(Screen::Width()) / static_cast<float>(std::max(Screen::Height(), 1));
    // The replacement is made once, so ShowAsRestart and ResultCardInitialPosition both use the
    // tween chosen here.
    if (showAsRestartTweenHighRatio && ratio < aspect) showAsRestartTween = showAsRestartTweenHighRatio;
}

void UICard::OnFirstFrame() {
    if (!adjustTextFields || !cardText || !colorOverlay) return;
    const auto limiter = cardText->Owner()->Get<LimitedContentSizeFitter>();
    if (!limiter) return;
    // The card may have just taken its shape for the screen; the limits follow the panel as it is laid out.
    Layout::Rebuild(Owner());
    // The word reads across the card, which lies on its side: its width runs along the panel's height.
    const Vec2 panel = colorOverlay->Owner()->Size();
    // The axes are crossed: a panel of 720 by 1280 allows the word 1280 - 150 = 1130 along its
    // line and 720 - 300 = 420 across it. The limits last only while the limiter does not take its
    // sizes from its parent, since its horizontal pass would overwrite them.
    limiter->maxVerticalSize = panel.x - textWidthMargin;
    limiter->maxHorizontalSize = panel.y - textHeightMargin;
    Log::Info("CARD TEST: Setting maxValues :{0}, {1}", limiter->maxVerticalSize, limiter->maxHorizontalSize);
}

void UICard::OnSwipeHintFaded() {
    const auto group = swipeUpAlphaTween->Owner()->Get<CanvasGroup>();
    // The tween completes after fading in as well as out, so the alpha decides: a hint that can be
    // seen stays on, one at 0 is switched off.
    swipeUpAlphaTween->Owner()->SetActive(group && group->alpha > 0);
}

// Only stores the colours. What is on screen changes at the next SetNormal, SetCorrect or other
// painting call, and the stored colours hold until this is called again.
void UICard::OverrideColors(ColorWrapper normal, ColorWrapper correct, ColorWrapper pass, ColorWrapper timesUp,
                            ColorWrapper event) {
    overrideNormalColor = normal;
    overrideCorrectColor = correct;
    overridePassColor = pass;
    overrideTimesUpColor = timesUp;
    overrideEventColor = event;
}

void UICard::Paint(const ColorWrapper& override, Color fallback) {
    if (colorOverlay) colorOverlay->color = override.Or(fallback);
}

void UICard::SetNormal() {
    Paint(overrideNormalColor, normalColor);
    // Going back to normal also takes the picture off, so a picture for the new card must be set
    // after this. The other colour methods leave it alone.
    SetAnimation(nullptr);
}

void UICard::SetCorrect() { Paint(overrideCorrectColor, correctColor); }
void UICard::SetPassed() { Paint(overridePassColor, passColor); }
void UICard::SetTimesUp() { Paint(overrideTimesUpColor, timesUpColor); }
// There is no event colour among the card's own, so the normal one is the fallback.
void UICard::SetEventColor() { Paint(overrideEventColor, normalColor); }

void UICard::SetText(const std::string& text) {
    if (!cardText) return;
    cardText->text = text;
    // A new word starts at full size, so SetTextScale has to be called after SetText, not before.
    cardText->Owner()->SetLocalScale(Vec3(1));
    if (timeContainer) timeContainer->SetLocalScale(Vec3(1));
    if (textTween) textTween->FastForwardOut(false);
}

void UICard::HideText(bool hide) {
    // The alpha is part of the colour that SetFont and SetDefaultFont write, so hiding belongs
    // after them.
    if (cardText) cardText->color.a = hide ? 0 : 1;
}

void UICard::SetTextScale(float scale) {
    if (cardText) cardText->Owner()->SetLocalScale(Vec3(scale));
    // The clock gets the inverse scale: at 0.8 the word shrinks and the container grows by 1.25,
    // which cancels out where it lies inside the word. A scale of 0 has no inverse and leaves the
    // container as it was.
    if (timeContainer && scale != 0) timeContainer->SetLocalScale(Vec3(1 / scale));
}

void UICard::AnimateText() {
    if (textTween) textTween->StartIn();
}

void UICard::SetTime(float seconds) {
    const int rounded = static_cast<int>(std::nearbyint(seconds));  // halves to even
    if (timeWarning) timeWarning->SetActive(seconds <= timeLowSeconds);
    // The same second again changes nothing but the warning: no new pulse starts, and a time
    // hidden by HideTime stays hidden until the number changes.
    if (rounded == currentTime) return;
    currentTime = rounded;
    if (timeText) {
        // 83.4 seconds round to 83 and read 1:23; the added zero keeps 65 from reading 1:5.
        const int secs = currentTime % 60;
        timeText->text = std::to_string(currentTime / 60) + ":" + (secs < 10 ? "0" : "") + std::to_string(secs);
    }
    // Tests the unrounded time. Counting down through 10.4, the number is already 10 and no pulse
    // starts; the next change is to 9, so the first pulse ends at 1.1 + 0.025 = 1.125.
    if (seconds <= timeLowSeconds && timeTween) {
        timeTween->endScale = Vec3(pulseBase + pulseStep * (timeLowSeconds - static_cast<float>(currentTime)));
        timeTween->StartIn();
    }
    if (timeText && !timeText->Owner()->IsActiveSelf()) {
        timeText->Owner()->SetActive(true);
        if (cardText) cardText->Owner()->SetLocalPosition(cardTextPosition);
    }
}

void UICard::HideTime() {
    if (timeText) timeText->Owner()->SetActive(false);
    // The warning of the last seconds belongs to the time, and goes with it; so does its pulse.
    if (timeWarning) timeWarning->SetActive(false);
    if (timeTween) {
        timeTween->Stop();
        // A pulse may be stopped halfway, so the starting scale is put back by hand.
        timeTween->Owner()->SetLocalScale(timeTween->startScale);
    }
    // Without the clock the word is centred across its anchor; its height on the card is kept.
    if (cardText) cardText->Owner()->SetAnchoredPosition({0, cardText->Owner()->AnchoredPosition().y});
}

void UICard::ShowHint(Hint hint) {
    if (startHint) startHint->SetActive(hint == Hint::Start);
    if (playHint) playHint->SetActive(hint == Hint::Play);
}

bool UICard::IsAnimating() const { return newCardPositionTween && newCardPositionTween->IsPlaying(); }

UICard::CachedData& UICard::Cache(const Ref<Text>& field) {
    auto [entry, added] = cachedData.try_emplace(field.Get());
    // Only the first call for a field records it. It must therefore run before anything restyles
    // the field, or a deck's style would be kept as the original.
    if (added) {
        entry->second = {field->font, field->fontSize, field->color, field->shadowColor, field->shadowOffset};
    }
    return entry->second;
}

void UICard::SetFont(const std::shared_ptr<Font>& font, const std::shared_ptr<DeckData>& deckData) {
    for (const auto& field : {cardText, timeText}) {
        if (!field) continue;
        const CachedData& cached = Cache(field);
        // Shadow and outline are cleared for every deck, so one without text attributes does not
        // inherit those of the deck before.
        field->shadowColor = Color::Clear();
        field->outlineColor = Color::Clear();
        field->font = font ? font : cached.textFont;
        // Only the word takes the deck's font size, and only from 1 up; the clock keeps its own.
        const bool deckSize = field == cardText && deckData && deckData->cardCopyFontSizePad >= 1;
        field->fontSize = deckSize ? static_cast<float>(deckData->cardCopyFontSizePad) : cached.textSize;
        const auto& attributes = deckData ? deckData->cardTextAttributes : std::nullopt;
        field->color = attributes ? attributes->foregroundColor.Or(cached.color) : cached.color;
        if (!attributes) continue;
        const auto width = static_cast<float>(attributes->strokeWidth);
        if (deckData->deckId.find("Skyfarer") != std::string::npos && attributes->shadowColor.inited) {
            Color outline = attributes->shadowColor.color;
            outline.a = skyfarerShadowAlpha;
            field->outlineColor = outline;
            // The deck's shadow is drawn as a faint outline here: a stroke width of 2 gives the
            // larger of 20 and 16. The `continue` below keeps the ordinary shadow and stroke from
            // being applied on top.
            field->outlineWidth = std::max(skyfarerOutlineDistance.x * width, -skyfarerOutlineDistance.y * width);
            continue;
        }
        if (attributes->shadowColor.inited) {
            field->shadowColor = attributes->shadowColor.color;
            // The blur radius serves as the offset, to the right and down: 3 gives (3, -3).
            const auto blur = static_cast<float>(attributes->shadowBlurRadius);
            field->shadowOffset = {blur, -blur};
        }
        if (attributes->strokeColor.inited) {
            field->outlineColor = attributes->strokeColor.color;
            field->outlineWidth = width;
        }
    }
}

void UICard::SetDefaultFont() {
    for (const auto& field : {cardText, timeText, swipeCardText}) {
        if (!field) continue;
        const bool known = cachedData.contains(field.Get());
        const CachedData& cached = Cache(field);
        // A field met here for the first time has just been recorded as it stands, so there is
        // nothing to restore.
        if (!known) continue;
        field->outlineColor = Color::Clear();
        field->shadowColor = cached.shadowColor;
        field->shadowOffset = cached.shadowDistance;
        field->font = cached.textFont;
        field->fontSize = cached.textSize;
        field->color = cached.color;
    }
}

void UICard::SetAnimationImage(const std::shared_ptr<AnimatedTexture>& texture) {
    if (!animationImage || !texture) return;
    // The card attaches a copy of its own, so the texture passed in is not itself tied to this
    // card's image.
    const auto player = std::make_shared<AnimatedTexture>(*texture);
    player->AttachTo(animationImage);
    animationImage->Owner()->SetActive(true);
    AnimatedTexture::StartAnimating(animationImage);
}

void UICard::SetAnimation(const std::shared_ptr<AnimatedTexture>& texture) {
    if (!animationImage) return;
    if (!texture) {
        // Detached before the image is emptied, so that the player has let go of it by then.
        AnimatedTexture::Detach(animationImage);
        animationImage->Owner()->SetActive(false);
        animationImage->texture = nullptr;
        return;
    }
    SetAnimationImage(texture);
    if (!colorOverlay || texture->Width() <= 0 || texture->Height() <= 0) return;
    Vec2 panel = colorOverlay->Owner()->Size();
    const Vec2 image = animationImage->Owner()->Size();
    if (image.x <= 0 || image.y <= 0) return;
    // On a card held sideways the picture lies on the turned face: it covers the panel as that face sees it.
    if ((panel.x > panel.y) != (image.x > image.y)) panel = {panel.y, panel.x};
    animationImage->Owner()->SetLocalScale({panel.x / image.x, panel.y / image.y, 0});
}

void UICard::SetInstruction(const std::shared_ptr<AnimatedTexture>& texture) {
    if (!animationImage) return;
    if (texture) {
        // Shares the image with SetAnimation but sets no scale, so whatever scale the image has
        // stays.
        SetAnimationImage(texture);
        return;
    }
    animationImage->Owner()->SetActive(false);
    animationImage->texture = nullptr;
}

void UICard::SetGameOverlay(const std::shared_ptr<AnimatedTexture>& texture) {
    if (!gameOverlay) return;
    if (!texture) {
        gameOverlay->Owner()->SetActive(false);
        return;
    }
    // Unlike the card's animation, the overlay is attached as it is, without a copy, and is not
    // started here.
    texture->AttachTo(gameOverlay);
    gameOverlay->Owner()->SetActive(true);
}

namespace {

/// The look and emission of a deck's effect; the particles in flight stay with each card.
void CopyEmitter(const ParticleSystem& from, ParticleSystem& to) {
    // A property added to the particle system reaches the cards only if it is copied here too.
    // `playOnEnable` is left out; SetParticle sets it on the card's own system.
    to.color = from.color;
    to.texture = from.texture;
    to.roundness = from.roundness;
    to.startColors = from.startColors;
    to.loop = from.loop;
    to.prewarm = from.prewarm;
    to.duration = from.duration;
    to.emissionRate = from.emissionRate;
    to.burst = from.burst;
    to.maxParticles = from.maxParticles;
    to.startLifetime = from.startLifetime;
    to.startSize = from.startSize;
    to.startSpeed = from.startSpeed;
    to.direction = from.direction;
    to.startRotation = from.startRotation;
    to.spin = from.spin;
    to.gravity = from.gravity;
    to.sizeOverLifetime = from.sizeOverLifetime;
    to.alphaOverLifetime = from.alphaOverLifetime;
}

}  // namespace

// Both cards of a round show the deck's effect, so the deck's system is a template that each card renders itself.
void UICard::SetParticle(const Ref<ParticleSystem>& particleSystem) {
    // No system means no effect: the card's own one is emptied and switched off, but kept for the
    // next deck.
    if (!particleSystem) {
        if (particle) {
            particle->Clear();
            particle->Owner()->SetActive(false);
        }
        return;
    }
    if (!particleHolder) return;
    // Made once per card and reused; with `playOnEnable` off, it starts only through the Play
    // below.
    if (!particle) {
        particle = particleHolder->Add<ParticleSystem>();
        particle->playOnEnable = false;
    }
    CopyEmitter(*particleSystem, *particle);
    // Particles still in flight from the previous effect must go, or they would mix with the new
    // one.
    particle->Clear();
    particle->Owner()->SetActive(true);
    particle->Play();
}

void UICard::ShowForLevelStart() {
    if (levelStartScaleTween) levelStartScaleTween->StartIn();
    ForceRestartDragMode(true);
}

void UICard::ShowNewCard() {
    if (newCardPositionTween) {
        newCardPositionTween->StartIn();
        // Assigned rather than added, so showing card after card does not pile up handlers. Both
        // reports hang on this tween: a card without it never raises the swap point or the
        // completion.
        newCardPositionTween->onPartComplete = Bind(this, &UICard::OnNewCardPart);
        newCardPositionTween->onComplete = Bind(this, &UICard::OnNewCardComplete);
    }
    if (newCardScaleTween) newCardScaleTween->StartIn();
    ForceRestartDragMode(true);
}

void UICard::OnNewCardPart(TweenBase::TweenState state) {
    // Only the end of the inward part is the swap point; the other parts pass unreported.
    if (state == TweenBase::TweenState::IN) onAnimtionSwapPointReached();
}

void UICard::OnNewCardComplete() {
    // Cleared before the event is raised, since a listener may show the next card at once;
    // clearing afterwards would remove the handler that ShowNewCard has just set.
    if (newCardPositionTween) newCardPositionTween->onComplete.Clear();
    onAnimationComplete();
}

void UICard::HideCard() {
    if (hideCardPositionTween) hideCardPositionTween->StartIn();
    if (hideCardScaleTween) hideCardScaleTween->StartIn();
}

void UICard::LeaveScreen() {
    if (leaveScreenTween) leaveScreenTween->StartIn();
}

void UICard::AbortLeaveScreen() {
    if (leaveScreenTween) leaveScreenTween->Stop(false, false);
}

void UICard::ShowAsRestart() {
    if (showAsRestartTween) showAsRestartTween->StartIn();
}

float UICard::ResultCardInitialPosition() const { return showAsRestartTween ? showAsRestartTween->endPosition.y : 0; }

// Jumps to the end state, where SwitchRestartDragMode animates to it. Word and swipe hint run in
// opposite directions, so one shows while the other is hidden.
void UICard::ForceRestartDragMode(bool showText) {
    if (swipeUpAlphaTween) {
        swipeUpAlphaTween->Owner()->SetActive(true);
        showText ? swipeUpAlphaTween->FastForwardOut(true) : swipeUpAlphaTween->FastForwardIn(true);
    }
    if (textAlphaTween) showText ? textAlphaTween->FastForwardIn(true) : textAlphaTween->FastForwardOut(true);
}

void UICard::SwitchRestartDragMode(bool showText) {
    if (swipeUpAlphaTween) {
        // The hint is switched off whenever it has faded out, so it has to be active again before
        // its tween starts.
        swipeUpAlphaTween->Owner()->SetActive(true);
        showText ? swipeUpAlphaTween->StartOut(true) : swipeUpAlphaTween->StartIn(true);
    }
    if (textAlphaTween) showText ? textAlphaTween->StartIn(true) : textAlphaTween->StartOut(true);
}

void UICard::StopAnimations() {
    // Tweens on inactive children are stopped as well, so none of them carries on when its object
    // is shown again.
    for (const auto& tween : Owner()->GetAllInChildren<TweenBase>(Inactive::Include)) tween->Stop(false, false);
    // A card cut short must not report a completion later.
    if (newCardPositionTween) newCardPositionTween->onComplete.Clear();
}

void UICard::SetSwipeText(const std::string& text) {
    if (swipeCardText) swipeCardText->text = text;
}

// The search starts at the parent because the card handles drags itself: starting at the card
// would find it again and send the event round in circles.
template <class Handler>
void UICard::PassUp(PointerEvent& event, void (Handler::*method)(PointerEvent&)) {
    const auto parent = Owner()->Parent();
    const auto target = parent ? PointerEvents::FindHandler<Handler>(parent) : Ref<SceneObject>();
    if (!target) return;
    for (const auto& component : target->template GetAll<Component>()) {
        // Only the first enabled handler on the object found gets the event; disabled ones are
        // passed over.
        if (auto* handler = dynamic_cast<Handler*>(component.Get()); handler && component->IsActiveAndEnabled()) {
            (handler->*method)(event);
            return;
        }
    }
}

void UICard::OnBeginDrag(PointerEvent& event) {
    // Read anew for each event, so switching it during a drag would give the beginning and the end
    // to different receivers.
    if (interceptDrags) {
        onBeginDrag(event);
    } else {
        PassUp(event, &IBeginDragHandler::OnBeginDrag);
    }
}

void UICard::OnDrag(PointerEvent& event) {
    if (interceptDrags) {
        onDrag(event);
    } else {
        PassUp(event, &IDragHandler::OnDrag);
    }
}

void UICard::OnEndDrag(PointerEvent& event) {
    if (interceptDrags) {
        onEndDrag(event);
    } else {
        PassUp(event, &IEndDragHandler::OnEndDrag);
    }
}

Ref<ParticleSystem> UICardParticleManager::GetParticleSystem(const std::shared_ptr<DeckData>& deckData) const {
    if (!deckData) return {};
    for (const auto& [shortId, system] : particles) {
        // An entry without a system does not end the search; a later one with the same id can
        // still match.
        if (shortId != deckData->shortDeckId || !system) continue;
        if (deckData->starfield && deckData->starfield->FirstFrameTexture()) {
            // Written into the template itself, so it must happen before SetParticle copies the
            // look to a card. A deck without a starfield frame leaves the template's texture as it
            // was.
            system->texture = deckData->starfield->FirstFrameTexture();
        }
        return system;
    }
    return {};
}

}  // namespace Brisko
