#include "CommunicationSerial.h"
