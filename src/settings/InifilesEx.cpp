#include "InifilesEx.h"
