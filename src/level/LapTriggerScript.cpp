// The lap trigger marker carries only data; this file keeps the class's pair.
#include "level/LapTriggerScript.h"
