// All of the platform layer's public headers at once.
#pragma once

#include "platform/audio.h"
#include "platform/display.h"
#include "platform/draw.h"
#include "platform/files.h"
#include "platform/font.h"
#include "platform/image.h"
#include "platform/input.h"
#include "platform/list.h"
#include "platform/random.h"
#include "platform/string.h"
#include "platform/system.h"
