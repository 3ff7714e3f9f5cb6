/*
 * Reads and writes JPEG through libjpeg, with pixels as four-byte RGBA rows. Both reading entry
 * points share one routine that parses the header and, when asked, goes on to decode into a
 * malloc'd buffer, which DecodeJpeg then copies into the texture and frees. Fatal library errors
 * jump back to a setjmp point, which cleans up and turns them into an ordinary failure result.
 */
#include "engine/image/JpegCodec.h"

// jpeglib.h needs FILE and size_t declared first.
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <jpeglib.h>

namespace engine::image {

namespace {

// Progressive pictures can ask for any number of scans; real ones use a few dozen.
constexpr int kMaxScans = 256;
// Working memory libjpeg may take for one picture.
constexpr long kMaxMemory = 96L * 1024 * 1024;

// libjpeg reports fatal errors by calling error_exit, which must not return:
// it jumps back to the decode call. Only plain C data lives between the jump
// and its target, so nothing is left half-destroyed.
struct ErrorManager {
    // Must stay the first member: libjpeg only knows the address of pub, and the handlers cast it
    // back to the whole ErrorManager.
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void OnError(j_common_ptr c) {
    auto* e = reinterpret_cast<ErrorManager*>(c->err);
    (*c->err->format_message)(c, e->message);
    // The text has to be formatted before this jump, because the landing code destroys the codec
    // object that holds the message parameters.
    std::longjmp(e->jump, 1);
}

void OnMessage(j_common_ptr, int) {}  // warnings are not fatal and not ours to print

// libjpeg calls this repeatedly while it works. Scan 256 still passes and scan 257 aborts the
// decode through the same jump as a library error. The cast holds because Run installs it on a
// decompressor only.
void OnProgress(j_common_ptr c) {
    auto* d = reinterpret_cast<j_decompress_ptr>(c);
    if (d->input_scan_number > kMaxScans) {
        auto* e = reinterpret_cast<ErrorManager*>(c->err);
        std::snprintf(e->message, sizeof e->message, "more than %d scans", kMaxScans);
        std::longjmp(e->jump, 1);
    }
}

// Plain data owned by the caller of Run, so it outlives the jump. After a return of 0 with decode
// set, the caller must free pixels; after any other return pixels is null.
struct Result {
    int width = 0;
    int height = 0;
    unsigned char* pixels = nullptr;  // malloc'd RGBA rows
    char message[JMSG_LENGTH_MAX] = {};
};

// Reads the header, and the pixels too when decode is set. Returns 0 on
// success, 1 for an error (message set), 2 for a picture over maxSide.
int Run(const unsigned char* data, unsigned long size, bool decode, int maxSide, Result* r) {
    jpeg_decompress_struct cinfo;
    ErrorManager err;
    jpeg_progress_mgr progress;
    // Zeroed first so that destroying cinfo in the error branch works even if creation itself
    // fails.
    std::memset(&cinfo, 0, sizeof cinfo);
    cinfo.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = OnError;
    err.pub.emit_message = OnMessage;
    err.message[0] = '\0';
    // Returns 0 when first called and 1 when a handler jumps here. It must come before the first
    // libjpeg call that can fail. Freeing pixels is fine at any stage, since it stays null until
    // the buffer is allocated.
    if (setjmp(err.jump)) {
        std::snprintf(r->message, sizeof r->message, "%s", err.message);
        std::free(r->pixels);
        r->pixels = nullptr;
        jpeg_destroy_decompress(&cinfo);
        return 1;
    }
    jpeg_create_decompress(&cinfo);
    // Memory limit and progress hook are set after creation, which builds cinfo.mem and clears the
    // other fields, and before the header is read.
    cinfo.mem->max_memory_to_use = kMaxMemory;
    progress.progress_monitor = OnProgress;
    cinfo.progress = &progress;
    jpeg_mem_src(&cinfo, data, size);
    jpeg_read_header(&cinfo, TRUE);
    r->width = static_cast<int>(cinfo.image_width);
    r->height = static_cast<int>(cinfo.image_height);
    if (!decode) {
        jpeg_destroy_decompress(&cinfo);
        return 0;
    }
    // Width and height are already stored in r, so the caller can name the refused size in its
    // message.
    if (r->width <= 0 || r->height <= 0 || r->width > maxSide || r->height > maxSide) {
        jpeg_destroy_decompress(&cinfo);
        return 2;
    }
    // Reading the header picks a default output format, so this override has to sit between that
    // call and the start of decompression.
    cinfo.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&cinfo);
    // Rows are packed without padding: a picture 640 wide takes 2560 bytes a row, and row 2 begins
    // at byte 5120.
    const std::size_t stride = static_cast<std::size_t>(cinfo.output_width) * 4;
    r->width = static_cast<int>(cinfo.output_width);
    r->height = static_cast<int>(cinfo.output_height);
    r->pixels = static_cast<unsigned char*>(std::malloc(stride * cinfo.output_height));
    if (!r->pixels) {
        std::snprintf(err.message, sizeof err.message, "out of memory");
        // Joins the library's error path, so the cleanup is written once.
        std::longjmp(err.jump, 1);
    }
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = r->pixels + stride * cinfo.output_scanline;
        // Each call advances output_scanline, which both ends the loop and places the next row.
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return 0;
}

}  // namespace

bool IsJpeg(std::string_view bytes) {
    return bytes.size() >= 3 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
           static_cast<unsigned char>(bytes[1]) == 0xD8 &&
           static_cast<unsigned char>(bytes[2]) == 0xFF;
}

// The 0 passed as maxSide is never looked at, because Run returns before the size check when
// decode is false.
bool JpegSize(std::string_view bytes, int& width, int& height, std::string& error) {
    Result r;
    if (Run(reinterpret_cast<const unsigned char*>(bytes.data()),
            static_cast<unsigned long>(bytes.size()), false, 0, &r) != 0) {
        error = std::string("bad JPEG: ") + r.message;
        return false;
    }
    width = r.width;
    height = r.height;
    return true;
}

bool DecodeJpeg(std::string_view bytes, int maxSide, Texture& out, std::string& error) {
    Result r;
    int rc = Run(reinterpret_cast<const unsigned char*>(bytes.data()),
                 static_cast<unsigned long>(bytes.size()), true, maxSide, &r);
    if (rc == 2) {
        error = "JPEG of " + std::to_string(r.width) + " x " + std::to_string(r.height) +
                " is larger than " + std::to_string(maxSide) + " x " + std::to_string(maxSide);
        return false;
    }
    if (rc != 0) {
        error = std::string("bad JPEG: ") + r.message;
        return false;
    }
    std::size_t n = static_cast<std::size_t>(r.width) * static_cast<std::size_t>(r.height) * 4;
    out.width = r.width;
    out.height = r.height;
    // The assign makes the texture's own copy, so for a moment both buffers exist. For 100 x 50
    // pixels n is 20000 bytes.
    out.pixels.assign(r.pixels, r.pixels + n);
    std::free(r.pixels);
    return true;
}

std::string EncodeJpeg(const Texture& tex, int quality) {
    if (!tex.valid()) return {};
    jpeg_compress_struct cinfo;
    ErrorManager err;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    cinfo.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = OnError;
    err.pub.emit_message = OnMessage;
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&cinfo);
        std::free(buffer);
        return {};
    }
    jpeg_create_compress(&cinfo);
    // libjpeg allocates the output and enlarges it as needed; the buffer belongs to this function
    // and is released with free, not by destroying cinfo.
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = static_cast<JDIMENSION>(tex.width);
    cinfo.image_height = static_cast<JDIMENSION>(tex.height);
    cinfo.input_components = 4;
    cinfo.in_color_space = JCS_EXT_RGBA;
    // The defaults depend on the input colour space, so that is set first; the quality call then
    // replaces the default quantisation tables and must follow.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    const std::size_t stride = static_cast<std::size_t>(tex.width) * 4;
    while (cinfo.next_scanline < cinfo.image_height) {
        // The library's row type is not const, but compression only reads from it.
        auto* row = const_cast<JSAMPROW>(tex.pixels.data() + stride * cinfo.next_scanline);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    // Copied only after finishing, which flushes the last bytes and sets the final size.
    std::string out(reinterpret_cast<const char*>(buffer), size);
    jpeg_destroy_compress(&cinfo);
    std::free(buffer);
    return out;
}

}  // namespace engine::image
