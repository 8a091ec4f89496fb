#pragma once
// PngCapture: reads the frame just drawn (the back buffer, before it is presented) and writes it as a PNG.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

/// RGB rows, top row first (GL's bottom-up rows flipped).
struct FramePixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;
};

FramePixels ReadFrame(int width, int height);
/// False with `error` set when the file cannot be written.
bool WritePng(const FramePixels& frame, const std::filesystem::path& file, std::string& error);

}  // namespace engine
