#include "profile/player/credit_manager.h"
