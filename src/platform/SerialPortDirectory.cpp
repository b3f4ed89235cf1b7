#include "SerialPortDirectory.h"
