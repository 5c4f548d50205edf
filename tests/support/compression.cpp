/*
 * Builds compressed streams of zeros without holding the plain data in memory. Both functions feed
 * one zero-filled chunk again and again, and tell the encoder to finish with the last piece.
 */
#include "support/compression.h"

#include <brotli/encode.h>
#include <zlib.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

namespace Testing {
namespace {

constexpr std::size_t chunk = std::size_t{1} << 20;

}  // namespace

std::string GzipZeros(std::size_t size) {
    z_stream stream = {};
    constexpr int gzipWindow = 15 + 16;  // a gzip header and trailer around the deflate stream
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, gzipWindow, 9, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("zlib refuses to start");
    std::vector<unsigned char> zeros(chunk, 0);
    std::vector<unsigned char> out(chunk);
    std::string coded;
    std::size_t left = size;
    int status = Z_OK;
    // Runs at least once, so a size of 0 still yields a complete, empty gzip stream. With 2.5 MiB
    // the passes take 1, 1 and 0.5 MiB, and only the third, which brings left to 0, passes
    // Z_FINISH.
    do {
        const std::size_t now = std::min(left, chunk);
        left -= now;
        stream.next_in = zeros.data();
        stream.avail_in = static_cast<uInt>(now);
        const int flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
        // A full output buffer may mean that zlib holds more, so deflate is called again until it
        // leaves room. Only the status of the last call is judged, after the loops.
        do {
            stream.next_out = out.data();
            stream.avail_out = static_cast<uInt>(out.size());
            status = deflate(&stream, flush);
            coded.append(reinterpret_cast<const char*>(out.data()), out.size() - stream.avail_out);
        } while (stream.avail_out == 0);
    } while (left > 0);
    // Comes before the check, so that zlib's memory is released even when the function throws.
    deflateEnd(&stream);
    if (status != Z_STREAM_END) throw std::runtime_error("zlib did not finish");
    return coded;
}

std::string BrotliZeros(std::size_t size) {
    const std::unique_ptr<BrotliEncoderState, decltype(&BrotliEncoderDestroyInstance)> encoder(
        BrotliEncoderCreateInstance(nullptr, nullptr, nullptr), &BrotliEncoderDestroyInstance);
    BrotliEncoderSetParameter(encoder.get(), BROTLI_PARAM_QUALITY, 5);
    std::vector<std::uint8_t> zeros(chunk, 0);
    std::string coded;
    std::size_t left = size;
    do {
        const std::size_t now = std::min(left, chunk);
        left -= now;
        const std::uint8_t* in = zeros.data();
        std::size_t inLeft = now;
        const BrotliEncoderOperation operation = left == 0 ? BROTLI_OPERATION_FINISH : BROTLI_OPERATION_PROCESS;
        // Taking all the input is not enough: the encoder may still hold output, and after FINISH
        // it must also write the end of the stream.
        while (inLeft > 0 || BrotliEncoderHasMoreOutput(encoder.get()) ||
               (operation == BROTLI_OPERATION_FINISH && !BrotliEncoderIsFinished(encoder.get()))) {
            // With no output space offered, the encoder keeps the result in its own buffer, and
            // BrotliEncoderTakeOutput hands it over below.
            std::size_t outLeft = 0;
            if (!BrotliEncoderCompressStream(encoder.get(), operation, &inLeft, &in, &outLeft, nullptr, nullptr))
                throw std::runtime_error("brotli refuses the data");
            std::size_t length = 0;
            const std::uint8_t* out = BrotliEncoderTakeOutput(encoder.get(), &length);
            coded.append(reinterpret_cast<const char*>(out), length);
        }
    } while (left > 0);
    return coded;
}

}  // namespace Testing
