/*
 * Turns PNG or JPEG bytes into tightly packed 8-bit RGBA pixels, and such pixels back into a PNG.
 * Decoding picks the codec from the leading bytes, checks the header's dimensions before
 * allocating pixels, then decodes strictly, so damaged data raises an exception instead of
 * yielding a partial image. Library handles and buffers sit in unique_ptrs, which release them
 * when any step throws. Codec failures surface as ImageCodecException, while bad arguments to the
 * encoder raise std::invalid_argument.
 */
#include "platform/image/ImageCodec.h"

#include <spng.h>
#include <turbojpeg.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>

namespace plat {

namespace {

constexpr std::array<std::uint8_t, 8> kPngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

struct SpngDeleter {
  void operator()(spng_ctx* context) const noexcept { spng_ctx_free(context); }
};
using SpngContext = std::unique_ptr<spng_ctx, SpngDeleter>;

struct TurboJpegDeleter {
  void operator()(void* handle) const noexcept { tjDestroy(handle); }
};
using TurboJpegHandle = std::unique_ptr<void, TurboJpegDeleter>;

// For memory the PNG library allocated with malloc and handed over to the caller.
struct FreeDeleter {
  void operator()(void* p) const noexcept { std::free(p); }
};

[[noreturn]] void ThrowPng(const char* step, int error) {
  throw ImageCodecException(std::string("PNG ") + step + " failed: " + spng_strerror(error));
}

// libspng returns 0 for success; the step name ends up in the exception's message.
void CheckPng(int error, const char* step) {
  if (error != 0) ThrowPng(step, error);
}

RgbaImage DecodePng(std::span<const std::uint8_t> bytes) {
  SpngContext context(spng_ctx_new(0));
  if (!context) throw ImageCodecException("PNG decoding failed: out of memory");
  spng_ctx* ctx = context.get();
  // A damaged chunk, critical or not, fails the decode rather than being passed over.
  CheckPng(spng_set_crc_action(ctx, SPNG_CRC_ERROR, SPNG_CRC_ERROR), "decoding setup");
  // Set before the header is read, so that an oversized image is refused there, before its pixel
  // buffer is allocated.
  CheckPng(spng_set_image_limits(ctx, MaxImageDimension, MaxImageDimension), "decoding setup");
  CheckPng(spng_set_png_buffer(ctx, bytes.data(), bytes.size()), "decoding setup");

  spng_ihdr header{};
  CheckPng(spng_get_ihdr(ctx, &header), "header decoding");
  std::size_t size = 0;
  // The size is that of the RGBA8 output, four bytes a pixel, whatever colour type the file uses.
  CheckPng(spng_decoded_image_size(ctx, SPNG_FMT_RGBA8, &size), "header decoding");

  RgbaImage image;
  image.width = static_cast<int>(header.width);
  image.height = static_cast<int>(header.height);
  image.pixels.resize(size);
  // The TRNS flag applies a transparency chunk to the alpha channel; without it those pixels would
  // come out opaque.
  CheckPng(spng_decode_image(ctx, image.pixels.data(), size, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS), "image decoding");
  // Read on to IEND, so that a file cut short after its pixel data is refused too.
  CheckPng(spng_decode_chunks(ctx), "decoding of the chunks after the image data");
  return image;
}

[[noreturn]] void ThrowJpeg(void* handle, const char* step) {
  throw ImageCodecException(std::string("JPEG ") + step + " failed: " + tjGetErrorStr2(handle));
}

RgbaImage DecodeJpeg(std::span<const std::uint8_t> bytes) {
  TurboJpegHandle handle(tjInitDecompress());
  // With no handle to ask, the null argument fetches the library's error that belongs to no
  // instance.
  if (!handle) throw ImageCodecException("JPEG decoding failed: " + std::string(tjGetErrorStr2(nullptr)));
  // TurboJPEG takes an unsigned long size and a non-const buffer it does not write.
  auto* data = const_cast<unsigned char*>(bytes.data());
  const auto size = static_cast<unsigned long>(bytes.size());
  int width = 0;
  int height = 0;
  int subsampling = 0;
  int colorspace = 0;
  if (tjDecompressHeader3(handle.get(), data, size, &width, &height, &subsampling, &colorspace) != 0) {
    ThrowJpeg(handle.get(), "header decoding");
  }
  // Must come before the resize below: the header alone decides how much memory is requested.
  if (width <= 0 || height <= 0 || width > MaxImageDimension || height > MaxImageDimension) {
    throw ImageCodecException("JPEG decoding failed: " + std::to_string(width) + " x " + std::to_string(height) +
                              " pixels is beyond the largest image accepted");
  }
  RgbaImage image;
  image.width = width;
  image.height = height;
  // Widened before multiplying, so the product is not computed in int.
  image.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  // Warnings (premature end of data, corrupt entropy data) stop the decode; the scan
  // limit refuses progressive files built to take unbounded time.
  const int flags = TJFLAG_STOPONWARNING | TJFLAG_LIMITSCANS;
  // The pitch of 0 means rows of width * 4 bytes without padding, which is exactly how the buffer
  // was sized.
  if (tjDecompress2(handle.get(), data, size, image.pixels.data(), width, 0, height, TJPF_RGBA, flags) != 0) {
    ThrowJpeg(handle.get(), "image decoding");
  }
  return image;
}

}  // namespace

ImageFileFormat DetectImageFormat(std::span<const std::uint8_t> bytes) noexcept {
  // The length test must come first, since std::equal reads eight bytes from the input without
  // knowing its end.
  if (bytes.size() >= kPngSignature.size() && std::equal(kPngSignature.begin(), kPngSignature.end(), bytes.begin())) {
    return ImageFileFormat::Png;
  }
  // The start-of-image marker FF D8, then the FF that opens the next marker.
  if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) return ImageFileFormat::Jpeg;
  return ImageFileFormat::Unknown;
}

