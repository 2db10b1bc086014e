#include "json/json_wrapper.h"
