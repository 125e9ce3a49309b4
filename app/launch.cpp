/*
 * Hands the engine the app's name, first pictures and launch callback.
 */
#include "app/Tolvanar.h"
#include "engine/runtime/Program.h"

int main(int argc, char** argv) {
  return engine::runProgram(argc, argv, "Tolvanar", app::Tolvanar::firstPictures(),
                            [] { app::Tolvanar::launch(); });
}
