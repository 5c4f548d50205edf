#pragma once

#include "framework/norvane.h"

/// The application template: start-up, flow and views.
namespace AppTemplateMini {
using namespace Norvane;
}

/// The game.
namespace Brisko {
using namespace AppTemplateMini;
}

/// The live-share game and its meeting bridge.
namespace Ostrel {
using namespace Brisko;
}
