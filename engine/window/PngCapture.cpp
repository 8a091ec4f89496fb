/*
 * Copies the back buffer into memory and saves such a copy as a PNG. ReadFrame needs the context
 * current and must run before the buffers are swapped; WritePng works on the copy alone, without
 * OpenGL.
 */
#include "engine/window/PngCapture.h"

#include <GL/gl.h>
#include <stb_image_write.h>

#include <cstring>

namespace engine {

FramePixels ReadFrame(int width, int height) {
    FramePixels frame;
    frame.width = width;
    frame.height = height;
    const size_t row = static_cast<size_t>(width) * 3;
    std::vector<std::uint8_t> bottomUp(row * static_cast<size_t>(height));
    // OpenGL would otherwise pad each row to 4 bytes: 541 pixels take 1623 bytes but would be
    // written as 1624, past the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
    frame.rgb.resize(bottomUp.size());
    for (int y = 0; y < height; ++y)
        std::memcpy(frame.rgb.data() + static_cast<size_t>(y) * row,
                    bottomUp.data() + static_cast<size_t>(height - 1 - y) * row, row);
    return frame;
}

bool WritePng(const FramePixels& frame, const std::filesystem::path& file, std::string& error) {
    if (frame.width < 1 || frame.height < 1) {
        error = "empty frame";
        return false;
    }
    if (stbi_write_png(file.string().c_str(), frame.width, frame.height, 3, frame.rgb.data(), frame.width * 3) == 0) {
        error = "cannot write the file";
        return false;
    }
    return true;
}

}  // namespace engine
