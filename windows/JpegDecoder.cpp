// The JPEG decoder the pictures go through: libjpeg, as in the Linux build, so both show the
// same pixels.
#include "Picture.h"

#include <csetjmp>
#include <cstdio> // jpeglib.h needs FILE and size_t declared first
#include <memory>

#include <jpeglib.h>

namespace {

// libjpeg's default error handler calls exit(); ours jumps back into DecodeJpeg instead.
// Warnings count as errors too: libjpeg "repairs" a truncated file with grey rows and only
// warns, and a half-grey picture is worse than none (the form then paints its plain colour).
struct JpegError {
    jpeg_error_mgr Manager;
    std::jmp_buf JumpBack;
};

[[noreturn]] void FailDecoding(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<JpegError*>(info->err)->JumpBack, 1);
}

void FailOnWarning(j_common_ptr info, int level)
{
    if (level < 0)
        FailDecoding(info);
}

void Silent(j_common_ptr) {}

// Everything that changes between setjmp and a longjmp lives here, behind a pointer that itself
// never changes, so nothing is left indeterminate.
struct DecodeState {
    jpeg_decompress_struct Info{};
    JpegError Error{};
    Picture Decoded;
};

} // namespace

Picture DecodeJpeg(std::span<const std::uint8_t> jpeg)
{
    if (jpeg.empty())
        return {};
    const auto state = std::make_unique<DecodeState>();
    state->Info.err = jpeg_std_error(&state->Error.Manager);
    state->Error.Manager.error_exit = FailDecoding;
    state->Error.Manager.emit_message = FailOnWarning;
    state->Error.Manager.output_message = Silent;
    if (setjmp(state->Error.JumpBack)) {
        jpeg_destroy_decompress(&state->Info);
        return {};
    }
    jpeg_create_decompress(&state->Info);
    jpeg_mem_src(&state->Info, jpeg.data(), static_cast<unsigned long>(jpeg.size()));
    jpeg_read_header(&state->Info, TRUE);
    // Straight into the DIB's layout, blue first, grey pictures included.
    state->Info.out_color_space = JCS_EXT_BGRX;
    jpeg_start_decompress(&state->Info);
    if (state->Info.output_components != 4) {
        jpeg_destroy_decompress(&state->Info);
        return {};
    }
    Picture& picture = state->Decoded;
    picture.Width = static_cast<int>(state->Info.output_width);
    picture.Height = static_cast<int>(state->Info.output_height);
    picture.Pixels.resize(static_cast<std::size_t>(picture.Width) * static_cast<std::size_t>(picture.Height));
    while (state->Info.output_scanline < state->Info.output_height) {
        JSAMPROW row = reinterpret_cast<JSAMPROW>(
            picture.Pixels.data() + static_cast<std::size_t>(state->Info.output_scanline) * static_cast<std::size_t>(picture.Width));
        jpeg_read_scanlines(&state->Info, &row, 1);
    }
    jpeg_finish_decompress(&state->Info);
    jpeg_destroy_decompress(&state->Info);
    for (std::uint32_t& pixel : picture.Pixels)
        pixel &= 0x00FFFFFF;
    return std::move(state->Decoded);
}
