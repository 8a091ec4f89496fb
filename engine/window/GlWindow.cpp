/*
 * Creates an SDL window with an OpenGL 2.1 context and keeps Screen's resolution equal to its
 * drawable size. Open goes step by step, and each failure undoes the earlier steps before
 * returning null with the reason in error.
 */
#include "engine/window/GlWindow.h"

#include <SDL.h>

#include "engine/services/Screen.h"

namespace engine {

std::unique_ptr<GlWindow> GlWindow::Open(const WindowOptions& options, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no display: ") + SDL_GetError();
        return nullptr;
    }
    // SDL reads these attributes when it creates the window and context, so they must be set
    // first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          options.width, options.height, flags);
    if (!window) {
        error = std::string("no window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        error = std::string("no OpenGL context: ") + SDL_GetError();
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GL_SetSwapInterval(1);  // the display's rate; ignored where there is none
    std::unique_ptr<GlWindow> out(new GlWindow());
    out->window_ = window;
    out->context_ = context;
    // Gives Screen the real size before the caller gets the window.
    out->SyncSize();
    return out;
}

GlWindow::~GlWindow() {
    // Reverse order of creation: the context goes before its window, and the video subsystem last.
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void GlWindow::SyncSize() {
    // The drawable size is in pixels and can exceed the window's: 1280x720 on a display scaled by
    // 2 can give 2560x1440. If it comes back empty, the window size stands in.
    SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(window_), &width_, &height_);
    if (width_ < 1 || height_ < 1) SDL_GetWindowSize(static_cast<SDL_Window*>(window_), &width_, &height_);
    // Screen is told only about a real change, so repeated calls at the same size set nothing.
    if (Screen::Width() != width_ || Screen::Height() != height_) Screen::SetResolution(width_, height_);
}

void GlWindow::Present() {
    SDL_GL_SwapWindow(static_cast<SDL_Window*>(window_));
}

}  // namespace engine
