#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

// The whole of `main`: reads the command line, starts a Runtime, calls `start`, runs the frame loop and
// gives the exit code. `name` titles the window and names the save folder; for `firstPictures` see Options.
int runProgram(int argc, char** argv, const std::string& name, const std::vector<std::string>& firstPictures,
               const std::function<void()>& start);

}  // namespace engine
