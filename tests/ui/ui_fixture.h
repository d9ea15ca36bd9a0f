#pragma once
// The UI kit's tests share the engine controls' fixture.

#include "../engine/ui/ui_fixture.h"
