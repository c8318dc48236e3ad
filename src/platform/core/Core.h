#pragma once
// The whole engine core in one include: objects, components, refs, sequences, scenes, time,
// input, random draws and the log.

#include "platform/core/Engine.h"
#include "platform/core/SingleInstance.h"
#include "platform/math/Math.h"
