#include "framework/Site.h"
