#pragma once

#include "engine/base/callback_list.h"
#include "engine/base/error.h"
#include "engine/base/ref.h"

/// The application framework. It stands on the engine and speaks its vocabulary without qualification.
namespace Norvane {
using namespace Engine;
}
