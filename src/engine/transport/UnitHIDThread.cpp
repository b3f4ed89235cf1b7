#include "UnitHIDThread.h"