// Goes by content alone; a recognised signature only selects the decoder, which can still reject
// the rest.
RgbaImage DecodeImage(std::span<const std::uint8_t> bytes) {
  switch (DetectImageFormat(bytes)) {
    case ImageFileFormat::Png: return DecodePng(bytes);
    case ImageFileFormat::Jpeg: return DecodeJpeg(bytes);
    case ImageFileFormat::Unknown: break;
  }
  throw ImageCodecException(bytes.empty() ? "Image decoding failed: no data"
                                          : "Image decoding failed: neither a PNG nor a JPEG signature");
}

std::vector<std::uint8_t> EncodePng(int width, int height, std::span<const std::uint8_t> rgba) {
  if (width < 1 || height < 1 || width > MaxImageDimension || height > MaxImageDimension) {
    throw std::invalid_argument("EncodePng: " + std::to_string(width) + " x " + std::to_string(height) +
                                " is outside the sizes an image may have");
  }
  const std::size_t expected = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
  // The size must match exactly: 2 x 3 pixels need 24 bytes, and both 23 and 25 are refused.
  if (rgba.size() != expected) {
    throw std::invalid_argument("EncodePng: " + std::to_string(rgba.size()) + " bytes of pixels for " +
                                std::to_string(width) + " x " + std::to_string(height) + " RGBA pixels");
  }
  SpngContext context(spng_ctx_new(SPNG_CTX_ENCODER));
  if (!context) throw ImageCodecException("PNG encoding failed: out of memory");
  spng_ctx* ctx = context.get();
  // Chosen before encoding starts, so the library gathers the output in memory for
  // spng_get_png_buffer.
  CheckPng(spng_set_option(ctx, SPNG_ENCODE_TO_BUFFER, 1), "encoding setup");
  spng_ihdr header{};
  header.width = static_cast<std::uint32_t>(width);
  header.height = static_cast<std::uint32_t>(height);
  // Eight bits with alpha matches the caller's layout, which lets SPNG_FMT_PNG below take the
  // pixels without conversion.
  header.bit_depth = 8;
  header.color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
  CheckPng(spng_set_ihdr(ctx, &header), "encoding setup");
  // FINALIZE also writes the closing IEND chunk; the finished buffer can be fetched only after
  // that.
  CheckPng(spng_encode_image(ctx, rgba.data(), rgba.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE), "encoding");
  std::size_t length = 0;
  int error = 0;
  // Ownership passes to this pointer, separate from the context; a null result leaves the reason
  // in error.
  std::unique_ptr<void, FreeDeleter> buffer(spng_get_png_buffer(ctx, &length, &error));
  if (!buffer) ThrowPng("encoding", error);
  const auto* begin = static_cast<const std::uint8_t*>(buffer.get());
  // Copies the range into the returned vector before the library's buffer is freed.
  return {begin, begin + length};
}

}  // namespace plat
