#include "framework/Account.h"
