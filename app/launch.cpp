#include "app/Tolvanar.h"
#include "engine/platform/Program.h"

int main(int argc, char** argv) {
  return engine::runProgram(argc, argv, "Tolvanar", app::Tolvanar::firstPictures(),
                            [] { app::Tolvanar::launch(); });
}
