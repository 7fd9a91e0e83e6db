#include "JpegImage.h"

#include <QFile>

#include <csetjmp>
#include <cstdio> // jpeglib.h needs FILE and size_t declared first
#include <memory>

#include <jpeglib.h>

namespace {

// libjpeg's default error handler calls exit(); ours jumps back into
// decodeJpeg instead. Warnings count as errors too: libjpeg "repairs" a
// truncated file with grey rows and only warns, and a half-grey picture is
// worse for us than none (the caller then draws its own fallback).
struct JpegError {
    jpeg_error_mgr manager;
    std::jmp_buf jumpBack;
};

[[noreturn]] void failDecoding(j_common_ptr info)
{
    auto* error = reinterpret_cast<JpegError*>(info->err);
    std::longjmp(error->jumpBack, 1);
}

void failOnWarning(j_common_ptr info, int level)
{
    if (level < 0)
        failDecoding(info);
    // Trace messages (level > 0) are ignored.
}

void silent(j_common_ptr) {}

// Everything that changes between setjmp and a longjmp lives here, behind a
// pointer that itself never changes, so nothing is left indeterminate.
struct DecodeState {
    jpeg_decompress_struct info{};
    JpegError error{};
    QImage image;
};

} // namespace

QImage decodeJpeg(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return {};

    const auto state = std::make_unique<DecodeState>();
    state->info.err = jpeg_std_error(&state->error.manager);
    state->error.manager.error_exit = failDecoding;
    state->error.manager.emit_message = failOnWarning;
    state->error.manager.output_message = silent;

    if (setjmp(state->error.jumpBack)) {
        jpeg_destroy_decompress(&state->info);
        return {};
    }

    jpeg_create_decompress(&state->info);
    jpeg_mem_src(&state->info, reinterpret_cast<const unsigned char*>(bytes.constData()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&state->info, TRUE);
    // Straight into Qt's RGB32 layout (0xffRRGGBB in native order), grey pictures included:
    // libjpeg-turbo writes the opaque alpha byte itself, so no second pass converts the image.
    state->info.out_color_space = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRA : JCS_EXT_ARGB;
    jpeg_start_decompress(&state->info);

    state->image = QImage(static_cast<int>(state->info.output_width),
                          static_cast<int>(state->info.output_height), QImage::Format_RGB32);
    if (state->image.isNull() || state->info.output_components != 4) {
        jpeg_destroy_decompress(&state->info);
        return {};
    }
    while (state->info.output_scanline < state->info.output_height) {
        JSAMPROW row = state->image.scanLine(static_cast<int>(state->info.output_scanline));
        jpeg_read_scanlines(&state->info, &row, 1);
    }
    jpeg_finish_decompress(&state->info);
    jpeg_destroy_decompress(&state->info);

    return state->image;
}

QImage loadJpeg(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return decodeJpeg(file.readAll());
}
