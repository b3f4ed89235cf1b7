#include "PartialSettingsFile.h"
