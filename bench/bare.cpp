// The floor for the game's first frame: a program of its own that opens SDL's OpenGL renderer as the game
// does (same hints, window flags, size and renderer flags), draws one picture and presents it once.
// bare window|headless WIDTHxHEIGHT PICTURE
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  int width = 0, height = 0;
  if (argc != 4 || std::sscanf(argv[2], "%dx%d", &width, &height) != 2) {
    std::fputs("usage: bare window|headless WIDTHxHEIGHT PICTURE\n", stderr);
    return 2;
  }
  const bool headless = std::strcmp(argv[1], "headless") == 0;
  if (headless) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_Window* window = SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_OPENGL);
  SDL_Renderer* renderer =
      window ? SDL_CreateRenderer(window, -1, headless ? 0 : SDL_RENDERER_PRESENTVSYNC) : nullptr;
  SDL_Surface* picture = IMG_Load(argv[3]);
  SDL_Texture* texture = renderer && picture ? SDL_CreateTextureFromSurface(renderer, picture) : nullptr;
  if (!texture) {
    std::fprintf(stderr, "bare: %s\n", SDL_GetError());
    return 1;
  }
  SDL_RenderClear(renderer);
  SDL_RenderCopy(renderer, texture, nullptr, nullptr);
  SDL_RenderPresent(renderer);
  reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"))();
  std::puts("frame");
  std::fflush(stdout);
  SDL_Quit();
}
