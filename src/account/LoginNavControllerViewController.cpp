#include "account/LoginNavControllerViewController.h"
