#pragma once

// Every real scene's play helper, so that a flow through whole modules plays each scene as a player would.
#include "tests/app/Bedroom.h"
