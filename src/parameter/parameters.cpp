#include "parameter/parameters.h"

// The factories live in parameter/standard/, one file per area.
