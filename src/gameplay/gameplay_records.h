#pragma once

// The round's records sit with the shell, so that the peers that read a round's outcome can name them.
#include "product/gameplay_records.h"
