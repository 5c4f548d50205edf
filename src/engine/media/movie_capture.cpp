/*
 * Collects pictures and mixed sound during the game and hands them to a `MovieEncoder`. At the end
 * of a frame a readback of the source texture is started, and its pixels are collected at the end
 * of the next, so that the device has time to deliver them. Stopping and cancelling both go
 * through `TakeEncoder`, which disconnects everything that feeds the encoder before letting go of
 * it.
 */
#include "engine/media/movie_capture.h"

#include "engine/audio/audio_output.h"
#include "engine/audio/microphone.h"
#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/media/movie_encoder.h"
#include "engine/render/render_texture.h"

namespace Engine {

MovieCapture::MovieCapture() = default;
MovieCapture::~MovieCapture() = default;

void MovieCapture::OnCreate() {
    // What a crash left behind.
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(outputFolder, ignored)) {
        const bool isHidden = entry.path().filename().string().starts_with('.');
        if (isHidden && entry.path().extension() == MovieEncoder::draftExtension) {
            std::filesystem::remove(entry.path(), ignored);
        }
    }
}

bool MovieCapture::StartCapture() {
    // Ends a running capture first, so that `OnSound` is never bound twice and the old draft is
    // discarded.
    CancelCapture();
    std::error_code problem;
    std::filesystem::create_directories(outputFolder, problem);
    if (problem || !sourceTexture) {
        Log::Error("The movie could not be recorded: {0}", problem ? problem.message() : "There is no picture.");
        return false;
    }
    encoder = std::make_shared<MovieEncoder>(NextFilePath(),
                                             MovieFormat{sourceTexture->Width(), sourceTexture->Height(), frameRate});
    startTime = Time::UnscaledTime();
    nextFrame = 0;
    AudioOutput& output = AudioOutput::Current();
    output.onMixed += Bind(this, &MovieCapture::OnSound);
    if (recordMicrophone && output.HasSpeakers()) microphone = std::make_unique<Microphone>();
    return true;
}

void MovieCapture::StopCapture(Callback<const std::string&> onFinished) {
    if (!encoder) return;
    // Must precede `TakeEncoder`, which would throw the last pending picture away.
    HandOverPicture();
    const auto path = std::make_shared<std::string>();
    // `Finish` blocks until the encoder has worked off its queue, hence the background. The shared
    // string outlives this call and carries the path from one function to the other. After a
    // failed capture it is empty.
    MainThread::RunInBackground([finishing = TakeEncoder(), path] { *path = finishing->Finish(); },
                                [onFinished = std::move(onFinished), path] { onFinished(*path); });
}

void MovieCapture::CancelCapture() {
    // The returned pointer is dropped at once; this destroys the encoder, whose destructor stops
    // the thread and removes the draft.
    if (encoder) TakeEncoder();
}

bool MovieCapture::IsCapturing() const { return encoder && !encoder->HasFailed(); }

void MovieCapture::OnEndOfFrame() {
    HandOverPicture();
    // While the encoder is behind, pictures are skipped before any readback starts. `nextFrame`
    // stays as it is, so the next chance is taken.
    if (!IsCapturing() || !sourceTexture || encoder->IsBehind()) return;
    // Frames are numbered by elapsed time, not by count, so skipped ones leave gaps and the movie
    // keeps its speed. At 30 per second, 0.05 s gives frame 1, 0.06 s gives 1 again and is passed
    // over, and 0.07 s gives 2.
    const std::int64_t frame = FloorToInt((Time::UnscaledTime() - startTime) * frameRate);
    if (frame < nextFrame) return;
    nextFrame = frame + 1;
    reading = Reading{sourceTexture, sourceTexture->StartReadingPixels(), frame};
}

void MovieCapture::HandOverPicture() {
    if (!reading) return;
    const Reading last = *std::exchange(reading, std::nullopt);
    // Collected even if the capture has failed meanwhile, so that the started readback is not left
    // open.
    Bytes pixels = last.texture->CollectPixels(last.number);
    if (IsCapturing() && !pixels.empty())
        encoder->AddPicture({last.texture->Width(), last.texture->Height(), std::move(pixels)}, last.frame);
}

std::filesystem::path MovieCapture::NextFilePath() {
    const std::string now = DateTime::Now().ToString("yyyy-MM-dd_HH-mm-ss");
    std::filesystem::path path;
    std::error_code unreadable;
    do {
        // The counter rises with each try, so two captures within one second get different names,
        // and a name already on disk is passed over.
        path = outputFolder / Format("{0}_{1}.mp4", now, ++capturesStarted);
    } while (std::filesystem::exists(path, unreadable));
    return path;
}

void MovieCapture::OnSound(std::span<const float> samples) {
    if (!IsCapturing()) return;
    // The span is read-only and belongs to the caller, so the microphone is mixed into a copy.
    std::vector<float> mixed(samples.begin(), samples.end());
    if (microphone) microphone->MixInto(mixed);
    encoder->AddSound(std::move(mixed));
}

std::shared_ptr<MovieEncoder> MovieCapture::TakeEncoder() {
    if (reading) reading->texture->CollectPixels(reading->number);  // lets the device's copy go
    reading.reset();
    // Sound is disconnected before the microphone goes, as `OnSound` uses both it and the encoder.
    AudioOutput::Current().onMixed -= Bind(this, &MovieCapture::OnSound);
    microphone = nullptr;
    return std::exchange(encoder, nullptr);
}

}  // namespace Engine
