#pragma once

// The code page now lives with the other text encodings.
#include "TextCodec.h"
