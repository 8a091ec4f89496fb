/*
 * Joins window, scene, UI and input into one frame loop; until Open succeeds the other calls do
 * nothing, and PumpEvents returns false.
 */
#include "engine/window/GameWindow.h"

#include <GL/gl.h>

namespace engine {

bool GameWindow::Open(const WindowOptions& options, std::string& error) {
    window_ = GlWindow::Open(options, error);
    if (!window_) return false;
    ui_ = std::make_unique<UiDrawer>();
    return true;
}

bool GameWindow::PumpEvents() {
    return window_ && engine::PumpEvents(*window_, pointer_) != WindowRequest::Close;
}

void GameWindow::DrawFrame() {
    if (!window_) return;
    scene_.Draw(window_->Width(), window_->Height());
    // World canvases reuse the camera matrices of the scene just drawn, so they are left out when
    // it had no view.
    if (scene_.HasView()) ui_->DrawWorld(scene_.View(), scene_.Projection());
    ui_->Draw(window_->Width(), window_->Height());
}

FramePixels GameWindow::Capture() const {
    return window_ ? ReadFrame(window_->Width(), window_->Height()) : FramePixels{};
}

void GameWindow::Finish() const {
    if (window_) glFinish();
}

void GameWindow::Present() {
    if (window_) window_->Present();
}

}  // namespace engine
