// Every action, for callers that build animations: include this one header.
#pragma once

#include "engine/actions/Action.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/FadeActions.h"
#include "engine/actions/FiniteTimeAction.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/ProgressActions.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateActions.h"
#include "engine/actions/ScaleActions.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/actions/TintTo.h"
#include "engine/scene/ProgressTarget.h"
