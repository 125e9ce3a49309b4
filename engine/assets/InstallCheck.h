#pragma once

#include <stop_token>

#include "engine/assets/AppDirectory.h"
#include "engine/assets/InstallList.h"

namespace engine {

// Reads every file of the install list and logs each one that is missing, truncated or changed, by its
// address. Gives how many are. Once `stop` is requested it ends with what it has found so far.
int checkInstall(const AppDirectory& directory, const std::vector<InstalledFile>& files,
                 std::stop_token stop = {});

}  // namespace engine
