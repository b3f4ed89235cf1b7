#include "BluezAdapters.h"
