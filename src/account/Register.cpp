#include "account/Register.h"
