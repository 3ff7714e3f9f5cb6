// carrun-promo-pictures: draws the sample catalogue's pictures from the
// game's own car models and copies the catalogue next to them.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "CarPortrait.h"
#include "content/models/PlayerCars.h"
#include "engine/image/ImageConversion.h"
#include "engine/runtime/Engine.h"

namespace {

// One image to draw: `car` indexes the player's car models, the extension of `file` picks the
// encoding, and the two colours go to CarPortrait.
struct Picture {
    const char* file;
    int car;
    int width, height;
    engine::Color top, bottom;
};

// A failed open leaves the stream in a failed state that write does not clear, so the test at the
// end reports that too.
bool Write(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: carrun-promo-pictures CATALOGUE.xml OUTDIR\n");
        return 2;
    }
    std::string out = argv[2];
    // Has to precede the copy, which needs the folder; one that already exists is no error.
    std::filesystem::create_directories(out);
    std::filesystem::copy_file(argv[1], out + "/catalogue.xml",
                               std::filesystem::copy_options::overwrite_existing);
    engine::Engine eng;
    const auto& cars = content::models::PlayerCarModels();
    const Picture pictures[] = {
        {"promo_city.png", 1, 48, 48, {0.98f, 0.75f, 0.2f, 1}, {0.9f, 0.35f, 0.1f, 1}},
        {"promo_drift.png", 4, 48, 48, {0.3f, 0.75f, 0.98f, 1}, {0.1f, 0.3f, 0.75f, 1}},
        {"promo_police.jpg", 7, 48, 48, {0.55f, 0.95f, 0.55f, 1}, {0.1f, 0.55f, 0.25f, 1}},
        {"promo_night.png", 9, 48, 48, {0.75f, 0.55f, 0.95f, 1}, {0.3f, 0.15f, 0.55f, 1}},
        {"promo_full.png", 10, 420, 252, {0.2f, 0.22f, 0.3f, 1}, {0.85f, 0.45f, 0.15f, 1}},
    };
    for (const Picture& p : pictures) {
        // An index past the end falls back to model 0: with 8 models, 7 is kept while 9 and 10
        // both become 0.
        int car = p.car < static_cast<int>(cars.size()) ? p.car : 0;
        // The empty test comes first because the fallback index 0 does not exist in an empty list.
        if (cars.empty() || !cars[static_cast<std::size_t>(car)]) return 1;
        engine::Texture img = promo::CarPortrait(*cars[static_cast<std::size_t>(car)], p.width,
                                                 p.height, p.top, p.bottom);
        std::string name = p.file;
        // Only promo_police.jpg takes the JPEG branch, at quality 90; the other names end in .png.
        std::string bytes = name.ends_with(".jpg") ? engine::ImageConversion::EncodeToJPG(img, 90)
                                                   : engine::ImageConversion::EncodeToPNG(img);
        if (bytes.empty() || !Write(out + "/" + name, bytes)) {
            std::fprintf(stderr, "carrun-promo-pictures: cannot write %s\n", name.c_str());
            return 1;
        }
    }
    return 0;
}
