#pragma once
#include <memory>
#include <string>

#include "engine/render/Texture.h"

/// One promoted game of the cross-promotion list.
class GameWL {
public:
    /// 0: a small icon button; 1: a full-screen picture.
    int adtype = 0;
    /// Display name (logged only).
    std::string name;
    /// Store package id to open, or a web address when it starts with "http".
    std::string package;
    /// Address of the picture to download.
    std::string img;
    /// Local file name of the downloaded picture.
    std::string filename;
    bool bMenuShow = true;
    bool bStoreShow = false;
    bool bPlayShow = true;
    bool bExitShow = false;
    /// Seconds of game time between two showings of a full-screen picture.
    int showinterval = 180;
    /// Most full-screen showings per process.
    int showcount = 2;
    /// Full-screen showings so far in this process.
    int hasShowCount = 0;
    /// The loaded picture, scaled to the screen; none when it is missing.
    std::shared_ptr<engine::Texture> texture;
    /// Resource path under which the overlay draws the texture.
    std::string textureName;
};
