/*
 * Encodes small generated pictures to PNG and JPEG, loads them back whole, damaged or with forged
 * sizes, and checks bilinear scaling. Checker supplies the pixels and PngClaiming forges a header
 * around real data. A successful LoadImage replaces size and pixels but keeps the name; a failed
 * one must give an error text and leave the old size in place.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include "engine/image/ImageConversion.h"
#include "engine/image/TextureScale.h"

namespace {

using engine::ImageConversion;
using engine::Texture;
using engine::TextureScale;

// Pixels are four bytes, RGBA, row by row: in a 7 x 5 picture pixel (2, 1) starts at byte (1 * 7 +
// 2) * 4 = 36. Red rises along x, green along y, blue alternates and alpha is 200, so swapped axes
// or channels, or a lost alpha, change the bytes.
Texture Checker(int w, int h) {
    Texture t("checker", w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = &t.pixels[(static_cast<std::size_t>(y) * w + x) * 4];
            // Spreads 0 to 255 over the width; at width 7, x = 3 gives 765 / 6 = 127. A width of 1
            // divides by 1 instead of 0.
            p[0] = static_cast<std::uint8_t>(x * 255 / (w > 1 ? w - 1 : 1));
            p[1] = static_cast<std::uint8_t>(y * 255 / (h > 1 ? h - 1 : 1));
            p[2] = ((x + y) % 2) ? 255 : 0;
            p[3] = 200;
        }
    return t;
}

// Overwrites four bytes in place, highest first, so s must already reach at + 4. 4097 is written
// as 00 00 10 01.
void PutBigEndian(std::string& s, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        s[at + i] = static_cast<char>((v >> (24 - 8 * i)) & 0xff);
}

// A real PNG whose header is rewritten to claim another size (its checksum mended).
std::string PngClaiming(std::uint32_t w, std::uint32_t h) {
    std::string png = ImageConversion::EncodeToPNG(Checker(2, 2));
    // A PNG has an 8-byte signature, then the IHDR chunk: length at 8, type at 12, width at 16,
    // height at 20 and checksum at 29.
    PutBigEndian(png, 16, w);
    PutBigEndian(png, 20, h);
    // The checksum covers the 4 type bytes and 13 data bytes. Left stale, it could get the picture
    // refused for damage rather than for its size.
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(png.data() + 12), 17);
    PutBigEndian(png, 29, static_cast<std::uint32_t>(crc));
    return png;
}

TEST(ImageTest, PngRoundTripKeepsEveryPixel) {
    Texture src = Checker(7, 5);
    std::string png = ImageConversion::EncodeToPNG(src);
    ASSERT_FALSE(png.empty());
    Texture got("kept name", 1, 1);
    std::string error;
    ASSERT_TRUE(ImageConversion::LoadImage(got, png, &error)) << error;
    EXPECT_EQ(got.name, "kept name");
    EXPECT_EQ(got.width, 7);
    EXPECT_EQ(got.height, 5);
    EXPECT_EQ(got.pixels, src.pixels);
}

TEST(ImageTest, JpegDecodesToRgbaOfItsSize) {
    Texture src("flat", 16, 8);
    // One flat colour has no edges to blur, so lossy JPEG stays within the tolerance of 6. JPEG
    // stores no alpha, and the decoder has to fill in 255.
    for (std::size_t i = 0; i < src.pixels.size(); i += 4) {
        src.pixels[i] = 200;
        src.pixels[i + 1] = 40;
        src.pixels[i + 2] = 90;
        src.pixels[i + 3] = 255;
    }
    std::string jpg = ImageConversion::EncodeToJPG(src, 95);
    ASSERT_FALSE(jpg.empty());
    Texture got("t", 1, 1);
    std::string error;
    ASSERT_TRUE(ImageConversion::LoadImage(got, jpg, &error)) << error;
    ASSERT_EQ(got.width, 16);
    ASSERT_EQ(got.height, 8);
    EXPECT_NEAR(got.pixels[0], 200, 6);
    EXPECT_NEAR(got.pixels[1], 40, 6);
    EXPECT_NEAR(got.pixels[2], 90, 6);
    EXPECT_EQ(got.pixels[3], 255);
}

TEST(ImageTest, HeadersClaimingHugePicturesAreRefusedBeforeDecoding) {
    std::string huge = PngClaiming(65535, 65535);
    int w = 0, h = 0;
    // ReadSize reports the claimed size without applying the limit. Decoding it would need 65535 *
    // 65535 * 4 bytes, over 17 GB.
    ASSERT_TRUE(ImageConversion::ReadSize(huge, w, h));
    EXPECT_EQ(w, 65535);
    EXPECT_EQ(h, 65535);
    Texture tex("t", 3, 3);
    std::string error;
    EXPECT_FALSE(ImageConversion::LoadImage(tex, huge, &error));
    EXPECT_NE(error.find("larger than 4096 x 4096"), std::string::npos) << error;
    EXPECT_EQ(tex.width, 3) << "a refused picture leaves the texture as it was";

    // 4097 wide is one too many; the same check guards JPEG.
    EXPECT_FALSE(ImageConversion::LoadImage(tex, PngClaiming(4097, 1), &error));
    std::string jpg = ImageConversion::EncodeToJPG(Checker(8, 8));
    std::size_t sof = jpg.find("\xFF\xC0");
    ASSERT_NE(sof, std::string::npos);
    // After the two marker bytes come a 2-byte length and a precision byte, which puts the height
    // at offset 5 and the width at 7.
    jpg[sof + 5] = jpg[sof + 7] = '\xFF';  // 65280 x 65280
    jpg[sof + 6] = jpg[sof + 8] = '\x00';
    EXPECT_FALSE(ImageConversion::LoadImage(tex, jpg, &error));
    EXPECT_NE(error.find("larger than"), std::string::npos) << error;
}

TEST(ImageTest, DamagedOrForeignBytesAreRefused) {
    std::string png = ImageConversion::EncodeToPNG(Checker(32, 32));
    std::string jpg = ImageConversion::EncodeToJPG(Checker(32, 32));
    // The cuts leave a bare PNG signature, half a PNG and four bytes of JPEG; the last entry
    // starts like a JPEG but has no valid content.
    const std::string cases[] = {
        "",
        "GIF89a....",
        png.substr(0, 8),
        png.substr(0, png.size() / 2),
        jpg.substr(0, 4),
        std::string("\xFF\xD8\xFF\xE0garbage", 11),
    };
    for (const std::string& bytes : cases) {
        Texture tex("t", 2, 2);
        std::string error;
        EXPECT_FALSE(ImageConversion::LoadImage(tex, bytes, &error)) << bytes.size();
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(tex.width, 2);
    }
}

TEST(ImageTest, BilinearScalesToTheAskedSize) {
    Texture t = Checker(100, 100);
    TextureScale::Bilinear(t, 160, 160);
    EXPECT_EQ(t.width, 160);
    EXPECT_EQ(t.height, 160);
    EXPECT_TRUE(t.valid());

    // Two pixels, black and white, blend into the grey between them.
    Texture pair("pair", 2, 1);
    pair.pixels = {0, 0, 0, 255, 255, 255, 255, 255};
    TextureScale::Bilinear(pair, 4, 1);
    std::vector<int> reds;
    for (int x = 0; x < 4; ++x)
        reds.push_back(pair.pixels[x * 4]);
    EXPECT_EQ(reds.front(), 0);
    EXPECT_EQ(reds.back(), 255);
    // Only the ends and the rising order are pinned, not the exact greys.
    EXPECT_GT(reds[1], 0);
    EXPECT_LT(reds[1], reds[2]);

    // Sizes are held to at least one pixel.
    TextureScale::Bilinear(pair, 0, -5);
    EXPECT_EQ(pair.width, 1);
    EXPECT_EQ(pair.height, 1);
}

}  // namespace
