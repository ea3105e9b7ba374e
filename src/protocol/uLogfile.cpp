#include "uLogfile.h"
