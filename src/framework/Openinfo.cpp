#include "framework/Openinfo.h"
