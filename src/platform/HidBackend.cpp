#include "HidBackend.h"
