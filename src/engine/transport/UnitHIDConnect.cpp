#include "UnitHIDConnect.h"
