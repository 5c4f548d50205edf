/*
 * Gives each drawn texture a copy on the device, uploads the rows that changed and shares one
 * sampler among equal settings. Binding comes first, because the upload and the mipmaps then act
 * on whatever texture is bound; the mipmaps come last, since they are computed from the uploaded
 * pixels. The texture's range of changed rows carries the news from its side to this one, and
 * Upload clears it. The calls need a current GL context.
 */
#include "engine/render/texture_store.h"

#include <utility>

namespace Engine {
namespace {

Bytes Premultiplied(ByteView rgba) {
    Bytes result(rgba.begin(), rgba.end());
    for (std::uint8_t *pixel = result.data(), *end = pixel + result.size(); pixel != end; pixel += 4) {
        if (pixel[3] == 255) continue;
        // Adding 127 rounds to the nearest value: 200 at alpha 130 is 26127 / 255 = 102, where
        // plain division would give 101.
        for (int channel = 0; channel < 3; ++channel)
            pixel[channel] = static_cast<std::uint8_t>((pixel[channel] * pixel[3] + 127) / 255);
    }
    return result;
}

}  // namespace

void TextureStore::Bind(Texture& texture, int mipLevel) {
    Copy& copy = copies[&texture];
    Bind(copy.name, texture.filterMode, texture.wrapMode, mipLevel);
    // Must come before the test for empty pixels, or a texture still held as a file would never be
    // uploaded.
    if (copy.size != texture.Size()) texture.Unpack();
    // A texture that has given up its pixels goes on with the copy the device already has.
    if (!texture.pixels.empty() && (texture.endChangedRow > 0 || copy.size != texture.Size())) Upload(texture, copy);
    // Smaller copies are made at the first bind that asks for one after an upload, which resets
    // the flag.
    if (mipLevel > 0 && !std::exchange(copy.hasMipmaps, true)) glGenerateMipmap(GL_TEXTURE_2D);
}

void TextureStore::Bind(GLuint name, FilterMode filter, WrapMode wrap, int mipLevel) {
    const auto [entry, isNew] = samplers.try_emplace({filter, wrap, mipLevel});
    const GLuint sampler = entry->second;
    if (isNew) {
        const GLint sampling = filter == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
        glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, sampling);
        // Without a mipmap filter the device would read the full size whatever the level, so even
        // Point uses one for the smaller copies.
        glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, mipLevel > 0 ? GL_LINEAR_MIPMAP_NEAREST : sampling);
        // One fixed level spares the device from choosing one for every pixel.
        for (const GLenum limit : {GL_TEXTURE_MIN_LOD, GL_TEXTURE_MAX_LOD})
            glSamplerParameteri(sampler, limit, mipLevel);
        for (const GLenum axis : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T})
            glSamplerParameteri(sampler, axis, wrap == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    }
    glBindTexture(GL_TEXTURE_2D, name);
    // A sampler object on the unit overrides the filter and wrap settings of the texture itself.
    glBindSampler(0, sampler);
}

void TextureStore::Upload(Texture& texture, Copy& copy) {
    const bool isCoverage = texture.format == PixelFormat::Coverage;
    const GLenum layout = isCoverage ? GL_RED : GL_RGBA;
    if (copy.size != texture.Size()) {
        copy.size = texture.Size();
        glTexImage2D(GL_TEXTURE_2D, 0, isCoverage ? GL_R8 : GL_RGBA8, texture.width, texture.height, 0, layout,
                     GL_UNSIGNED_BYTE, nullptr);
        // Coverage is stored in red alone. Reading red for the other channels too gives (a, a, a,
        // a), which is white already premultiplied.
        for (const GLenum channel : {GL_TEXTURE_SWIZZLE_G, GL_TEXTURE_SWIZZLE_B, GL_TEXTURE_SWIZZLE_A}) {
            if (isCoverage) glTexParameteri(GL_TEXTURE_2D, channel, GL_RED);
        }
        // The new storage has no content yet, so all rows must follow, not just those changed
        // last.
        texture.MarkChanged(0, texture.height);
    }

    const int rowBytes = texture.width * texture.BytesPerPixel();
    const int rowCount = texture.endChangedRow - texture.firstChangedRow;
    const auto rows = ByteView(texture.pixels)
                          .subspan(static_cast<std::size_t>(texture.firstChangedRow) * rowBytes,
                                   static_cast<std::size_t>(rowCount) * rowBytes);
    const Bytes converted = isCoverage || texture.opaque ? Bytes() : Premultiplied(rows);
    // Rows are tightly packed. The default alignment of 4 would misread Coverage whose width is
    // not a multiple of 4.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, texture.firstChangedRow, texture.width, rowCount, layout, GL_UNSIGNED_BYTE,
                    converted.empty() ? rows.data() : converted.data());

    copy.hasMipmaps = false;
    texture.endChangedRow = 0;
    if (!texture.readable) texture.pixels = Bytes();
}

void TextureStore::Sweep() {
    std::erase_if(copies, [](const auto& entry) { return !entry.first; });
}

}  // namespace Engine
