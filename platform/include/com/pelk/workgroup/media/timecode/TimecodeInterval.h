#pragma once

#include "com/pelk/workgroup/media/timecode/Timecode.h"
