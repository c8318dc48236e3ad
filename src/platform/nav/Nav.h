#pragma once
// Everything of the navigation layer in one include.

#include "platform/nav/NavArea.h"
#include "platform/nav/NavDebugLine.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshGeometry.h"
#include "platform/nav/NavMeshHit.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/nav/NavMeshPath.h"
#include "platform/nav/NavMeshService.h"
#include "platform/nav/NavMeshSettings.h"
#include "platform/nav/NavMeshSource.h"
